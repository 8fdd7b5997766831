// torvane-data run as a real process: decoding, verifying, reading and changing keys,
// and refusing bad input with a clear message and a non-zero status.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "../store/write_trace.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/scrambler.h"

namespace {

struct Result {
  int status = -1;
  QByteArray out, err;
};

Result Tool(const QStringList& args) {
  QProcess p;
  p.start(TORVANE_DATA_TOOL, args);
  Result r;
  if (!p.waitForStarted() || !p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.status = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray Marker() {
  return QByteArray(StoreMarker) + "=" + StoreMarker;
}

// The lines of the plain source as the tool puts them into a data file.
QByteArrayList SourceLines() {
  QByteArrayList lines{Marker()};
  for (const auto& line : Read(TORVANE_SOURCE_DIR "/data/kelvo.txt").split('\n')) {
    QByteArray l = line;
    if (l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty() && !l.startsWith('#')) lines << l;
  }
  return lines;
}

std::string Local(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

mode_t ModeOf(const QString& path) {
  struct stat st {};
  ::stat(Local(path).c_str(), &st);
  return st.st_mode & 07777;
}

QByteArrayList OutputLines(const QByteArray& out) {
  QByteArrayList lines = out.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Every key of the catalogue that the data file carries: settings, preferences,
// identity and files, and the user-interface texts.
QByteArrayList CatalogueKeys() {
  QByteArrayList keys = {"FISHSIZE",       "BORDERSIZE", "RNDPERCENT", "RNDCOEFICIENT", "GROUPINGMENU",
                         "TURNHINTCOUNT",  "BPHEIGHT",   "BTNLEFT",    "BTNHEIGHT",     "BTNWIDTH",
                         "DUALMSGSTRGHGT", "HLPWNDWDTH", "HLPWNDHGHT", "HLPWND_KX",     "HLPWND_KY",
                         "LASTGAME",       "LASTPUZZLE", "LASTLEVEL",  "JIG",           "JIGNAME",
                         "JIGGRID",        "WINPOS",     "LEFT",       "TOP",           "DELTAMOVE",
                         "SMOOTH",         "SOUNDS",     "MUSICS",     "HINTENABLED",   "PRODUCT",
                         "BUILDER",        "AUTHOR",     "VERNUM",     "VERDATE",       "HOMEPAGE",
                         "AHOMEPAGE",      "WEBPAGE",    "AWEBPAGE",   "EMAIL",         "AEMAIL",
                         "DOWNLOADPAGE",   "HELPFILE",   "ICON"};
  for (auto key : TextKeys()) keys << QByteArray(key.data(), static_cast<qsizetype>(key.size()));
  return keys;
}

}  // namespace

class DataToolTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  QString file;  // a fresh data file encoded from the game's plain source

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    file = dir->filePath("Kelvo.dat");
    const Result r = Tool({"encode", TORVANE_SOURCE_DIR "/data/kelvo.txt", file});
    QVERIFY2(r.status == 0, r.err.constData());
  }

  void cleanup() { dir.reset(); }

  void versionAndHelp() {
    const Result version = Tool({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QByteArray("torvane-data " TORVANE_VERSION "\n"));
    const Result help = Tool({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("usage: torvane-data decode FILE"));
    QVERIFY(help.out.contains("--version"));
  }

  void decodePrintsEveryKey_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("encoded here") << QString();
    QTest::newRow("game folder") << QString(TORVANE_GAME_DIR "/Kelvo.dat");
  }
  void decodePrintsEveryKey() {
    QFETCH(QString, path);
    if (path.isEmpty()) path = file;
    if (!QFileInfo::exists(path)) QSKIP("the game folder has not been assembled");
    const Result r = Tool({"decode", path});
    QCOMPARE(r.status, 0);
    const QByteArrayList lines = OutputLines(r.out);
    QCOMPARE(lines, SourceLines());
    for (const auto& key : CatalogueKeys()) {
      bool found = false;
      for (const auto& line : lines) found = found || line.startsWith(key + "=");
      QVERIFY2(found, key.constData());
    }
  }

  // The marker line comes first, so changing any body character that codes its text,
  // the very first one included, must make verification fail. (Its line break is left
  // out: a changed break may turn into another break, which reads the same.)
  void verify() {
    const QByteArray good = Read(file);
    Result r = Tool({"verify", file});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.contains("valid"));
    QCOMPARE(Read(file), good);

    const int markerBody = 4 * static_cast<int>(Marker().size());
    QList<int> positions{0};
    for (int i = 0; i < 8; ++i) positions << QRandomGenerator::global()->bounded(1, markerBody);
    for (int i : positions) {
      QByteArray bad = good;
      const int at = i + 2 * (i / 80);  // past the CR LF of the full lines before it
      bad[at] = static_cast<char>(bad[at] ^ 1);
      Write(file, bad);
      r = Tool({"verify", file});
      QVERIFY2(r.status != 0, qPrintable(QString("body character %1 changed").arg(i)));
      QVERIFY(r.out.contains("not a Torvane data file"));
    }
  }

  // Files the tool cannot work on: a clear message, a non-zero status, nothing written.
  void refusesFile_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("foreign");
    for (bool foreign : {false, true}) {
      const char* kind = foreign ? "foreign" : "missing";
      QTest::addRow("decode %s", kind) << QStringList{"decode", "FILE"} << foreign;
      QTest::addRow("verify %s", kind) << QStringList{"verify", "FILE"} << foreign;
      QTest::addRow("get %s", kind) << QStringList{"get", "FILE", "PRODUCT"} << foreign;
      QTest::addRow("set %s", kind) << QStringList{"set", "FILE", "PRODUCT", "x"} << foreign;
    }
  }
  void refusesFile() {
    QFETCH(QStringList, args);
    QFETCH(bool, foreign);
    const QString target = dir->filePath("other.dat");
    const QByteArray plain = Read(TORVANE_SOURCE_DIR "/data/kelvo.txt");
    if (foreign) Write(target, plain);
    args.replaceInStrings("FILE", target);
    const Result r = Tool(args);
    QVERIFY(r.status > 0);
    const QByteArray said = r.out + r.err;
    QVERIFY2(said.contains(foreign ? "not a Torvane data file" : "no such file"), said.constData());
    QVERIFY2(said.contains(QFile::encodeName(target)), said.constData());
    if (foreign)
      QCOMPARE(Read(target), plain);
    else
      QVERIFY(!QFileInfo::exists(target));
  }

  void badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("nothing") << QStringList{} << QByteArray("usage:");
    QTest::newRow("unknown command") << QStringList{"show", "FILE"} << QByteArray("usage:");
    QTest::newRow("decode without file") << QStringList{"decode"} << QByteArray("usage:");
    QTest::newRow("decode two files") << QStringList{"decode", "FILE", "FILE"} << QByteArray("usage:");
    QTest::newRow("verify without file") << QStringList{"verify"} << QByteArray("usage:");
    QTest::newRow("get without key") << QStringList{"get", "FILE"} << QByteArray("usage:");
    QTest::newRow("set without value") << QStringList{"set", "FILE", "KEY"} << QByteArray("usage:");
    QTest::newRow("encode without text") << QStringList{"encode", "FILE"} << QByteArray("usage:");
    QTest::newRow("set a key with =") << QStringList{"set", "FILE", "A=B", "v"} << QByteArray("'='");
    QTest::newRow("set an empty key") << QStringList{"set", "FILE", "", "v"} << QByteArray("non-empty");
    QTest::newRow("set a line break") << QStringList{"set", "FILE", "A", "1\n2"} << QByteArray("line break");
    QTest::newRow("set the marker") << QStringList{"set", "FILE", QString(StoreMarker).toLower(), "x"}
                                    << QByteArray("marker");
  }
  void badArguments() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const QByteArray before = Read(file);
    args.replaceInStrings("FILE", file);
    const Result r = Tool(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(message), r.err.constData());
    QCOMPARE(Read(file), before);
  }

  void setAndGet() {
    auto get = [&](const QString& key) { return Tool({"get", file, key}); };
    auto decoded = [&] { return OutputLines(Tool({"decode", file}).out); };
    const QByteArrayList original = decoded();

    QCOMPARE(Tool({"set", file, "NEWKEY", "hello world"}).status, 0);
    Result r = get("newkey");
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QByteArray("hello world\n"));
    QCOMPARE(decoded().last(), QByteArray("NEWKEY=hello world"));

    // A change keeps the entry in its place; the game reads the value trimmed.
    QCOMPARE(Tool({"set", file, "fishsize", "  44  "}).status, 0);
    QCOMPARE(get("FISHSIZE").out, QByteArray("44\n"));
    const int at = static_cast<int>(original.indexOf("FISHSIZE=40"));
    QVERIFY(at > 0);
    QCOMPARE(decoded().at(at), QByteArray("fishsize=  44  "));

    // Setting the value it already has leaves the file alone.
    struct stat before {
    }, after{};
    ::stat(QFile::encodeName(file).constData(), &before);
    QCOMPARE(Tool({"set", file, "NEWKEY", "hello world"}).status, 0);
    ::stat(QFile::encodeName(file).constData(), &after);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // An empty value removes the key, and removing a missing key adds nothing.
    QCOMPARE(Tool({"set", file, "FISHSIZE", ""}).status, 0);
    r = get("FISHSIZE");
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains("no key FISHSIZE"));
    QCOMPARE(Tool({"set", file, "NOSUCHKEY", ""}).status, 0);
    const QByteArrayList now = decoded();
    QCOMPARE(now.size(), original.size());  // one added, one removed
    for (const auto& line : now)
      QVERIFY2(!line.startsWith("NOSUCHKEY") && !line.startsWith("fishsize"), line);

    QCOMPARE(Tool({"verify", file}).status, 0);
    TEncriptor store(QFile::encodeName(file).toStdString(), true);
    QCOMPARE(store.ReadString("NEWKEY"), std::string("hello world"));
  }

  // Whatever a data file holds comes back from decode and encode line for line, also
  // lines that look like the plain form's comments, blank lines and escapes; the data
  // file written again is the same file.
  void decodeEncodeGivesBackEveryLine() {
    const std::vector<std::string> lines = {Marker().toStdString(),
                                            "# not a comment=1",
                                            "#",
                                            "",
                                            "\\",
                                            "\\#x",
                                            "\\\\y",
                                            " #indented",
                                            "A=1",
                                            "NOEQUALS",
                                            "",
                                            "\xE9=\xFF\x01",
                                            "#12_1=Cat~Name"};
    const std::string bytes = DataCodec::Encode(DataCodec::JoinLines(lines));
    Write(file, QByteArray::fromStdString(bytes));
    const Result decoded = Tool({"decode", file});
    QCOMPARE(decoded.status, 0);
    const QString text = dir->filePath("plain.txt"), again = dir->filePath("again.dat");
    Write(text, decoded.out);
    const Result encoded = Tool({"encode", text, again});
    QVERIFY2(encoded.status == 0, encoded.err.constData());
    QCOMPARE(Read(again), QByteArray::fromStdString(bytes));
    QCOMPARE(TEncriptor(Local(again), true).Lines(), lines);
  }

  // Keys are found as the game finds them: ASCII letters in either case, every other byte
  // only as itself, whether or not it is UTF-8.
  void namesCompareAsBytes() {
    const QString base = dir->filePath("base.txt"), extra = dir->filePath("extra.txt");
    Write(base, "\xE9=acute\n\xC3\x84PFEL=1\nsize=10\n");
    Write(extra, "\xE8=grave\n\xC3\xA4PFEL=2\nSIZE=20\n");
    QCOMPARE(Tool({"encode", base, extra, file}).status, 0);
    QCOMPARE(OutputLines(Tool({"decode", file}).out),
             (QByteArrayList{Marker(), "\xE9=acute", "\xC3\x84PFEL=1", "SIZE=20", "\xE8=grave",
                             "\xC3\xA4PFEL=2"}));
    // Arguments pass through the shell as raw bytes; Qt would make them UTF-8 first.
    QProcess shell;
    shell.start("sh", {"-c", "\"$0\" get \"$1\" \"$(printf '\\350')\"", TORVANE_DATA_TOOL, file});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.readAllStandardOutput(), QByteArray("grave\n"));
  }

  // encode and set write the way the game's store does: through a link to its target,
  // keeping the file's permissions, refusing a read-only file; a new file gets the
  // permissions any new file gets.
  void writesAsTheStore() {
    QVERIFY(QDir(dir->path()).mkdir("real"));
    const QString real = dir->filePath("real/Kelvo.dat"), link = dir->filePath("link.dat");
    QVERIFY(QFile::rename(file, real));
    QVERIFY(::chmod(Local(real).c_str(), 0640) == 0);
    QVERIFY(QFile::link("real/Kelvo.dat", link));
    const QString text = dir->filePath("plain.txt");
    Write(text, "A=1\n");
    for (const QStringList& args : {QStringList{"encode", text, link}, QStringList{"set", link, "B", "2"}}) {
      const Result r = Tool(args);
      QVERIFY2(r.status == 0, r.err.constData());
      QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(args.join(' ')));
      QCOMPARE(ModeOf(real), mode_t{0640});
    }
    QCOMPARE(OutputLines(Tool({"decode", real}).out), (QByteArrayList{Marker(), "A=1", "B=2"}));

    QVERIFY(::chmod(Local(real).c_str(), 0444) == 0);
    const QByteArray locked = Read(real);
    for (const QStringList& args : {QStringList{"encode", text, link}, QStringList{"set", link, "B", "3"}}) {
      const Result r = Tool(args);
      QCOMPARE(r.status, 1);
      QVERIFY2(r.err.contains("Cannot write data file"), r.err.constData());
      QCOMPARE(Read(real), locked);
    }

    const mode_t old = ::umask(027);
    const Result r = Tool({"encode", text, dir->filePath("new.dat")});
    ::umask(old);
    QCOMPARE(r.status, 0);
    QCOMPARE(ModeOf(dir->filePath("new.dat")), mode_t{0640});
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).filter("torvane-"), QStringList{});
  }

  // A data file a game is running on is not changed behind its back: the game would
  // write its own copy back at its next flush. Reading it is fine.
  void refusesFileInUse() {
    TDataFileLock game(Local(file));
    QVERIFY(game.Held());
    const QByteArray before = Read(file);
    const QString text = dir->filePath("plain.txt");
    Write(text, "A=1\n");
    for (const QStringList& args : {QStringList{"encode", text, file}, QStringList{"set", file, "B", "2"}}) {
      const Result r = Tool(args);
      QCOMPARE(r.status, 1);
      QVERIFY2(r.err.contains("in use by another Torvane game"), r.err.constData());
      QCOMPARE(Read(file), before);
    }
    QCOMPARE(Tool({"get", file, "PRODUCT"}).status, 0);
    QCOMPARE(Tool({"decode", file}).status, 0);
    QCOMPARE(Tool({"verify", file}).status, 0);
  }

  // Both writing commands sync the new file before the rename and the folder after it.
  void writesReachTheDisk() {
    if (!trace::Available()) QSKIP("strace is not installed");
    QString problem = trace::CheckSyncedWrites(TORVANE_DATA_TOOL, {"set", file, "B", "2"}, file);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = trace::CheckSyncedWrites(TORVANE_DATA_TOOL,
                                       {"encode", TORVANE_SOURCE_DIR "/data/kelvo.txt", file}, file);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  // The game refuses data files over its limit, so the tool does not make one.
  void refusesDataFileTooBigForTheGame() {
    const QString text = dir->filePath("big.txt");
    Write(text, "BIG=" + QByteArray(MaxDataFileSize / 4, 'x') + "\n");
    const QByteArray before = Read(file);
    const Result r = Tool({"encode", text, file});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("64 MB"), r.err.constData());
    QCOMPARE(Read(file), before);
  }

  // Later texts override the keys of earlier ones (the picture family's data file is
  // built that way); comments and blank lines stay out.
  void encodeLayers() {
    const QString base = dir->filePath("base.txt"), extra = dir->filePath("extra.txt");
    const QString out = dir->filePath("layers.dat");
    Write(base, "A=1\r\nB=2\r\n# note\r\n\r\nC=3\r\n");
    Write(extra, "b=20\n# more\n\nD=4\n");
    QCOMPARE(Tool({"encode", base, extra, out}).status, 0);
    QCOMPARE(OutputLines(Tool({"decode", out}).out), (QByteArrayList{Marker(), "A=1", "b=20", "C=3", "D=4"}));

    // A source that carries the marker already gets no second one.
    Write(base, "A=1\n" + Marker() + "\n");
    QCOMPARE(Tool({"encode", base, out}).status, 0);
    QCOMPARE(OutputLines(Tool({"decode", out}).out), (QByteArrayList{"A=1", Marker()}));

    Result r = Tool({"encode", dir->filePath("missing.txt"), out});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains("cannot read"));
    r = Tool({"encode", base, dir->filePath("nowhere/x.dat")});
    QCOMPARE(r.status, 1);
    QVERIFY(!r.err.isEmpty());
    QVERIFY(!QFileInfo::exists(dir->filePath("nowhere")));
  }
};

QTEST_GUILESS_MAIN(DataToolTest)
#include "datatool_test.moc"
