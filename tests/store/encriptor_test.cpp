// The scrambled data file store on real files: the file format, name and prefix
// operations, the write rules, and what happens to the file when things go wrong.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <climits>
#include <memory>

#include "store_fixture.h"

using fixture::MarkerLine;
using fixture::ReadBytes;
using fixture::WriteBytes;
using fixture::WriteDataFile;

namespace {

std::vector<std::string> Vec(const QByteArrayList& list) {
  std::vector<std::string> out;
  for (const auto& b : list) out.push_back(b.toStdString());
  return out;
}

// Lines shown one per row, so that a failed comparison prints readably.
QByteArray Show(const std::vector<std::string>& lines) {
  QByteArray out;
  for (const auto& l : lines) out += QByteArray::fromStdString(l) + '\n';
  return out;
}

struct FileStamp {
  ino_t inode = 0;
  timespec mtime{};
  std::string content;
  bool operator==(const FileStamp& o) const {
    return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           content == o.content;
  }
};

FileStamp Stamp(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return {st.st_ino, st.st_mtim, ReadBytes(path)};
}

// A 40-byte plain text and its scrambled file, worked out by hand from the format. Players'
// data files and the shipped ones look like this: a change of key, offset or layout breaks them.
const char kKnownPlain[] = "LASTGAME=1\r\nJIG=rings.bmp\r\nTITLE=Rings\r\n";
const char kKnownFile[] =
    "6C8F:G7?>J@>BN?UFSCXJWGON[P_R_ObVdXgZh198I:I<M>J@MBNDQFJHUEZLZN]PSROTXVZX\\Zj6:3H\r\n"
    ":=<:>M@PBFDAFJHWJMGYN_P_RcT`VbSiZg6:8D5K<I>L@M=PDRFUHTJGLPNRPTRbTXQfX[ZX6G8G:K<H\r\n";

constexpr int kChildKeys = 300;

}  // namespace

class EncriptorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  QString Path(const QString& name = "Kelvo.dat") const { return dir->filePath(name); }
  static std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }
  std::unique_ptr<TEncriptor> Open(const QString& path) {
    return std::make_unique<TEncriptor>(Local(path), true);
  }
  std::unique_ptr<TEncriptor> OpenWith(const std::vector<std::string>& lines) {
    WriteDataFile(Path(), lines);
    return Open(Path());
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  void cleanup() { dir.reset(); }

  // ---- the file format ----

  void knownFile() {
    const std::vector<std::string> lines = DataCodec::SplitLines(kKnownPlain);
    QCOMPARE(DataCodec::Encode(kKnownPlain), std::string(kKnownFile));
    WriteBytes(Path(), "");
    {
      auto store = Open(Path());
      for (const auto& line : lines) {
        size_t eq = line.find('=');
        store->WriteString(line.substr(0, eq), line.substr(eq + 1));
      }
      QVERIFY(store->Flush(false));
    }
    QCOMPARE(ReadBytes(Path()), std::string(kKnownFile));
    QCOMPARE(Show(Open(Path())->Lines()), Show(lines));
  }

  // The file size is 4 * len(T) + 2 * ceil(4 * len(T) / 80): lines of 80 body characters,
  // a shorter last one, each ended by CR LF, nothing but printable characters in between.
  void fileLayout_data() {
    QTest::addColumn<int>("plainSize");
    for (int n : {0, 5, 20, 21, 40, 41, 400, 1001}) QTest::addRow("%d bytes", n) << n;
  }
  void fileLayout() {
    QFETCH(int, plainSize);
    WriteBytes(Path(), "");
    std::string plain;
    {
      auto store = Open(Path());
      QVERIFY(store->Lines().empty());
      if (plainSize > 0) store->WriteString("K", std::string(static_cast<size_t>(plainSize - 4), 'v'));
      plain = DataCodec::JoinLines(store->Lines());
      QCOMPARE(static_cast<int>(plain.size()), plainSize);
      QVERIFY(store->Flush(true));
    }
    const std::string file = ReadBytes(Path());
    const int body = 4 * plainSize;
    QCOMPARE(static_cast<int>(file.size()), body + 2 * ((body + 79) / 80));

    std::vector<std::string> rows;
    for (size_t start = 0; start < file.size();) {
      size_t end = file.find("\r\n", start);
      QVERIFY2(end != std::string::npos, "every line ends with CR LF");
      rows.push_back(file.substr(start, end - start));
      start = end + 2;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[i];
      if (i + 1 < rows.size())
        QCOMPARE(static_cast<int>(row.size()), 80);
      else
        QVERIFY2(!row.empty() && row.size() <= 80 && row.size() % 4 == 0, row.c_str());
      for (unsigned char ch : row) QVERIFY2(ch > 32 && ch < 127, "body characters are printable");
    }
    if (plainSize == 40) QCOMPARE(rows.size(), size_t{2});
    if (plainSize == 41) QCOMPARE(rows.back().size(), size_t{4});
    QCOMPARE(DataCodec::Decode(file), plain);
  }

  // Everything a line may hold comes back byte for byte, including lines the store
  // never makes itself (no "=", empty) and bytes that are not UTF-8.
  void roundTrip() {
    const std::vector<std::string> lines = {
        MarkerLine(), "PRODUCT=Torvane", "EQ=a=b=c",         "PAD=  two  ", "NOEQUALS",
        "",           "UTF=äöü €",       "RAW=\x01\x7f\xff", "E=",          ""};
    WriteDataFile(Path(), lines);
    const FileStamp before = Stamp(Path());
    {
      auto store = Open(Path());
      QVERIFY(store->Valid());
      QCOMPARE(Show(store->Lines()), Show(lines));
      QVERIFY(store->Flush(true));
      QCOMPARE(ReadBytes(Path()), before.content);
      store->WriteString("NEW", "1");
    }  // destruction flushes the pending change
    auto again = Open(Path());
    QVERIFY(again->Valid());
    std::vector<std::string> expected = lines;
    expected.push_back("NEW=1");
    QCOMPARE(Show(again->Lines()), Show(expected));
  }

  // Reading ignores how the body is wrapped and skips blank lines.
  void readsRewrappedFile_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("terminator");
    QTest::addColumn<bool>("blankLines");
    QTest::newRow("one long line") << 0 << QByteArray("\r\n") << false;
    QTest::newRow("37 wide") << 37 << QByteArray("\r\n") << false;
    QTest::newRow("1 wide, LF") << 1 << QByteArray("\n") << false;
    QTest::newRow("120 wide, CR") << 120 << QByteArray("\r") << false;
    QTest::newRow("80 wide with blank lines") << 80 << QByteArray("\r\n") << true;
    QTest::newRow("13 wide, LF, blank lines") << 13 << QByteArray("\n") << true;
  }
  void readsRewrappedFile() {
    QFETCH(int, width);
    QFETCH(QByteArray, terminator);
    QFETCH(bool, blankLines);
    const std::vector<std::string> lines = {MarkerLine(), "PUZZLE1=Classic~Squares", "12_1=Cat~Name", "X=1"};
    std::string body;
    for (const auto& row : DataCodec::SplitLines(DataCodec::Encode(DataCodec::JoinLines(lines)))) body += row;
    const std::string term = terminator.toStdString();
    std::string file = blankLines ? term + term : "";
    const size_t step = width > 0 ? static_cast<size_t>(width) : body.size();
    for (size_t i = 0; i < body.size(); i += step) {
      file += body.substr(i, step) + term;
      if (blankLines) file += "\r\n\n\r" + term;
    }
    WriteBytes(Path(), file);
    auto store = Open(Path());
    QVERIFY(store->Valid());
    QCOMPARE(Show(store->Lines()), Show(lines));
  }

  // A file that is not the game's own reads as an invalid store, never as an error,
  // and the marker must be present with its exact value.
  void markerTest_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("valid");
    const std::string marker = StoreMarker;
    auto encode = [](const std::vector<std::string>& lines) {
      return QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(lines)));
    };
    std::string altered = MarkerLine();
    altered.back() = altered.back() == 'k' ? 'K' : 'k';
    std::string lowerName = marker;
    for (char& ch : lowerName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const QByteArray good = encode({MarkerLine(), "A=1"});
    QByteArray firstChanged = good;
    firstChanged[0] = static_cast<char>(firstChanged[0] ^ 1);

    QTest::newRow("marker") << good << true;
    QTest::newRow("marker name in other case") << encode({lowerName + "=" + marker}) << true;
    QTest::newRow("marker value padded") << encode({"A=1", marker + "=  " + marker + " "}) << true;
    QTest::newRow("zero bytes") << QByteArray() << false;
    QTest::newRow("no marker") << encode({"A=1", "B=2"}) << false;
    QTest::newRow("marker value altered") << encode({altered}) << false;
    QTest::newRow("marker value in other case") << encode({marker + "=" + lowerName}) << false;
    QTest::newRow("marker value empty") << encode({marker + "="}) << false;
    QTest::newRow("first body character changed") << firstChanged << false;
    QTest::newRow("cut inside the marker") << good.left(100) << false;
    QTest::newRow("plain text holding the marker")
        << QByteArray::fromStdString(DataCodec::JoinLines({MarkerLine(), "A=1"})) << false;
    QTest::newRow("binary junk") << QByteArray("\0\xff\x01garbage\r\n\r\n\x80", 15) << false;
  }
  void markerTest() {
    QFETCH(QByteArray, content);
    QFETCH(bool, valid);
    WriteBytes(Path(), content.toStdString());
    std::unique_ptr<TEncriptor> store;
    try {
      store = Open(Path());
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
    QCOMPARE(store->Valid(), valid);
    if (content.isEmpty()) QVERIFY(store->Lines().empty());
    store.reset();
    QCOMPARE(QByteArray::fromStdString(ReadBytes(Path())), content);  // opening never writes
  }

  // ---- reading ----

  void readString_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("any case") << QByteArray("lastgame") << QByteArray("1");
    QTest::newRow("space before the name") << QByteArray("SPACED") << QByteArray("");
    QTest::newRow("named with the space") << QByteArray(" SPACED") << QByteArray("a");
    QTest::newRow("space after the name") << QByteArray("TRAIL") << QByteArray("");
    QTest::newRow("value trimmed") << QByteArray("PADDED") << QByteArray("text");
    QTest::newRow("tabs kept") << QByteArray("TABS") << QByteArray("\tx\t");
    QTest::newRow("nothing after =") << QByteArray("EMPTY") << QByteArray("");
    QTest::newRow("missing") << QByteArray("MISSING") << QByteArray("");
    QTest::newRow("= in the value") << QByteArray("EQ") << QByteArray("a=b");
    QTest::newRow("line without =") << QByteArray("NOEQUALS") << QByteArray("");
    QTest::newRow("first of duplicates") << QByteArray("A") << QByteArray("1");
    QTest::newRow("first of duplicates, other case") << QByteArray("a") << QByteArray("1");
    QTest::newRow("non-ASCII name") << QByteArray("ÄPFEL") << QByteArray("sauer");
    QTest::newRow("prefix is not a name") << QByteArray("LAST") << QByteArray("");
  }
  void readString() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    auto store = OpenWith({MarkerLine(), "LASTGAME=1", " SPACED=a", "TRAIL =b", "PADDED=  text  ",
                           "TABS=\tx\t", "EMPTY=", "EQ=a=b", "NOEQUALS", "A=1", "a=2", "äpfel=sauer"});
    QCOMPARE(QByteArray::fromStdString(store->ReadString(name.toStdString())), value);
  }

  void readInteger_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QByteArray("OTHER=5") << true << 0 << "";
    QTest::newRow("empty") << QByteArray("N=") << true << 0 << "";
    QTest::newRow("spaces only") << QByteArray("N=   ") << true << 0 << "";
    QTest::newRow("padded") << QByteArray("N= 12 ") << true << 12 << "";
    QTest::newRow("negative") << QByteArray("N=-3") << true << -3 << "";
    QTest::newRow("hexadecimal") << QByteArray("N=$1F") << true << 31 << "";
    QTest::newRow("word") << QByteArray("N=word") << false << 0 << "'word' is not a valid integer value";
    QTest::newRow("trimmed in the message")
        << QByteArray("N=  12abc ") << false << 0 << "'12abc' is not a valid integer value";
    QTest::newRow("two numbers") << QByteArray("N=1 2") << false << 0 << "'1 2' is not a valid integer value";
    QTest::newRow("too large") << QByteArray("N=2147483648") << false << 0
                               << "'2147483648' is not a valid integer value";
    QTest::newRow("tab") << QByteArray("N=\t5") << false << 0 << "'\t5' is not a valid integer value";
  }
  void readInteger() {
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(int, value);
    QFETCH(QString, error);
    auto store = OpenWith({MarkerLine(), line.toStdString()});
    if (ok) {
      QCOMPARE(store->ReadInteger("n"), value);
      return;
    }
    try {
      store->ReadInteger("N");
      QFAIL("no conversion error");
    } catch (const EConvertError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), error);
    }
  }

  void readFlag_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("value");
    QTest::newRow("1") << QByteArray("F=1") << true;
    QTest::newRow("1 padded") << QByteArray("F= 1 ") << true;
    QTest::newRow("0") << QByteArray("F=0") << false;
    QTest::newRow("01") << QByteArray("F=01") << false;
    QTest::newRow("true") << QByteArray("F=true") << false;
    QTest::newRow("yes") << QByteArray("F=yes") << false;
    QTest::newRow("empty") << QByteArray("F=") << false;
    QTest::newRow("missing") << QByteArray("G=1") << false;
  }
  void readFlag() {
    QFETCH(QByteArray, line);
    QFETCH(bool, value);
    auto store = OpenWith({MarkerLine(), line.toStdString()});
    QCOMPARE(store->ReadFlag("f"), value);
  }

  // ---- changing the lines ----

  // Every change operation on a small fixture: the resulting lines, whether the store
  // counts itself modified (Flush(false) tells), and that the file then holds those lines.
  void edits_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<bool>("modified");
    using L = QByteArrayList;
    const L rows3 = {"A=1", "JIG=y", "B=2"};

    QTest::newRow("write appends") << rows3 << QByteArray("write") << QByteArray("NEW") << QByteArray("v")
                                   << L{"A=1", "JIG=y", "B=2", "NEW=v"} << true;
    QTest::newRow("write appends an empty value") << rows3 << QByteArray("write") << QByteArray("NEW")
                                                  << QByteArray() << L{"A=1", "JIG=y", "B=2", "NEW="} << true;
    QTest::newRow("write of the same value")
        << rows3 << QByteArray("write") << QByteArray("jig") << QByteArray("y") << rows3 << false;
    QTest::newRow("write of the same empty value")
        << L{"E="} << QByteArray("write") << QByteArray("e") << QByteArray() << L{"E="} << false;
    QTest::newRow("write compares untrimmed")
        << L{"PAD= y "} << QByteArray("write") << QByteArray("PAD") << QByteArray("y") << L{"PAD=y"} << true;
    QTest::newRow("write compares case of values")
        << L{"JIG=y"} << QByteArray("write") << QByteArray("JIG") << QByteArray("Y") << L{"JIG=Y"} << true;
    QTest::newRow("write replaces in place") << rows3 << QByteArray("write") << QByteArray("Jig")
                                             << QByteArray("x") << L{"A=1", "Jig=x", "B=2"} << true;
    QTest::newRow("write replaces the first duplicate")
        << L{"JIG=y", "jig=z"} << QByteArray("write") << QByteArray("Jig") << QByteArray("x")
        << L{"Jig=x", "jig=z"} << true;
    QTest::newRow("write of empty removes")
        << rows3 << QByteArray("write") << QByteArray("JIG") << QByteArray() << L{"A=1", "B=2"} << true;
    QTest::newRow("write ignores lines without =") << L{"JIG"} << QByteArray("write") << QByteArray("JIG")
                                                   << QByteArray("1") << L{"JIG", "JIG=1"} << true;
    QTest::newRow("write integer") << L{"N=1"} << QByteArray("int") << QByteArray("n")
                                   << QByteArray("-2147483648") << L{"n=-2147483648"} << true;
    QTest::newRow("write same integer")
        << L{"N=7"} << QByteArray("int") << QByteArray("n") << QByteArray("7") << L{"N=7"} << false;
    QTest::newRow("write flag") << L{"F=0"} << QByteArray("flag") << QByteArray("F") << QByteArray("1")
                                << L{"F=1"} << true;
    QTest::newRow("write flag false")
        << L{} << QByteArray("flag") << QByteArray("F") << QByteArray("0") << L{"F=0"} << true;

    QTest::newRow("delete the first duplicate")
        << L{"A=1", "a=2"} << QByteArray("delete") << QByteArray("a") << QByteArray() << L{"a=2"} << true;
    QTest::newRow("delete a missing key")
        << rows3 << QByteArray("delete") << QByteArray("C") << QByteArray() << rows3 << false;
    QTest::newRow("delete skips lines without =")
        << L{"A", "A=1"} << QByteArray("delete") << QByteArray("A") << QByteArray() << L{"A"} << true;

    const L puzzle = {"12_1=Cat~Name", "12_1_34=5,6", "12_1x=y", "2_1=z",
                      "112_1=q",       "12_2=w",      "12_1",    "12_11_11=0"};
    QTest::newRow("prefix delete of a puzzle") << puzzle << QByteArray("prefix") << QByteArray("12_1")
                                               << QByteArray() << L{"2_1=z", "112_1=q", "12_2=w"} << true;
    QTest::newRow("prefix delete ignores case") << L{"A=1", "a=2", "B=3"} << QByteArray("prefix")
                                                << QByteArray("a") << QByteArray() << L{"B=3"} << true;
    QTest::newRow("prefix delete into the value")
        << L{"A=1", "A=10", "a=12", "A=2", "AB=1"} << QByteArray("prefix") << QByteArray("A=1")
        << QByteArray() << L{"A=2", "AB=1"} << true;
    QTest::newRow("prefix delete, empty prefix")
        << L{"A=1", "", "B"} << QByteArray("prefix") << QByteArray() << QByteArray() << L{} << true;
    QTest::newRow("prefix delete, no match")
        << rows3 << QByteArray("prefix") << QByteArray("C") << QByteArray() << rows3 << false;
    QTest::newRow("prefix delete, longer than lines")
        << L{"A", "AB"} << QByteArray("prefix") << QByteArray("ABC") << QByteArray() << L{"A", "AB"} << false;
    QTest::newRow("prefix delete, non-ASCII") << L{"äpfel=1", "apfel=2"} << QByteArray("prefix")
                                              << QByteArray("ÄPFEL") << QByteArray() << L{"apfel=2"} << true;

    QTest::newRow("rename a puzzle") << L{"12_1=Cat~Name", "12_1_34=5,6", "2_1=x", "112_1=y", "12_1_11=1"}
                                     << QByteArray("rename") << QByteArray("12_1") << QByteArray("13_1")
                                     << L{"13_1=Cat~Name", "13_1_34=5,6", "2_1=x", "112_1=y", "13_1_11=1"}
                                     << true;
    QTest::newRow("rename to a longer prefix")
        << L{"9_2=a", "9_2_11=b"} << QByteArray("rename") << QByteArray("9_2") << QByteArray("100_2")
        << L{"100_2=a", "100_2_11=b"} << true;
    QTest::newRow("rename ignores case") << L{"pic1=x"} << QByteArray("rename") << QByteArray("PIC")
                                         << QByteArray("Pic") << L{"Pic1=x"} << true;
    QTest::newRow("rename onto itself") << L{"12_1=a"} << QByteArray("rename") << QByteArray("12_1")
                                        << QByteArray("12_1") << L{"12_1=a"} << false;
    QTest::newRow("rename, no match")
        << rows3 << QByteArray("rename") << QByteArray("9_1") << QByteArray("10_1") << rows3 << false;
    QTest::newRow("rename visits each line once")
        << L{"A=1", "AA=2"} << QByteArray("rename") << QByteArray("A") << QByteArray("AA")
        << L{"AA=1", "AAA=2"} << true;
    QTest::newRow("rename next to an existing puzzle")
        << L{"12_1=a", "13_1=b"} << QByteArray("rename") << QByteArray("12_1") << QByteArray("13_1")
        << L{"13_1=a", "13_1=b"} << true;
  }
  void edits() {
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, op);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArrayList, expected);
    QFETCH(bool, modified);
    std::vector<std::string> start = Vec(lines);
    start.insert(start.begin(), MarkerLine());
    std::vector<std::string> want = Vec(expected);
    if (!(op == "prefix" && a.isEmpty())) want.insert(want.begin(), MarkerLine());

    auto store = OpenWith(start);
    const std::string sa = a.toStdString(), sb = b.toStdString();
    if (op == "write")
      store->WriteString(sa, sb);
    else if (op == "int")
      store->WriteInteger(sa, std::stoi(sb));
    else if (op == "flag")
      store->WriteFlag(sa, sb == "1");
    else if (op == "delete")
      store->DeleteKey(sa);
    else if (op == "prefix")
      store->DeleteKeysWithPrefix(sa);
    else if (op == "rename")
      store->RenameKeyPrefix(sa, sb);
    else
      QFAIL("unknown operation");

    QCOMPARE(Show(store->Lines()), Show(want));
    const FileStamp before = Stamp(Path());
    QCOMPARE(store->Flush(false), modified);
    if (modified) {
      QVERIFY(!store->Flush(false));  // the flush cleared it
      QCOMPARE(Show(Open(Path())->Lines()), Show(want));
    } else {
      QVERIFY(Stamp(Path()) == before);
    }
  }

  // An unchanged store leaves the file alone, also on destruction; a forced flush rewrites it.
  void unchangedStoreKeepsFile() {
    WriteDataFile(Path(), {MarkerLine(), "JIG=y"});
    const FileStamp before = Stamp(Path());
    {
      auto store = Open(Path());
      store->WriteString("JIG", "y");
      store->DeleteKey("MISSING");
      QVERIFY(!store->Flush(false));
    }
    QVERIFY(Stamp(Path()) == before);
    auto store = Open(Path());
    QVERIFY(store->Flush(true));
    QCOMPARE(Stamp(Path()).content, before.content);
  }

  // ---- the file on disk ----

  void missingFileIsNeverCreated_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "Kelvo.dat";
    QTest::newRow("missing folder") << "nowhere/Kelvo.dat";
  }
  void missingFileIsNeverCreated() {
    QFETCH(QString, name);
    {
      auto store = Open(Path(name));
      QVERIFY(!store->Valid());
      QVERIFY(store->Lines().empty());
      store->WriteString("A", "1");
      QVERIFY(store->Flush(false));
      QVERIFY(!store->Flush(false));  // Modified was cleared although nothing was written
      QVERIFY(store->Flush(true));
      store->WriteString("B", "2");
    }
    QVERIFY(!QFileInfo::exists(Path(name)));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
  }

  void vanishedFileStopsBeingWritten() {
    auto store = OpenWith({MarkerLine(), "A=1"});
    QVERIFY(QFile::remove(Path()));
    store->WriteString("A", "2");
    QVERIFY(store->Flush(false));
    QVERIFY(!QFileInfo::exists(Path()));
    QVERIFY(!store->Flush(false));
    QVERIFY(store->Flush(true));
    store.reset();
    QVERIFY(!QFileInfo::exists(Path()));
  }

  // A file without write permission stays exactly as it is, for root as well; the
  // change stays pending so that a later flush tries again.
  void readOnlyFile() {
    auto store = OpenWith({MarkerLine(), "A=1"});
    ::chmod(Local(Path()).c_str(), 0444);
    const FileStamp before = Stamp(Path());
    store->WriteString("A", "2");
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(false));
    QVERIFY(Stamp(Path()) == before);
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(false));  // still modified
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(true));
    try {
      store->Flush(false);
    } catch (const EStoreError& e) {
      QVERIFY2(QString(e.what()).contains(Path()), e.what());
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kelvo.dat"});

    ::chmod(Local(Path()).c_str(), 0644);
    QVERIFY(store->Flush(false));
    QCOMPARE(Open(Path())->ReadString("A"), std::string("2"));

    // Destruction with a change pending on a read-only file reports and goes on.
    store->WriteString("A", "3");
    ::chmod(Local(Path()).c_str(), 0444);
    const FileStamp locked = Stamp(Path());
    store.reset();
    QVERIFY(Stamp(Path()) == locked);
  }

  // Rewriting keeps what the player set up around the file: its permissions, and a
  // symbolic link that points at the real file elsewhere.
  void keepsModeAndLink() {
    QVERIFY(QDir(dir->path()).mkdir("real"));
    const QString real = Path("real/Kelvo.dat");
    WriteDataFile(real, {MarkerLine(), "A=1"});
    ::chmod(Local(real).c_str(), 0640);
    QVERIFY(QFile::link(real, Path()));
    {
      auto store = Open(Path());
      QVERIFY(store->Valid());
      store->WriteString("A", "2");
      QVERIFY(store->Flush(false));
    }
    QVERIFY(QFileInfo(Path()).isSymLink());
    QCOMPARE(Open(real)->ReadString("A"), std::string("2"));
    struct stat st {};
    QCOMPARE(::stat(Local(real).c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0640u);
  }

  void unreadableFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("no read permission") << "mode 000";
  }
  void unreadableFile() {
    QFETCH(QString, kind);
    if (kind == "directory") {
      QVERIFY(QDir(dir->path()).mkdir("Kelvo.dat"));
    } else {
      if (::geteuid() == 0) QSKIP("the superuser reads any file");
      WriteDataFile(Path(), {MarkerLine()});
      ::chmod(Local(Path()).c_str(), 0);
    }
    QVERIFY_THROWS_EXCEPTION(EStoreError, Open(Path()));
  }

  // Kills a process in the middle of its flushes: the data file must always decode to one
  // complete round of values, never a torn mixture or a cut-off file.
  void killDuringFlush() {
    std::vector<std::string> lines = {MarkerLine(), "ROUND=0"};
    for (int k = 1; k <= kChildKeys; ++k)
      lines.push_back("K" + std::to_string(k) + "=0" + std::string(60, '.'));
    WriteDataFile(Path(), lines);

    int last = 0, advanced = 0;
    auto* rng = QRandomGenerator::global();
    for (int attempt = 0; attempt < 20; ++attempt) {
      QProcess child;
      child.start(STORE_FLUSH_CHILD, {Path(), QString::number(kChildKeys)});
      QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
      QVERIFY2(child.waitForReadyRead(10000), child.readAllStandardError().constData());
      const int delay = rng->bounded(5, 51);
      QThread::msleep(static_cast<unsigned long>(delay));
      QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
      ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
      QVERIFY(child.waitForFinished());

      auto store = Open(Path());
      QVERIFY2(store->Valid(), qPrintable(QString("after a kill at %1 ms").arg(delay)));
      const int round = store->ReadInteger("ROUND");
      QVERIFY2(round >= last, qPrintable(QString("round %1 after %2").arg(round).arg(last)));
      const std::string value = std::to_string(round) + std::string(60, '.');
      for (int k = 1; k <= kChildKeys; ++k) {
        const std::string key = "K" + std::to_string(k);
        QVERIFY2(store->ReadString(key) == value,
                 qPrintable(
                     QString("%1 of round %2 after a kill at %3 ms").arg(key.c_str()).arg(round).arg(delay)));
      }
      QCOMPARE(static_cast<int>(store->Lines().size()), kChildKeys + 2);
      if (round > last) ++advanced;
      last = round;
    }
    qInfo("%d of 20 kills came after at least one more flush; last round %d", advanced, last);
    QVERIFY2(last > 0, "the child never completed a flush");
  }
};

QTEST_GUILESS_MAIN(EncriptorTest)
#include "encriptor_test.moc"
