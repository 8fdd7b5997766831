// Start-up: which data file is opened, which files are refused, and what is read from it.
#include "store/configuration.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "common/freshsession.h"
#include "store/session.h"
#include "store_fixture.h"

using fixture::MarkerLine;
using fixture::ReadBytes;
using fixture::WriteBytes;
using fixture::WriteDataFile;

namespace {

std::vector<std::string> Args(const QStringList& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s.toStdString());
  return out;
}

std::vector<std::string> Vec(const QByteArrayList& list) {
  std::vector<std::string> out;
  for (const auto& b : list) out.push_back(b.toStdString());
  return out;
}

// The marker and fillers up to `count` lines: the part of a data file the puzzle scan skips.
QByteArrayList Header(int count) {
  QByteArrayList out{QByteArray::fromStdString(MarkerLine())};
  for (int i = 2; i <= count; ++i) out << "HEAD" + QByteArray::number(i) + "=x";
  return out;
}

struct IntKey {
  const char* key;
  int TConfiguration::*field;
};
const IntKey kIntKeys[] = {
    {"FISHSIZE", &TConfiguration::FishSize},
    {"BORDERSIZE", &TConfiguration::BorderSize},
    {"RNDPERCENT", &TConfiguration::RndPercent},
    {"RNDCOEFICIENT", &TConfiguration::RndCoeficient},
    {"TURNHINTCOUNT", &TConfiguration::TurnHintCount},
    {"BPHEIGHT", &TConfiguration::BpHeight},
    {"BTNLEFT", &TConfiguration::BtnLeft},
    {"BTNHEIGHT", &TConfiguration::BtnHeight},
    {"BTNWIDTH", &TConfiguration::BtnWidth},
    {"DUALMSGSTRGHGT", &TConfiguration::DualMsgStrHght},
    {"HLPWNDWDTH", &TConfiguration::HlpWndWdth},
    {"HLPWNDHGHT", &TConfiguration::HlpWndHght},
    {"HLPWND_KX", &TConfiguration::HlpWndKx},
    {"HLPWND_KY", &TConfiguration::HlpWndKy},
};
const IntKey kWindowKeys[] = {
    {"WINPOS", &TConfiguration::WinPos}, {"LEFT", &TConfiguration::Left},
    {"TOP", &TConfiguration::Top},       {"DELTAMOVE", &TConfiguration::DeltaMove},
    {"SMOOTH", &TConfiguration::Smooth},
};
const IntKey kLastGameKeys[] = {{"LASTPUZZLE", &TConfiguration::LastPuzzle},
                                {"LASTLEVEL", &TConfiguration::LastLevel}};
// Every integer the start-up reads.
std::vector<IntKey> AllIntKeys() {
  std::vector<IntKey> all(std::begin(kIntKeys), std::end(kIntKeys));
  all.insert(all.end(), std::begin(kWindowKeys), std::end(kWindowKeys));
  all.insert(all.end(), std::begin(kLastGameKeys), std::end(kLastGameKeys));
  return all;
}
struct FlagKey {
  const char* key;
  bool TConfiguration::*field;
};
const FlagKey kFlagKeys[] = {{"GROUPINGMENU", &TConfiguration::GroupingMenu},
                             {"JIGGRID", &TConfiguration::JigGrid}};
const FlagKey kWindowFlags[] = {{"LASTGAME", &TConfiguration::LastGame},
                                {"SOUNDS", &TConfiguration::Sounds},
                                {"MUSICS", &TConfiguration::Musics}};

}  // namespace

class ConfigurationTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

  std::unique_ptr<QTemporaryDir> dir;
  QString savedCwd;

  // Opens Kelvo.dat holding these lines and loads the configuration from it.
  void Load(const std::vector<std::string>& lines) {
    WriteDataFile("Kelvo.dat", lines);
    QCOMPARE(OpenStore({}, TStoreAccess::Exclusive), TOpenResult::Opened);
    LoadConfiguration();
  }

 private slots:
  void init() {
    FSession.Renew();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    savedCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    Session().HighestGameNumber = 999;  // every load must start again from the built-in 8
  }
  void cleanup() {
    Session().Store.reset();
    QDir::setCurrent(savedCwd);
    dir.reset();
  }

  // Each candidate file says who it is, so the test sees which one was really opened.
  void dataFileChoice_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("chosen");
    const QString def = "Kelvo.dat";
    QTest::newRow("no arguments") << QStringList{def} << QStringList{} << def;
    QTest::newRow("last argument names a data file")
        << QStringList{def, "other.dat"} << QStringList{"other.dat"} << "other.dat";
    QTest::newRow("help mode with a data file")
        << QStringList{def, "other.dat"} << QStringList{"-h", "other.dat"} << "other.dat";
    QTest::newRow("only the last argument counts")
        << QStringList{def, "other.dat"} << QStringList{"other.dat", "-h"} << def;
    QTest::newRow("data file name that is missing") << QStringList{def} << QStringList{"missing.dat"} << def;
    QTest::newRow("existing file without dat")
        << QStringList{def, "notes.txt"} << QStringList{"notes.txt"} << def;
    QTest::newRow("dat in other case, as typed")
        << QStringList{def, "Data.bin"} << QStringList{"Data.bin"} << "Data.bin";
    QTest::newRow("only the upper-case form exists")
        << QStringList{def, "OTHER.DAT"} << QStringList{"other.dat"} << "OTHER.DAT";
    QTest::newRow("as typed before upper case")
        << QStringList{def, "other.dat", "OTHER.DAT"} << QStringList{"other.dat"} << "other.dat";
    QTest::newRow("a folder named .dat")
        << QStringList{def, "folder.dat/x"} << QStringList{"folder.dat"} << def;
    QTest::newRow("in another folder")
        << QStringList{def, "sub/my.dat"} << QStringList{"sub/my.dat"} << "sub/my.dat";
  }
  void dataFileChoice() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, args);
    QFETCH(QString, chosen);
    for (const auto& f : files) {
      QVERIFY(QDir().mkpath(QFileInfo(f).path()));
      WriteDataFile(f, {MarkerLine(), "WHO=" + f.toStdString()});
    }
    QCOMPARE(OpenStore(Args(args), TStoreAccess::Exclusive), TOpenResult::Opened);
    QCOMPARE(QString::fromStdString(Session().DataFileName), chosen);
    QCOMPARE(QString::fromStdString(Session().Store->ReadString("WHO")), chosen);
  }

  // A data file the game does not accept is left exactly as it was, and a missing one
  // is not created.
  void refusedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<TOpenResult>("result");
    QByteArray damaged =
        QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(fixture::ShippedLines())));
    damaged[0] = static_cast<char>(damaged[0] ^ 1);
    QTest::newRow("missing") << QByteArray() << false << TOpenResult::Foreign;
    QTest::newRow("zero bytes") << QByteArray() << true << TOpenResult::Foreign;
    QTest::newRow("plain text") << QByteArray::fromStdString(ReadBytes(TORVANE_SOURCE_DIR "/data/kelvo.txt"))
                                << true << TOpenResult::Foreign;
    QTest::newRow("damaged") << damaged << true << TOpenResult::Foreign;
    QTest::newRow("no marker") << QByteArray::fromStdString(DataCodec::Encode("PRODUCT=Torvane\r\n")) << true
                               << TOpenResult::Foreign;
  }
  void refusedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(TOpenResult, result);
    if (exists) WriteBytes("Kelvo.dat", content.toStdString());
    struct stat before {};
    ::stat("Kelvo.dat", &before);
    QCOMPARE(OpenStore({}, TStoreAccess::Exclusive), result);
    QVERIFY(!Session().Store);
    QCOMPARE(QFileInfo::exists("Kelvo.dat"), exists);
    if (!exists) return;
    QCOMPARE(QByteArray::fromStdString(ReadBytes("Kelvo.dat")), content);
    struct stat after {};
    ::stat("Kelvo.dat", &after);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }

  void unreadableFile() {
    QVERIFY(QDir().mkdir("Kelvo.dat"));
    QCOMPARE(OpenStore({}, TStoreAccess::Exclusive), TOpenResult::Unreadable);
    QVERIFY(!Session().Store);
  }

  // A data file the player must be told about is refused with the text to show: one too
  // big to be ours, and (for the game, not for the help window, which only reads) one
  // that another game holds. Nothing is opened and nothing written.
  void refusedWithReason_data() {
    QTest::addColumn<bool>("tooBig");
    QTest::addColumn<TStoreAccess>("access");
    QTest::addColumn<bool>("refused");
    QTest::newRow("too big, game") << true << TStoreAccess::Exclusive << true;
    QTest::newRow("too big, help window") << true << TStoreAccess::Shared << true;
    QTest::newRow("held, game") << false << TStoreAccess::Exclusive << true;
    QTest::newRow("held, help window") << false << TStoreAccess::Shared << false;
  }
  void refusedWithReason() {
    QFETCH(bool, tooBig);
    QFETCH(TStoreAccess, access);
    QFETCH(bool, refused);
    WriteDataFile("Kelvo.dat", fixture::ShippedLines());
    if (tooBig) QVERIFY(QFile::resize("Kelvo.dat", MaxDataFileSize + 1));
    const std::string before = ReadBytes("Kelvo.dat");
    std::optional<TDataFileLock> other;
    if (!tooBig) other.emplace("Kelvo.dat");
    int status = 0;
    try {
      QVERIFY(OpenConfiguredStore({}, status, access));
      QVERIFY2(!refused, "not refused");
      QVERIFY(Session().Store && Session().Store->Valid());
    } catch (const EStoreRefused& e) {
      QVERIFY2(refused, e.what());
      QVERIFY2(QString(e.what()).contains(tooBig ? "too big" : "in use"), e.what());
      QVERIFY(!Session().Store);
    }
    Session().Store.reset();
    QCOMPARE(ReadBytes("Kelvo.dat"), before);
  }

  // A store still open from an earlier start-up lets go of its file before the next one
  // takes it.
  void reopening() {
    WriteDataFile("Kelvo.dat", {MarkerLine()});
    QCOMPARE(OpenStore({}, TStoreAccess::Exclusive), TOpenResult::Opened);
    QCOMPARE(OpenStore({}, TStoreAccess::Exclusive), TOpenResult::Opened);
  }

  // Every setting lands in its own field: each key gets a value no other key has,
  // from within its range so that it is kept as it is.
  void fieldsFromKeys() {
    std::map<std::string, int> given;
    std::set<int> used;
    for (const auto& k : AllIntKeys()) {
      const TSettingRange* range = SettingRange(k.key);
      int v = range ? range->Low : 500;
      while (used.count(v)) ++v;
      QVERIFY2(!range || v <= range->High, k.key);
      used.insert(v);
      given[k.key] = v;
    }
    std::vector<std::string> lines{MarkerLine()};
    for (const auto& [key, v] : given) lines.push_back(key + "= " + std::to_string(v) + " ");
    for (const auto& k : kFlagKeys) lines.push_back(std::string(k.key) + "=1");
    for (const auto& k : kWindowFlags) lines.push_back(std::string(k.key) + "=1");
    for (auto key : TextKeys()) lines.push_back(std::string(key) + "=text of " + std::string(key));
    lines.insert(lines.end(), {"HELPFILE=help.rtf", "JIG=pic1.bmp", "JIGNAME=Harbour", "PRODUCT=Torvane"});
    Load(lines);

    for (const auto& k : AllIntKeys()) QVERIFY2(Session().Config.*k.field == given[k.key], k.key);
    for (const auto& k : kFlagKeys) QVERIFY2(Session().Config.*k.field, k.key);
    for (const auto& k : kWindowFlags) QVERIFY2(Session().Config.*k.field, k.key);
    for (auto key : TextKeys()) QCOMPARE(Session().Config.Text(key), "text of " + std::string(key));
    QCOMPARE(Session().Config.HelpFile, std::string("help.rtf"));
    QCOMPARE(Session().Config.Jig, std::string("pic1.bmp"));
    QCOMPARE(Session().Config.JigName, std::string("Harbour"));
    QCOMPARE(Session().Config.Text("NOSUCHKEY"), std::string());
    QCOMPARE(Session().HighestGameNumber, 8);

    // The re-read after the options dialog takes the changed values.
    Session().Store->WriteString("SMOOTH", "3");
    Session().Store->WriteString("SOUNDS", "0");
    ReadWindowSettingsFromStore();
    QCOMPARE(Session().Config.Smooth, 3);
    QVERIFY(!Session().Config.Sounds);
  }

  // The game's own data source loads, and holds every setting and text the game reads.
  void shippedDataFile() {
    const auto lines = fixture::ShippedLines();
    Load(lines);
    ReadWindowSettingsFromStore();
    QVERIFY(Session().Store->Valid());
    for (const auto& k : kIntKeys) {
      QVERIFY2(!fixture::ValueIn(lines, k.key).empty(), k.key);
      QVERIFY2(Session().Config.*k.field > 0, k.key);
    }
    // No shipped number is moved by its range.
    for (const auto& k : AllIntKeys())
      QVERIFY2(std::to_string(Session().Config.*k.field) == fixture::ValueIn(lines, k.key), k.key);
    // Nor one the picture games' source puts over them.
    for (const auto& line : DataCodec::SplitLines(ReadBytes(TORVANE_SOURCE_DIR "/data/pictures.txt"))) {
      const std::string key = line.substr(0, line.find('='));
      if (const TSettingRange* range = SettingRange(key)) {
        const int value = std::stoi(line.substr(line.find('=') + 1));
        QVERIFY2(value >= range->Low && value <= range->High, line.c_str());
      }
    }
    for (auto key : TextKeys()) QVERIFY2(!Session().Config.Text(key).empty(), std::string(key).c_str());
    QVERIFY(!Session().Config.HelpFile.empty());
    QCOMPARE(Session().Config.RndCoeficient, 9);
    QCOMPARE(Session().HighestGameNumber, 8);
  }

  void highestGameNumber_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("highest");
    using L = QByteArrayList;
    const L head = Header(9);
    QTest::newRow("no user puzzles") << head + L{"HLPWND_KX=160", "PIC1=a.bmp~A"} << 8;
    QTest::newRow("puzzle from the tenth line on") << head + L{"12_1=Cat~Name", "12_1_11=1,2,3,4"} << 12;
    QTest::newRow("rotor line alone") << head + L{"A=1", "12_1_11=1,2"} << 12;
    QTest::newRow("ninth line not counted") << Header(8) + L{"12_1=Cat~Name", "A=1"} << 8;
    QTest::newRow("first nine lines not counted")
        << L{head[0], "12_1=Cat~Name", "12_1_11=1,2"} + head.mid(3) << 8;
    QTest::newRow("no integer before _") << head + L{"9x_1=a"} << 8;
    QTest::newRow("setting with _") << head + L{"HLPWND_KX=160", "HLPWND_KY=120"} << 8;
    QTest::newRow("below the built-in kinds") << head + L{"5_1=a"} << 8;
    QTest::newRow("leading underscores") << head + L{"__20_1=a"} << 20;
    QTest::newRow("largest wins") << head + L{"100_3=a", "12_1=b", "40_2=c"} << 100;
    QTest::newRow("line without a name") << head + L{"30_1"} << 8;
    QTest::newRow("_ only in the value") << head + L{"A=30_1"} << 8;
    // Only 9..100 are the player's puzzles: a stray huge number must not make every
    // catalogue loop run to it.
    QTest::newRow("above the puzzle numbers") << head + L{"101_1=a", "101_1_11=11,12"} << 8;
    QTest::newRow("huge number") << head + L{"99999999_1=a", "12_2=b", "2147483647_3=c"} << 12;
  }
  void highestGameNumber() {
    QFETCH(QByteArrayList, lines);
    QFETCH(int, highest);
    Load(Vec(lines));
    QCOMPARE(Session().HighestGameNumber, highest);
  }

  // A start-up integer holding text stops loading with the conversion error; flags
  // holding text just read as false. Either way the file is not touched.
  void badSetting_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");
    QTest::newRow("word") << QByteArray("FISHSIZE=abc") << "'abc' is not a valid integer value";
    QTest::newRow("unit after the number")
        << QByteArray("HLPWND_KY= 12px") << "'12px' is not a valid integer value";
    QTest::newRow("flag with a word") << QByteArray("GROUPINGMENU=yes") << "";
    QTest::newRow("C-style hexadecimal")
        << QByteArray("BTNWIDTH=0x10") << "'0x10' is not a valid integer value";
    // The window's settings and the last game are read before the window exists.
    QTest::newRow("window position") << QByteArray("WINPOS=centre")
                                     << "'centre' is not a valid integer value";
    QTest::newRow("left") << QByteArray("LEFT=12px") << "'12px' is not a valid integer value";
    QTest::newRow("top") << QByteArray("TOP=1.5") << "'1.5' is not a valid integer value";
    QTest::newRow("step") << QByteArray("DELTAMOVE=fast") << "'fast' is not a valid integer value";
    QTest::newRow("delay") << QByteArray("SMOOTH=--3") << "'--3' is not a valid integer value";
    QTest::newRow("last puzzle") << QByteArray("LASTPUZZLE=nine") << "'nine' is not a valid integer value";
    QTest::newRow("last level") << QByteArray("LASTLEVEL=0x1") << "'0x1' is not a valid integer value";
  }
  void badSetting() {
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    WriteDataFile("Kelvo.dat", {MarkerLine(), "BORDERSIZE=4", line.toStdString()});
    const std::string before = ReadBytes("Kelvo.dat");
    QCOMPARE(OpenStore({}, TStoreAccess::Exclusive), TOpenResult::Opened);
    try {
      LoadConfiguration();
      QVERIFY2(error.isEmpty(), "no conversion error");
      QVERIFY(!Session().Config.GroupingMenu);
    } catch (const EConvertError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    Session().Store.reset();
    QCOMPARE(ReadBytes("Kelvo.dat"), before);
  }

  // The start-up as the game runs it: the conversion text on standard error, status 2,
  // no store left behind, and the file as it was.
  void damagedNumberEndsTheStartUp() {
    WriteDataFile("Kelvo.dat", {MarkerLine(), "FISHSIZE=40", "LASTPUZZLE=1", "LASTLEVEL=two"});
    const std::string before = ReadBytes("Kelvo.dat");
    std::ostringstream err;
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    int status = 0;
    const bool opened = OpenConfiguredStore({}, status, TStoreAccess::Exclusive);
    std::cerr.rdbuf(saved);
    QVERIFY(!opened);
    QCOMPARE(status, 2);
    QCOMPARE(QString::fromStdString(err.str()), QString("'two' is not a valid integer value\n"));
    QVERIFY(!Session().Store);
    QCOMPARE(ReadBytes("Kelvo.dat"), before);
  }

  // Sizes, delays, steps and counts are kept within their ranges whatever the file
  // holds, so that no arithmetic on them overflows and the window stays usable.
  // Choices are kept as they are: the window and the catalogue deal with them.
  void numbersAreBounded_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");  // empty: the key is missing
    QTest::addColumn<int>("read");
    QTest::newRow("cell size, largest") << QByteArray("FISHSIZE") << QByteArray("2147483647") << 80;
    QTest::newRow("cell size, smallest") << QByteArray("FISHSIZE") << QByteArray("-2147483647") << 34;
    QTest::newRow("cell size of a 16.8 GB window") << QByteArray("FISHSIZE") << QByteArray("100000000") << 80;
    QTest::newRow("cell size -1") << QByteArray("FISHSIZE") << QByteArray("-1") << 34;
    QTest::newRow("cell size missing") << QByteArray("FISHSIZE") << QByteArray() << 34;
    QTest::newRow("border, largest") << QByteArray("BORDERSIZE") << QByteArray("2147483647") << 40;
    QTest::newRow("border, smallest") << QByteArray("BORDERSIZE") << QByteArray("-2147483647") << 0;
    QTest::newRow("delay that freezes the game") << QByteArray("SMOOTH") << QByteArray("100000") << 30;
    QTest::newRow("no delay") << QByteArray("SMOOTH") << QByteArray("0") << 1;
    QTest::newRow("step 0") << QByteArray("DELTAMOVE") << QByteArray("0") << 1;
    QTest::newRow("step too long") << QByteArray("DELTAMOVE") << QByteArray("11") << 10;
    QTest::newRow("left of the screen") << QByteArray("LEFT") << QByteArray("-2147483648") << 0;
    QTest::newRow("far below") << QByteArray("TOP") << QByteArray("99999") << 4320;
    QTest::newRow("hint count") << QByteArray("TURNHINTCOUNT") << QByteArray("-1") << 0;
    QTest::newRow("share over 100 %") << QByteArray("RNDPERCENT") << QByteArray("250") << 100;
    QTest::newRow("negative strictness") << QByteArray("RNDCOEFICIENT") << QByteArray("-3") << 0;
    QTest::newRow("button panel") << QByteArray("BPHEIGHT") << QByteArray("-100") << 24;
    QTest::newRow("button panel missing") << QByteArray("BPHEIGHT") << QByteArray() << 24;
    QTest::newRow("two-line message") << QByteArray("DUALMSGSTRGHGT") << QByteArray("-1000") << 12;
    QTest::newRow("button width") << QByteArray("BTNWIDTH") << QByteArray("$FFFFFFFF") << 40;
    QTest::newRow("button height") << QByteArray("BTNHEIGHT") << QByteArray("1000") << 80;
    QTest::newRow("button gap") << QByteArray("BTNLEFT") << QByteArray("-8") << 0;
    QTest::newRow("help width") << QByteArray("HLPWNDWDTH") << QByteArray("2147483647") << 1920;
    QTest::newRow("help height") << QByteArray("HLPWNDHGHT") << QByteArray("1") << 240;
    QTest::newRow("help extra width") << QByteArray("HLPWND_KX") << QByteArray("-1") << 0;
    QTest::newRow("help extra height") << QByteArray("HLPWND_KY") << QByteArray("100000") << 480;
    QTest::newRow("window position is a choice") << QByteArray("WINPOS") << QByteArray("7") << 7;
    QTest::newRow("last puzzle is a choice")
        << QByteArray("LASTPUZZLE") << QByteArray("99999999") << 99999999;
    // Numbers beyond 32 bits are numbers all the same: kept within range like the others.
    QTest::newRow("left beyond 64 bits") << QByteArray("LEFT") << QByteArray("99999999999999999999") << 7680;
    QTest::newRow("button width beyond 32 bits")
        << QByteArray("BTNWIDTH") << QByteArray("99999999999") << 300;
    QTest::newRow("cell size far below") << QByteArray("FISHSIZE") << QByteArray("-99999999999") << 34;
    QTest::newRow("hex beyond 32 bits") << QByteArray("BPHEIGHT") << QByteArray("$1FFFFFFFF") << 160;
    QTest::newRow("a thousand digits") << QByteArray("SMOOTH") << QByteArray(1000, '9') << 30;
    QTest::newRow("a choice beyond 32 bits")
        << QByteArray("LASTPUZZLE") << QByteArray("-99999999999") << -2147483647 - 1;
  }
  void numbersAreBounded() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    QFETCH(int, read);
    std::vector<std::string> lines{MarkerLine()};
    if (!stored.isEmpty()) lines.push_back(key.toStdString() + "=" + stored.toStdString());
    Load(lines);
    for (const auto& k : AllIntKeys())
      if (key == k.key) QCOMPARE(Session().Config.*k.field, read);
  }

  // No amount is read past its range: every integer of the start-up, set to either
  // extreme, lands on an end of its range, except the three choices.
  void everyAmountHasARange() {
    for (const char* extreme : {"2147483647", "-2147483648", "99999999999999999999", "-$FFFFFFFFFFFF"}) {
      std::vector<std::string> lines{MarkerLine()};
      for (const auto& k : AllIntKeys()) lines.push_back(std::string(k.key) + "=" + extreme);
      Load(lines);
      for (const auto& k : AllIntKeys()) {
        const TSettingRange* range = SettingRange(k.key);
        const bool choice = k.key == std::string_view("WINPOS") || k.key == std::string_view("LASTPUZZLE") ||
                            k.key == std::string_view("LASTLEVEL");
        QVERIFY2(choice == !range, k.key);
        if (range)
          QVERIFY2(Session().Config.*k.field == (extreme[0] == '-' ? range->Low : range->High), k.key);
      }
    }
  }

  // After the start-up has checked every number: the re-read after the options dialog
  // reads all eight settings or none, and the options dialog's own reads take a
  // damaged number as a missing one.
  void laterReadsOfADamagedNumber() {
    Load({MarkerLine(), "LEFT=100", "SMOOTH=8", "DELTAMOVE=4"});
    Session().Store->WriteString("LEFT", "5");
    Session().Store->WriteString("SMOOTH", "slow");
    QVERIFY_THROWS_EXCEPTION(EConvertError, ReadWindowSettingsFromStore());
    QCOMPARE(Session().Config.Left, 100);
    QCOMPARE(Session().Config.Smooth, 8);
    QCOMPARE(ReadSetting("SMOOTH", TDamagedNumber::ReadAsMissing), 1);
    QCOMPARE(ReadSetting("DELTAMOVE", TDamagedNumber::ReadAsMissing), 4);
    QCOMPARE(ReadSetting("LEFT", TDamagedNumber::ReadAsMissing), 5);
  }
};

QTEST_GUILESS_MAIN(ConfigurationTest)
#include "configuration_test.moc"
