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
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>

#include "store/afresh.h"
#include "store_fixture.h"
#include "write_trace.h"

using fixture::MarkerLine;
using fixture::ReadBytes;
using fixture::WriteBytes;
using fixture::WriteDataFile;

namespace {

// toStdString copies by length, so zero bytes and bytes that are not UTF-8 reach the store
// unchanged. The rows of edits_data depend on that, for instance "\x80\x81=1".
std::vector<std::string> Vec(const QByteArrayList& list) {
  std::vector<std::string> out;
  for (const auto& b : list) out.push_back(b.toStdString());
  return out;
}

// Lines shown one per row, so that a failed comparison prints readably.
QByteArray Show(const std::vector<std::string>& lines) {
  // Each line is ended rather than separated by a newline, so a trailing empty line still shows:
  // {"A", ""} gives "A\n\n" while {"A"} gives "A\n". Bytes are copied as they are, which keeps the
  // comparison exact for text that is not UTF-8.
  QByteArray out;
  for (const auto& l : lines) out += QByteArray::fromStdString(l) + '\n';
  return out;
}

// Tells whether a file was touched at all, not just whether its text changed. Replacing the file
// by a rename gives it another inode, rewriting it in place moves the modification time, and the
// content catches the rest. Permissions are not part of it, so a chmod between two stamps goes
// unnoticed.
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
  // stat follows symbolic links, so the inode and time are those of the file a link points at. The
  // struct starts zeroed and its result is not asserted here; tests that expect the file to be
  // absent ask QFileInfo::exists instead.
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return {st.st_ino, st.st_mtim, ReadBytes(path)};
}

// A 40-byte plain text and its scrambled file, worked out by hand from the format. Players'
// data files and the shipped ones look like this: a change of key, offset or layout breaks them.
const char kKnownPlain[] = "LASTGAME=1\r\nJIG=rings.bmp\r\nTITLE=Rings\r\n";
// The 40 plain bytes become 160 body characters, four for each byte, which fill exactly two rows
// of 80. With a CR LF after both rows the file is 164 bytes long. The plain text ends its last
// line with CR LF too, as JoinLines does, otherwise the two directions would not match.
const char kKnownFile[] =
    "6C8F:G7?>J@>BN?UFSCXJWGON[P_R_ObVdXgZh198I:I<M>J@MBNDQFJHUEZLZN]PSROTXVZX\\Zj6:3H\r\n"
    ":=<:>M@PBFDAFJHWJMGYN_P_RcT`VbSiZg6:8D5K<I>L@M=PDRFUHTJGLPNRPTRbTXQfX[ZX6G8G:K<H\r\n";

// Shared by the parent and the flush child, which gets it as an argument; killDuringFlush then
// expects exactly this many K lines plus two more. With 60 dots in a value the plain text is about
// 20 KB and the scrambled file over 80 KB, so that a flush takes long enough for a kill to land
// inside it.
constexpr int kChildKeys = 300;

// What the code under test prints on standard error while it lives.
class TErrorCapture {
 public:
  // FText must stay declared before FOld: members are built in that order, and the initializer of
  // FOld already hands the buffer of FText to std::cerr. The old buffer is put back in the
  // destructor body, before FText goes away. Captures have to end in reverse order of their
  // creation, and text written to standard error by other means than std::cerr is not seen.
  TErrorCapture() : FOld(std::cerr.rdbuf(FText.rdbuf())) {}
  ~TErrorCapture() { std::cerr.rdbuf(FOld); }
  QString Text() const { return QString::fromStdString(FText.str()); }

 private:
  std::ostringstream FText;
  std::streambuf* FOld;
};

// The files in a folder, hidden ones included.
QStringList Entries(const QString& folder) {
  // QDir::System is needed for FIFOs and dangling links, which entryList leaves out otherwise.
  // staleTempsRemoved counts on seeing its FIFO here.
  QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // Lists built by hand in the tests are sorted the same way before they are compared with this
  // one.
  names.sort();
  return names;
}

}  // namespace

class EncriptorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  // Names may hold a subfolder, as in "real/Kelvo.dat", but the folder itself is not created. The
  // result changes with each test because init replaces dir.
  QString Path(const QString& name = "Kelvo.dat") const { return dir->filePath(name); }
  static std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }
  // Whatever the constructor throws reaches the caller, and no store exists then; the tests for
  // refused and unreadable files rely on it. Shared is the access of a reader that takes no lock,
  // yet such a store can still change and flush the file, as edits does. Locking has to be asked
  // for with Exclusive.
  std::unique_ptr<TEncriptor> Open(const QString& path, TStoreAccess access = TStoreAccess::Shared) {
    return std::make_unique<TEncriptor>(Local(path), true, access);
  }
  // Starts the flush child on the data file and waits until it holds the file and has
  // flushed once.
  void StartChild(QProcess& child, int rounds = -1) {
    // With rounds left at -1 the child gets no third argument, and killDuringFlush checks that it
    // is still running when the kill is due. The file must exist beforehand, since a store does
    // not create one; callers run WriteChildFile first.
    QStringList args{Path(), QString::number(kChildKeys)};
    if (rounds > 0) args << QString::number(rounds);
    child.start(STORE_FLUSH_CHILD, args);
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    // The first bytes on the child's standard output are the signal that it is ready. If none come
    // within 10 seconds, what it wrote on standard error becomes the failure message.
    QVERIFY2(child.waitForReadyRead(10000), child.readAllStandardError().constData());
  }
  void WriteChildFile() {
    // This is round 0 in the shape killDuringFlush checks: the marker, the round number, then
    // values made of the round's digits and 60 dots. A round of 7 therefore has "K1=7" followed by
    // the dots. Change this pattern together with the child and with the check at the end of that
    // test.
    std::vector<std::string> lines = {MarkerLine(), "ROUND=0"};
    for (int k = 1; k <= kChildKeys; ++k)
      lines.push_back("K" + std::to_string(k) + "=0" + std::string(60, '.'));
    WriteDataFile(Path(), lines);
  }
  // The lines go to the file exactly as given. A caller that wants a valid store puts MarkerLine()
  // among them itself.
  std::unique_ptr<TEncriptor> OpenWith(const std::vector<std::string>& lines) {
    WriteDataFile(Path(), lines);
    return Open(Path());
  }

 private slots:
  void init() {
    // Runs before each test function and again before each data row, so no file, lock or leftover
    // passes from one row to the next.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  // Removes the folder with its contents. Stores are local variables of the tests and have been
  // destroyed by now, so their last flush still finds the folder.
  void cleanup() { dir.reset(); }

  // ---- the file format ----

  void knownFile() {
    const std::vector<std::string> lines = DataCodec::SplitLines(kKnownPlain);
    QCOMPARE(DataCodec::Encode(kKnownPlain), std::string(kKnownFile));
    // An empty file has to be there first, because a store on a missing path writes nothing.
    // Without a marker this store is not valid, as markerTest shows for zero bytes, but its writes
    // and flushes go through all the same.
    WriteBytes(Path(), "");
    {
      auto store = Open(Path());
      for (const auto& line : lines) {
        // The split is at the first "=", so "LASTGAME=1" gives the name from positions 0 to 7 and
        // the value "1". Every line of the known text has one; without it find would return npos
        // and both substr calls would go wrong.
        size_t eq = line.find('=');
        store->WriteString(line.substr(0, eq), line.substr(eq + 1));
      }
      // Flush(false) returns whether there was a pending change to deal with, so true shows that
      // the writes above marked the store as modified.
      QVERIFY(store->Flush(false));
    }
    QCOMPARE(ReadBytes(Path()), std::string(kKnownFile));
    QCOMPARE(Show(Open(Path())->Lines()), Show(lines));
  }

  // The file size is 4 * len(T) + 2 * ceil(4 * len(T) / 80): lines of 80 body characters,
  // a shorter last one, each ended by CR LF, nothing but printable characters in between.
  void fileLayout_data() {
    QTest::addColumn<int>("plainSize");
    // The sizes sit on both sides of a row's end. 20 plain bytes make 80 characters, one full row,
    // while 21 make 84, a full row and one of 4. 5 is the smallest size with a line in it, "K=v"
    // and CR LF; 0 makes a file with no rows.
    for (int n : {0, 5, 20, 21, 40, 41, 400, 1001}) QTest::addRow("%d bytes", n) << n;
  }
  void fileLayout() {
    QFETCH(int, plainSize);
    WriteBytes(Path(), "");
    std::string plain;
    {
      auto store = Open(Path());
      QVERIFY(store->Lines().empty());
      // The 4 taken off are "K", "=" and the CR LF that JoinLines adds. For 5 bytes that leaves a
      // value of one character; sizes 1 to 4 cannot be made this way.
      if (plainSize > 0) store->WriteString("K", std::string(static_cast<size_t>(plainSize - 4), 'v'));
      plain = DataCodec::JoinLines(store->Lines());
      QCOMPARE(static_cast<int>(plain.size()), plainSize);
      // Forced, because the row of 0 bytes has written nothing and Flush(false) would return false
      // there.
      QVERIFY(store->Flush(true));
    }
    const std::string file = ReadBytes(Path());
    const int body = 4 * plainSize;
    // Adding 79 before the integer division rounds up. For 21 plain bytes the body is 84, (84 +
    // 79) / 80 is 2 rows and the file is 88 bytes; for 0 bytes it is 79 / 80 = 0 rows, so not even
    // a lone CR LF is written.
    QCOMPARE(static_cast<int>(file.size()), body + 2 * ((body + 79) / 80));

    std::vector<std::string> rows;
    // The walk ends only when start lands exactly on the end of the file, so stray characters
    // after the last CR LF fail the check inside.
    for (size_t start = 0; start < file.size();) {
      size_t end = file.find("\r\n", start);
      QVERIFY2(end != std::string::npos, "every line ends with CR LF");
      rows.push_back(file.substr(start, end - start));
      start = end + 2;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[i];
      // Only the last row may be short, and it must not be empty: 40 plain bytes give two full
      // rows and no blank third one. The length is a multiple of 4 because a plain byte's four
      // characters are not split over two rows.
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
    // The list ends with an empty line on purpose. It survives because JoinLines ends each line
    // with CR LF instead of putting one between lines, and "NEW=1" must then come after it.
    const std::vector<std::string> lines = {
        MarkerLine(), "PRODUCT=Torvane", "EQ=a=b=c",         "PAD=  two  ", "NOEQUALS",
        "",           "UTF=äöü €",       "RAW=\x01\x7f\xff", "E=",          ""};
    WriteDataFile(Path(), lines);
    const FileStamp before = Stamp(Path());
    {
      auto store = Open(Path());
      QVERIFY(store->Valid());
      QCOMPARE(Show(store->Lines()), Show(lines));
      // Nothing has changed, so the flush has to be forced. The same lines must give the same
      // bytes again, which means the encoding holds nothing random or tied to the time.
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
    // A width of 0 stands for no wrapping at all. 37, 1 and 13 are no multiples of 4, so they cut
    // through the four characters of a plain byte: a row of 37 holds nine whole groups and the
    // first character of the tenth. The decoder must therefore join the rows before it groups.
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
    // SplitLines is used here on the scrambled text, just to drop its CR LFs and leave the bare
    // body for new wrapping.
    for (const auto& row : DataCodec::SplitLines(DataCodec::Encode(DataCodec::JoinLines(lines)))) body += row;
    const std::string term = terminator.toStdString();
    std::string file = blankLines ? term + term : "";
    const size_t step = width > 0 ? static_cast<size_t>(width) : body.size();
    for (size_t i = 0; i < body.size(); i += step) {
      file += body.substr(i, step) + term;
      // Puts blank lines between the rows in a mixture of CR LF, LF and CR, since a reader that
      // knows one kind of line end could take the others for body characters.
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
    // The last character becomes 'k', or 'K' if it was 'k' already, so the value differs from the
    // real one whatever that ends with.
    std::string altered = MarkerLine();
    altered.back() = altered.back() == 'k' ? 'K' : 'k';
    // Only ASCII letters change. The cast to unsigned char is needed because tolower is undefined
    // for negative values, which a plain char can have.
    std::string lowerName = marker;
    for (char& ch : lowerName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const QByteArray good = encode({MarkerLine(), "A=1"});
    // good is copied before the change, so the other rows keep the intact file. Flipping the
    // lowest bit is sure to give another character in the first position.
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
    // 100 characters are a row of 80, its CR LF and 18 more, so 98 body characters, or 24 whole
    // plain bytes and half a group. The row depends on the marker line being longer than those 24
    // bytes.
    QTest::newRow("cut inside the marker") << good.left(100) << false;
    QTest::newRow("plain text holding the marker")
        << QByteArray::fromStdString(DataCodec::JoinLines({MarkerLine(), "A=1"})) << false;
    // The length is given because the text starts with a zero byte and would otherwise end there:
    // 3 raw bytes, 7 letters, two CR LFs and a last byte make 15.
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
    // The store is destroyed before the file is read, so that a write made on destruction would
    // show up as well.
    store.reset();
    QCOMPARE(QByteArray::fromStdString(ReadBytes(Path())), content);  // opening never writes
  }

  // ---- reading ----

  void readString_data() {
    // Each row is one lookup in the single fixture of readString. An empty expected value stands
    // for three cases a caller cannot tell apart: no such name, a line without "=", and a name
    // with nothing after the "=".
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("any case") << QByteArray("lastgame") << QByteArray("1");
    QTest::newRow("space before the name") << QByteArray("SPACED") << QByteArray("");
    QTest::newRow("named with the space") << QByteArray(" SPACED") << QByteArray("a");
    QTest::newRow("space after the name") << QByteArray("TRAIL") << QByteArray("");
    // Spaces around a value are dropped but tabs are kept, as the next row shows. Names are not
    // trimmed at all, so " SPACED" and "TRAIL " differ from the same names without the space.
    QTest::newRow("value trimmed") << QByteArray("PADDED") << QByteArray("text");
    QTest::newRow("tabs kept") << QByteArray("TABS") << QByteArray("\tx\t");
    QTest::newRow("nothing after =") << QByteArray("EMPTY") << QByteArray("");
    QTest::newRow("missing") << QByteArray("MISSING") << QByteArray("");
    QTest::newRow("= in the value") << QByteArray("EQ") << QByteArray("a=b");
    QTest::newRow("line without =") << QByteArray("NOEQUALS") << QByteArray("");
    QTest::newRow("first of duplicates") << QByteArray("A") << QByteArray("1");
    QTest::newRow("first of duplicates, other case") << QByteArray("a") << QByteArray("1");
    // Only ASCII letters have another case; every other byte is only itself, also where
    // it is no UTF-8 or where Unicode would fold it onto an ASCII letter.
    QTest::newRow("ASCII letters beside other bytes") << QByteArray("äPFEL") << QByteArray("sauer");
    QTest::newRow("non-ASCII letters keep their case") << QByteArray("ÄPFEL") << QByteArray("");
    QTest::newRow("invalid byte finds itself") << QByteArray("\xE9") << QByteArray("acute");
    QTest::newRow("invalid byte finds no other") << QByteArray("\xE8") << QByteArray("");
    // The fixture holds "SIZE=10" and "k=kilo", so this row would return 10 and the next one kilo
    // if names were compared with Unicode case rules.
    QTest::newRow("long s is no s") << QByteArray("\xC5\xBFIZE") << QByteArray("");
    QTest::newRow("Kelvin sign is no K") << QByteArray("\xE2\x84\xAA") << QByteArray("");
    QTest::newRow("size") << QByteArray("size") << QByteArray("10");
    QTest::newRow("prefix is not a name") << QByteArray("LAST") << QByteArray("");
  }
  void readString() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    auto store = OpenWith({MarkerLine(), "LASTGAME=1", " SPACED=a", "TRAIL =b", "PADDED=  text  ",
                           "TABS=\tx\t", "EMPTY=", "EQ=a=b", "NOEQUALS", "A=1", "a=2", "äpfel=sauer",
                           "\xE9=acute", "SIZE=10", "k=kilo"});
    QCOMPARE(QByteArray::fromStdString(store->ReadString(name.toStdString())), value);
  }

  void readInteger_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");
    // A missing, empty or blank value counts as 0 and is no error; text that is there but is no
    // number throws. The error column is left empty for rows that succeed and is not looked at
    // then.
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
    // One more than the largest 32-bit int, 2147483647. It must be reported, not wrapped around to
    // a negative number.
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
      // Asks for "n" where the line has "N", so the lookup by name ignores case here too.
      QCOMPARE(store->ReadInteger("n"), value);
      return;
    }
    try {
      store->ReadInteger("N");
      // QFAIL returns from the test function and does not throw, so the handler below does not
      // swallow it.
      QFAIL("no conversion error");
    } catch (const EConvertError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), error);
    }
  }

  void readFlag_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("value");
    // True takes exactly the text "1" once the spaces are trimmed. "01" is the number 1 for
    // ReadInteger but false here, and words such as "yes" give false instead of a conversion
    // error.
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
    // op picks the store method in edits, and a and b are its arguments; b is left empty for
    // delete and prefix, which take one. The marker is not in these lists: edits adds it to both
    // the starting and the expected lines.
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
    // The name matches without regard to case and the value is the same, so nothing changes: the
    // line keeps its spelling "JIG" though "jig" was asked for. A write with a new value does take
    // over the new spelling, as the replace row shows.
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
    // What an empty value does depends on what is there. A missing name is appended as "NEW=", a
    // line that is empty already stays, and a line with a value is removed. Writing an empty value
    // twice to "JIG=y" thus removes the line first and then appends "JIG=".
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

    // The prefix is plain text with no regard for where a name ends: "12_1" also takes "12_1x=y",
    // "12_11_11=0" and the line without "=". "112_1=q" stays because the match has to start at the
    // beginning of the line.
    const L puzzle = {"12_1=Cat~Name", "12_1_34=5,6", "12_1x=y", "2_1=z",
                      "112_1=q",       "12_2=w",      "12_1",    "12_11_11=0"};
    QTest::newRow("prefix delete of a puzzle") << puzzle << QByteArray("prefix") << QByteArray("12_1")
                                               << QByteArray() << L{"2_1=z", "112_1=q", "12_2=w"} << true;
    QTest::newRow("prefix delete ignores case") << L{"A=1", "a=2", "B=3"} << QByteArray("prefix")
                                                << QByteArray("a") << QByteArray() << L{"B=3"} << true;
    // The prefix is held against the whole line, not just the name, so "A=1" takes "A=10" and
    // "a=12" but leaves "A=2".
    QTest::newRow("prefix delete into the value")
        << L{"A=1", "A=10", "a=12", "A=2", "AB=1"} << QByteArray("prefix") << QByteArray("A=1")
        << QByteArray() << L{"A=2", "AB=1"} << true;
    // An empty prefix matches every line, the marker included, so the store ends up with no lines
    // and its file is no longer valid. edits makes an exception for this row when it adds the
    // marker.
    QTest::newRow("prefix delete, empty prefix")
        << L{"A=1", "", "B"} << QByteArray("prefix") << QByteArray() << QByteArray() << L{} << true;
    QTest::newRow("prefix delete, no match")
        << rows3 << QByteArray("prefix") << QByteArray("C") << QByteArray() << rows3 << false;
    QTest::newRow("prefix delete, longer than lines")
        << L{"A", "AB"} << QByteArray("prefix") << QByteArray("ABC") << QByteArray() << L{"A", "AB"} << false;
    QTest::newRow("prefix delete, non-ASCII")
        << L{"äpfel=1", "Äpfel=2", "apfel=3"} << QByteArray("prefix") << QByteArray("äPFEL") << QByteArray()
        << L{"Äpfel=2", "apfel=3"} << true;
    // Decoding to Unicode would turn each of these invalid bytes into the same replacement
    // character, and "\xFE\xFF=2" would then match "\x80\x81". Comparing bytes keeps them apart.
    QTest::newRow("prefix delete, invalid bytes")
        << L{"\x80\x81=1", "\xFE\xFF=2", "\xC0\x80x=3", "\x80\x81_2=4"} << QByteArray("prefix")
        << QByteArray("\x80\x81") << QByteArray() << L{"\xFE\xFF=2", "\xC0\x80x=3"} << true;

    QTest::newRow("rename a puzzle") << L{"12_1=Cat~Name", "12_1_34=5,6", "2_1=x", "112_1=y", "12_1_11=1"}
                                     << QByteArray("rename") << QByteArray("12_1") << QByteArray("13_1")
                                     << L{"13_1=Cat~Name", "13_1_34=5,6", "2_1=x", "112_1=y", "13_1_11=1"}
                                     << true;
    QTest::newRow("rename to a longer prefix")
        << L{"9_2=a", "9_2_11=b"} << QByteArray("rename") << QByteArray("9_2") << QByteArray("100_2")
        << L{"100_2=a", "100_2_11=b"} << true;
    QTest::newRow("rename ignores case") << L{"pic1=x"} << QByteArray("rename") << QByteArray("PIC")
                                         << QByteArray("Pic") << L{"Pic1=x"} << true;
    // The line matches but comes out identical, so the store must not count as modified.
    QTest::newRow("rename onto itself") << L{"12_1=a"} << QByteArray("rename") << QByteArray("12_1")
                                        << QByteArray("12_1") << L{"12_1=a"} << false;
    QTest::newRow("rename, no match")
        << rows3 << QByteArray("rename") << QByteArray("9_1") << QByteArray("10_1") << rows3 << false;
    QTest::newRow("rename, invalid bytes")
        << L{"\xE9_1=a", "\xE8_1=b"} << QByteArray("rename") << QByteArray("\xE8_1") << QByteArray("9_1")
        << L{"\xE9_1=a", "9_1=b"} << true;
    // A renamed line can match the old prefix again. If the search started over after a change,
    // "A=1" would become "AA=1", then "AAA=1", and so on without end.
    QTest::newRow("rename visits each line once")
        << L{"A=1", "AA=2"} << QByteArray("rename") << QByteArray("A") << QByteArray("AA")
        << L{"AA=1", "AAA=2"} << true;
    // Renaming does not look for lines that carry the new name already, so both stay. ReadString
    // finds the first of them, here the renamed one with the value "a".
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
    // Deleting with an empty prefix takes the marker too, so for that row alone it is not expected
    // back.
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
    // Taken after the change in memory and before the flush. For rows that modify nothing it
    // proves below that the flush left the very same file in place.
    const FileStamp before = Stamp(Path());
    QCOMPARE(store->Flush(false), modified);
    if (modified) {
      QVERIFY(!store->Flush(false));  // the flush cleared it
      // Opens a second store on the path to show what is on disk, apart from what the first one
      // holds in memory.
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
    // Only the content is compared here: a forced flush puts a new file in place, with an inode
    // and a time of its own.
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
      // Exclusive is used to show that the lock file is not created either when there is no data
      // file; the count at the end would include it.
      auto store = Open(Path(name), TStoreAccess::Exclusive);  // no lock either
      QVERIFY(!store->Valid());
      QVERIFY(store->Lines().empty());
      store->WriteString("A", "1");
      QVERIFY(store->Flush(false));
      QVERIFY(!store->Flush(false));  // Modified was cleared although nothing was written
      QVERIFY(store->Flush(true));
      // Left pending so that the flush on destruction is tested against the missing file as well.
      store->WriteString("B", "2");
    }
    QVERIFY(!QFileInfo::exists(Path(name)));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
  }

  void vanishedFileStopsBeingWritten() {
    auto store = OpenWith({MarkerLine(), "A=1"});
    QVERIFY(QFile::remove(Path()));
    store->WriteString("A", "2");
    // True means that a change was pending, not that a file was written. The change counts as
    // dealt with, so the next unforced flush returns false.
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
    // The mode of the file has to be checked by the store itself. Renaming a new file over this
    // one needs write permission on the folder only, and would succeed.
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(false));
    QVERIFY(Stamp(Path()) == before);
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(false));  // still modified
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(true));
    try {
      store->Flush(false);
    } catch (const EStoreError& e) {
      QVERIFY2(QString(e.what()).contains(Path()), e.what());
    }
    // The failed flushes must not leave a temporary file behind. Hidden files are listed because
    // the store's temporary names start with a dot.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kelvo.dat"});

    ::chmod(Local(Path()).c_str(), 0644);
    // No WriteString comes before this one: the value "2" is still pending from the failed flushes
    // and is written as soon as the mode allows it.
    QVERIFY(store->Flush(false));
    QCOMPARE(Open(Path())->ReadString("A"), std::string("2"));

    // Destruction with a change pending on a read-only file reports and goes on.
    store->WriteString("A", "3");
    ::chmod(Local(Path()).c_str(), 0444);
    const FileStamp locked = Stamp(Path());
    // An exception leaving a destructor would end the program, so reaching the next line is part
    // of the test.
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
    // A rename onto the link's own path would put a regular file in its place and leave the real
    // one with the old value. The store must resolve the link first.
    QVERIFY(QFileInfo(Path()).isSymLink());
    QCOMPARE(Open(real)->ReadString("A"), std::string("2"));
    struct stat st {};
    QCOMPARE(::stat(Local(real).c_str(), &st), 0);
    // The mask drops the file type bits. 0640 was chosen over 0644, which a new file gets under
    // the common umask 022, so that a mode that was not carried over shows.
    QCOMPARE(st.st_mode & 0777, 0640u);
  }

  void unreadableFile_data() {
    // Unlike a missing file, which opens as an empty invalid store, something that exists but
    // cannot be read as a regular file is an error. Opening a FIFO for reading waits for a writer,
    // and reading /dev/zero never reaches an end, so both must be turned down before any read.
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("no read permission") << "mode 000";
    QTest::newRow("FIFO, which would block") << "fifo";
    QTest::newRow("link to a device that never ends") << "zero";
  }
  void unreadableFile() {
    QFETCH(QString, kind);
    if (kind == "directory") {
      QVERIFY(QDir(dir->path()).mkdir("Kelvo.dat"));
    } else if (kind == "fifo") {
      QCOMPARE(::mkfifo(Local(Path()).c_str(), 0644), 0);
    } else if (kind == "zero") {
      QVERIFY(QFile::link("/dev/zero", Path()));
    } else {
      if (::geteuid() == 0) QSKIP("the superuser reads any file");
      WriteDataFile(Path(), {MarkerLine()});
      ::chmod(Local(Path()).c_str(), 0);
    }
    QVERIFY_THROWS_EXCEPTION(EStoreError, Open(Path()));
  }

  // Data files are a few hundred kilobytes. One over the limit is refused, saying which
  // file and why, without being read (sparse files make the sizes cheap); one at the
  // limit is read.
  void sizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("at the limit") << qint64{MaxDataFileSize} << false;
    QTest::newRow("one byte over") << qint64{MaxDataFileSize + 1} << true;
    // The shift is done in qint64, since 16 << 30 does not fit in a 32-bit int.
    QTest::newRow("16 GB") << (qint64{16} << 30) << true;
  }
  void sizeLimit() {
    QFETCH(qint64, size);
    QFETCH(bool, refused);
    WriteDataFile(Path(), {MarkerLine(), "A=1"});
    // Growing the file this way appends zero bytes without storing them, so the valid data stays
    // at the front and the rest takes hardly any space on file systems with sparse files.
    QVERIFY(QFile::resize(Path(), size));
    for (TStoreAccess access : {TStoreAccess::Shared, TStoreAccess::Exclusive}) {
      if (!refused) {
        auto store = Open(Path(), access);
        QVERIFY(store->Valid());  // the marker comes first; the zeros after it are garbage
        QCOMPARE(store->ReadString("A"), std::string("1"));
        continue;
      }
      try {
        Open(Path(), access);
        QFAIL("a data file over the limit was read");
      } catch (const EStoreRefused& e) {
        const QString what = QString::fromUtf8(e.what());
        QVERIFY2(what.contains(Path()) && what.contains("too big") && what.contains("64 MB"), e.what());
      }
    }
    // Neither a refusal nor an open and close in both access modes may rewrite the file, so it
    // keeps its padded size.
    QCOMPARE(QFileInfo(Path()).size(), size);
  }

  // One process at a time holds a data file, or two games would undo each other's
  // changes. Another holder is refused and told so, a reader (the help window) is not,
  // and the lock dies with its holder: a killed game leaves no stale lock.
  void oneHolderAtATime() {
    WriteChildFile();
    QProcess child;
    StartChild(child);
    try {
      Open(Path(), TStoreAccess::Exclusive);
      QFAIL("a second holder was let in");
    } catch (const EStoreRefused& e) {
      const QString what = QString::fromUtf8(e.what());
      QVERIFY2(what.contains(Path()) && what.contains("in use by another Torvane game"), e.what());
    }
    QVERIFY(Open(Path())->Valid());
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    // The kernel drops the lock when the process ends. Without this wait the next Exclusive open
    // could come too early and be refused.
    QVERIFY(child.waitForFinished());

    auto holder = Open(Path(), TStoreAccess::Exclusive);
    QVERIFY(holder->Valid());
    // A lock owned by the process, such as a POSIX record lock, would let this second open
    // through. The lock used must tell two stores in one process apart.
    QVERIFY_THROWS_EXCEPTION(EStoreRefused, Open(Path(), TStoreAccess::Exclusive));  // also in one process
    holder->WriteString("ROUND", "-1");
    // The order matters: if the lock went first, another game could read the old value before the
    // flush and later write over the new one.
    holder.reset();  // flushes, then lets go
    QCOMPARE(Open(Path(), TStoreAccess::Exclusive)->ReadString("ROUND"), std::string("-1"));
  }

  // A lock that cannot be taken for any other reason than another holder is no reason to
  // go on without one: two games would then share the file after all. The start is
  // refused, saying which file and what stands in the way.
  void unusableLockRefused_data() {
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("said");
    QTest::newRow("a folder") << "folder"
                              << "Kelvo.dat.lock";
    QTest::newRow("a FIFO") << "fifo"
                            << "not a regular file";
    QTest::newRow("a dangling link") << "link"
                                     << "Kelvo.dat.lock";
  }
  void unusableLockRefused() {
    QFETCH(QString, blocker);
    QFETCH(QString, said);
    WriteDataFile(Path(), {MarkerLine(), "A=1"});
    const QString lock = Path("Kelvo.dat.lock");
    if (blocker == "folder") QVERIFY(QDir(dir->path()).mkdir("Kelvo.dat.lock"));
    if (blocker == "fifo") QCOMPARE(::mkfifo(Local(lock).c_str(), 0644), 0);
    if (blocker == "link") QVERIFY(QFile::link(Path("nowhere/lock"), lock));
    const std::string before = ReadBytes(Path());
    try {
      auto store = Open(Path(), TStoreAccess::Exclusive);
      QFAIL("the data file was taken without a lock");
    } catch (const EStoreRefused& e) {
      const QString what = QString::fromUtf8(e.what());
      QVERIFY2(what.contains(Path()) && what.contains(said) && what.contains("cannot be locked"), e.what());
    }
    QCOMPARE(ReadBytes(Path()), before);
    QVERIFY(Open(Path())->Valid());  // a reader needs no lock
  }

  // A file that is none of the game's own is only read: nothing is made beside it, not
  // even the lock, so a refused file given on the command line leaves no debris.
  void noLockBesideAForeignFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("cut short") << QByteArray::fromStdString(
        DataCodec::Encode(DataCodec::JoinLines({MarkerLine(), "A=1"})).substr(0, 5));
  }
  void noLockBesideAForeignFile() {
    QFETCH(QByteArray, bytes);
    WriteBytes(Path("picture.dat"), bytes.toStdString());
    QVERIFY(!Open(Path("picture.dat"), TStoreAccess::Exclusive)->Valid());
    QCOMPARE(Entries(dir->path()), QStringList{"picture.dat"});
  }

  // Starting afresh keeps the damaged file beside itself, byte for byte, under a dated name
  // (one more number where that is taken: nothing is replaced) and writes the fresh file in
  // its place; a missing file just gets the fresh one.
  void startAfreshKeepsTheOldFile_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<QString>("keptAs");
    QTest::newRow("damaged file") << true << false << "Kelvo.dat.damaged-20270104-153005";
    QTest::newRow("its name taken") << true << true << "Kelvo.dat.damaged-20270104-153005-2";
    QTest::newRow("no file") << false << false << "";
  }
  void startAfreshKeepsTheOldFile() {
    QFETCH(bool, present);
    QFETCH(bool, nameTaken);
    QFETCH(QString, keptAs);
    const std::string damaged = "not a data file\n",
                      fresh = DataCodec::Encode(DataCodec::JoinLines({MarkerLine(), "A=1"}));
    if (present) WriteBytes(Path(), damaged);
    if (nameTaken) WriteBytes(Path("Kelvo.dat.damaged-20270104-153005"), "kept before");
    std::tm local{};
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 4;
    local.tm_hour = 15;
    local.tm_min = 30;
    local.tm_sec = 5;
    local.tm_isdst = -1;
    const std::string kept = StartAfresh(Local(Path()), fresh, std::mktime(&local));
    QCOMPARE(QString::fromStdString(kept), keptAs.isEmpty() ? QString() : Path(keptAs));
    if (present) QCOMPARE(ReadBytes(Path(keptAs)), damaged);
    if (nameTaken) QCOMPARE(ReadBytes(Path("Kelvo.dat.damaged-20270104-153005")), std::string("kept before"));
    QCOMPARE(ReadBytes(Path()), fresh);
    QVERIFY(Open(Path(), TStoreAccess::Exclusive)->Valid());
  }

  // A file another game holds is not touched.
  void startAfreshLeavesAHeldFile() {
    WriteDataFile(Path(), {MarkerLine(), "A=1"});
    const std::string before = ReadBytes(Path());
    auto holder = Open(Path(), TStoreAccess::Exclusive);
    QVERIFY_THROWS_EXCEPTION(EStoreRefused, StartAfresh(Local(Path()), "fresh", std::time(nullptr)));
    QCOMPARE(ReadBytes(Path()), before);
    QCOMPARE(Entries(dir->path()), (QStringList{"Kelvo.dat", "Kelvo.dat.lock"}));
  }

  // A data file reached through a link is locked where it really is, so two folders
  // linking one file still hold it one at a time.
  void lockBesideTheRealFile() {
    QVERIFY(QDir(dir->path()).mkdir("real"));
    WriteDataFile(Path("real/Kelvo.dat"), {MarkerLine()});
    // This link has a relative target and the next one an absolute target, so both kinds must lead
    // to the same lock file beside the real data file.
    QVERIFY(QFile::link("real/Kelvo.dat", Path()));
    QVERIFY(QFile::link(Path("real/Kelvo.dat"), Path("Other.dat")));
    auto store = Open(Path(), TStoreAccess::Exclusive);
    QVERIFY(QFileInfo(Path("real/Kelvo.dat.lock")).isFile());
    QVERIFY(!QFileInfo::exists(Path("Kelvo.dat.lock")));
    QVERIFY_THROWS_EXCEPTION(EStoreRefused, Open(Path("Other.dat"), TStoreAccess::Exclusive));
  }

  // Taking a data file removes what killed writes left beside it: regular files of our
  // own pattern, and nothing of the player's that merely looks alike. A reader removes
  // nothing, since the holder may be writing.
  void staleTempsRemoved() {
    WriteDataFile(Path(), {MarkerLine()});
    WriteDataFile(Path("Other.dat"), {MarkerLine()});
    // The pattern is a dot, the exact name of the data file, ".torvane-" and six letters or
    // digits. The names in the second list miss it by a missing dot, a tail of 3 or 7 characters,
    // a hyphen in the tail, other case, or another data file's name.
    const QStringList ours = {".Kelvo.dat.torvane-Q1w2E3", ".Kelvo.dat.torvane-zzzzzz"};
    const QStringList alike = {"Kelvo.dat.backup",           "Kelvo.dat.AbC123",
                               "Kelvo.dat.torvane-Q1w2E3",   ".Kelvo.dat.torvane-abc",
                               ".Kelvo.dat.torvane-ABCDEFG", ".Kelvo.dat.torvane-AB-DEF",
                               ".kelvo.dat.torvane-Q1w2E3",  ".Other.dat.torvane-Q1w2E3"};
    for (const QString& name : ours + alike) WriteBytes(Path(name), "debris?");
    // The link, the directory and the FIFO have names that fit the pattern but are no regular
    // files. The link points at one, so the store has to look at the entry itself and not at its
    // target.
    QVERIFY(QFile::link(Path("Kelvo.dat.backup"), Path(".Kelvo.dat.torvane-L1nk00")));
    QVERIFY(QDir(dir->path()).mkdir(".Kelvo.dat.torvane-D1r000"));
    QCOMPARE(::mkfifo(Local(Path(".Kelvo.dat.torvane-F1f000")).c_str(), 0644), 0);
    const QStringList before = Entries(dir->path());

    QVERIFY(Open(Path())->Valid());
    QCOMPARE(Entries(dir->path()), before);

    // The store is a temporary and is gone after this statement, but its lock file stays in the
    // folder, which is why it is added to the expected names.
    QVERIFY(Open(Path(), TStoreAccess::Exclusive)->Valid());
    QStringList expected = before;
    for (const QString& name : ours) expected.removeOne(name);
    expected << "Kelvo.dat.lock";
    expected.sort();
    QCOMPARE(Entries(dir->path()), expected);
    QCOMPARE(ReadBytes(Path("Kelvo.dat.backup")), std::string("debris?"));
  }

  // A failed flush is reported by whoever called it. Destruction does not try the same
  // write again and print it a second time; a change made since is tried, and told once.
  void failedFlushReportedOnce() {
    auto store = OpenWith({MarkerLine(), "A=1"});
    ::chmod(Local(Path()).c_str(), 0444);
    store->WriteString("A", "2");
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(false));
    {
      // The capture covers just this destruction. The failure was already thrown to the caller of
      // Flush, so nothing may be printed here.
      TErrorCapture said;
      store.reset();
      QCOMPARE(said.Text(), QString());
    }
    store = Open(Path());
    store->WriteString("A", "2");
    QVERIFY_THROWS_EXCEPTION(EStoreError, store->Flush(false));
    // A change made after the failed flush makes the store try again on destruction. That attempt
    // fails too, and with no caller to throw to it prints the message once.
    store->WriteString("B", "1");
    TErrorCapture said;
    store.reset();
    QCOMPARE(said.Text().count("Cannot write data file"), 1);
    QCOMPARE(Open(Path())->ReadString("A"), std::string("1"));
  }

  // Each flush syncs the new file before renaming it over the data file, and the folder
  // after, so that a power cut loses neither.
  void flushSyncsFileAndFolder() {
    if (!trace::Available()) QSKIP("strace is not installed");
    WriteChildFile();
    // With 3 as its last argument the child ends by itself after three rounds, which the final
    // check confirms by reading ROUND. An empty result means that the trace showed no problem.
    const QString problem =
        trace::CheckSyncedWrites(STORE_FLUSH_CHILD, {Path(), QString::number(kChildKeys), "3"}, Path());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(Open(Path())->ReadString("ROUND"), std::string("3"));
  }

  // Kills a process in the middle of its flushes: the data file must always decode to one
  // complete round of values, never a torn mixture or a cut-off file, and once the next
  // holder has taken it nothing but the data file and its lock is left in the folder.
  void killDuringFlush() {
    WriteChildFile();

    // last is the highest round seen so far, advanced counts the kills that found a newer one, and
    // debris adds up leftover files. The last two only go into the summary, since when a kill
    // lands is up to chance.
    int last = 0, advanced = 0, debris = 0;
    auto* rng = QRandomGenerator::global();
    const QStringList clean = {"Kelvo.dat", "Kelvo.dat.lock"};
    for (int attempt = 0; attempt < 20; ++attempt) {
      QProcess child;
      StartChild(child);
      // The upper bound is exclusive, so the delay is 5 to 50 ms. Varying it spreads the kills
      // over different moments of a flush.
      const int delay = rng->bounded(5, 51);
      QThread::msleep(static_cast<unsigned long>(delay));
      QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
      ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
      QVERIFY(child.waitForFinished());

      // The lock file outlives its holder, so two entries are normal and the surplus is what the
      // kill left: three entries count as one. This must come before the Exclusive open, which
      // clears such files away.
      debris += static_cast<int>(Entries(dir->path()).size()) - static_cast<int>(clean.size());
      auto store = Open(Path(), TStoreAccess::Exclusive);
      QVERIFY2(store->Valid(), qPrintable(QString("after a kill at %1 ms").arg(delay)));
      QCOMPARE(Entries(dir->path()), clean);
      const int round = store->ReadInteger("ROUND");
      // A lower round than in an earlier attempt would mean that a finished flush had been undone.
      QVERIFY2(round >= last, qPrintable(QString("round %1 after %2").arg(round).arg(last)));
      const std::string value = std::to_string(round) + std::string(60, '.');
      for (int k = 1; k <= kChildKeys; ++k) {
        const std::string key = "K" + std::to_string(k);
        // A single value from another round means a torn file, so all of them are compared with
        // the one built from ROUND.
        QVERIFY2(store->ReadString(key) == value,
                 qPrintable(
                     QString("%1 of round %2 after a kill at %3 ms").arg(key.c_str()).arg(round).arg(delay)));
      }
      // The two extra lines are the marker and ROUND. The store goes away at the end of this pass
      // and frees the lock, which the next child needs.
      QCOMPARE(static_cast<int>(store->Lines().size()), kChildKeys + 2);
      if (round > last) ++advanced;
      last = round;
    }
    qInfo("%d of 20 kills came after at least one more flush; last round %d; %d files left by kills",
          advanced, last, debris);
    QVERIFY2(last > 0, "the child never completed a flush");
  }
};

// Runs the tests under a QCoreApplication, so no display is needed; QProcess and the other Qt Core
// classes used here work with that.
QTEST_GUILESS_MAIN(EncriptorTest)
#include "encriptor_test.moc"
