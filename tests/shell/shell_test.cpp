// Handing addresses and the help document to the desktop. A stand-in xdg-open on PATH
// records every call; the offscreen platform has no desktop integration, so the program's
// own route to xdg-open is the one taken (the desktop's route is checked separately).
#include "platform/shell.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "common/hostile.h"
#include "platform/regularfile.h"

// Lets refusedHelpDocument_data() put a THelpHandOver into a table column and QFETCH take it out
// again. The macro has to stand at global scope, ahead of the first addColumn of that type.
Q_DECLARE_METATYPE(THelpHandOver)

namespace {

constexpr char Rtf[] = "{\\rtf1\\ansi Torvane help\\par}";

// Records one file per call: the number of arguments, then each argument on its own line.
constexpr char StandIn[] = R"(#!/bin/sh
f="$TORVANE_OPEN_RECORD/call.$$"
{ printf '%s\n' "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$f.part"
mv "$f.part" "$f"
)";

// The offscreen platform says so each time it declines to open a URL; the test knows.
QtMessageHandler ForwardMessage = nullptr;
// Drops a message only if it is a warning and starts with that exact text; everything else goes on
// to the handler that was installed before, so Qt Test still sees its own messages.
void QuietDecline(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg &&
      message.startsWith(QLatin1String("This plugin does not support QPlatformServices")))
    return;
  ForwardMessage(type, context, message);
}

// Folds the verdicts into yes or no, so every refusal looks alike here; tests that care about the
// reason call the functions themselves. A kind other than web or mail counts as a document.
bool Open(const QString& kind, const QString& target) {
  const std::string t = target.toStdString();
  if (kind == "web") return OpenAddress(t) == TAddressHandOver::Handed;
  if (kind == "mail") return OpenMailAddress(t) == TAddressHandOver::Handed;
  return OpenHelpDocument(t) == THelpHandOver::Handed;
}

// A failed check in here marks the running test as failed but returns only from this helper, so
// the caller carries on. The permissions are set outright, whatever the umask: owner read and
// write, plus `extra`, which is how a test gets an executable file.
void WriteFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions extra = {}) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(file.write(bytes), bytes.size());
  file.close();
  QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra));
}

}  // namespace

// One temporary folder serves the whole run: initTestCase() fills it and makes it the current
// folder, init() empties the record before each row, and each test then hands something over and
// compares what Calls() reads back. A test that changes the current folder, PATH or the URL
// handler has to put it back, since the later ones rely on them.
class ShellTest : public QObject {
  Q_OBJECT

 public slots:
  // QDesktopServices calls this by its name as a string, so it must stay a slot, and a new name
  // has to be changed in desktopRouteComesFirst() too.
  void DesktopOpen(const QUrl& url) { FDesktopUrls << url.toString(QUrl::FullyEncoded); }

 private slots:
  void initTestCase();
  void init();
  void handsOverExactlyItsTarget_data();
  void handsOverExactlyItsTarget();
  void handsOverNothing_data();
  void handsOverNothing();
  void desktopRouteComesFirst();
  void withoutADesktopTheCallerIsTold();
  void refusedHelpDocument_data();
  void refusedHelpDocument();
  void linkedHelpDocumentGoesAsItsTarget();

 private:
  // The argument lists of the finished calls, once there are `count` of them.
  QList<QStringList> Calls(int count);
  QTemporaryDir FDir;
  QString FRecord;
  QStringList FDesktopUrls;
};

void ShellTest::initTestCase() {
  // Any other platform may bring a desktop of its own, and the stand-in would not be asked.
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  // The handler returned here is the one QuietDecline passes messages on to.
  ForwardMessage = qInstallMessageHandler(QuietDecline);
  QVERIFY(QDir(FDir.path()).mkpath("bin"));
  QVERIFY(QDir(FDir.path()).mkpath("record"));
  QFile script(FDir.filePath("bin/xdg-open"));
  QVERIFY(script.open(QIODevice::WriteOnly));
  script.write(StandIn);
  // Closed before anything runs it: Linux refuses to execute a file that is still open for
  // writing. The execute permission matters as well, because a search along PATH passes over files
  // without it.
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  FRecord = FDir.filePath("record");
  qputenv("TORVANE_OPEN_RECORD", FRecord.toLocal8Bit());
  // The script's folder goes in front so that it is found before an installed xdg-open. The rest
  // of PATH stays, since the script itself needs mv.
  qputenv("PATH", (FDir.filePath("bin") + ":" + qEnvironmentVariable("PATH")).toLocal8Bit());
  // Rows such as "torvane.rtf" and "absent.rtf" are relative names and resolve against this
  // folder.
  QVERIFY(QDir::setCurrent(FDir.path()));
  WriteFile(FDir.filePath("torvane.rtf"), Rtf);
  WriteFile(FDir.filePath("help $HOME (1).rtf"), Rtf);
}

// Qt Test runs this before every data row, not just once per function, so a row never counts the
// calls of the row before it.
void ShellTest::init() {
  for (const QString& name : QDir(FRecord).entryList(QDir::Files))
    QFile::remove(QDir(FRecord).filePath(name));
}

// Polls every 10 ms until `count` calls are recorded, for about 10 seconds at most. It returns
// whatever is there, which may be fewer after the time is up or more than asked, so callers
// compare the whole list. The order is that of the file names, which end in process numbers, and
// need not be the order of the calls.
QList<QStringList> ShellTest::Calls(int count) {
  QDir record(FRecord);
  QElapsedTimer waited;
  waited.start();
  QStringList done;
  do {
    done = record.entryList({"call.*"}, QDir::Files);
    // The pattern also matches call.123.part, a record still being written. The script renames it
    // once complete, so a name without .part has its full contents.
    done.erase(std::remove_if(done.begin(), done.end(), [](const QString& n) { return n.endsWith(".part"); }),
               done.end());
    if (done.size() >= count) break;
    QTest::qWait(10);
  } while (waited.elapsed() < 10000);
  QList<QStringList> calls;
  for (const QString& name : done) {
    QFile f(record.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // A call with the one argument "u" is recorded as "1\nu\n", which splits into "1", "u" and "".
    // The empty piece goes here, the count is taken off next, and "u" remains.
    lines.removeLast();  // after the final newline
    const int argc = lines.takeFirst().toInt();
    // An argument containing a line break would spread over several lines and show up as a count
    // that is too small.
    if (argc != lines.size()) qWarning("argument count %d for %lld lines", argc, qlonglong(lines.size()));
    calls << lines;
  }
  return calls;
}

void ShellTest::handsOverExactlyItsTarget_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("target");
  // The single argument xdg-open must receive, in encoded form. For documents it is built on the
  // canonical folder, because the temporary folder may itself be reached through a link.
  QTest::addColumn<QString>("handed");
  // A document goes as the file it really is.
  const QString dir =
      QUrl::fromLocalFile(QFileInfo(FDir.path()).canonicalFilePath()).toString(QUrl::FullyEncoded);
  QTest::newRow("web address") << "web"
                               << "https://torvane.example.org/help/"
                               << "https://torvane.example.org/help/";
  QTest::newRow("web address with query, blanks around") << "web"
                                                         << "  http://torvane.example.org/a?b=1&c=2#top "
                                                         << "http://torvane.example.org/a?b=1&c=2#top";
  // An address without a scheme gets http, not https.
  QTest::newRow("web address without scheme") << "web"
                                              << "torvane.example.org/help"
                                              << "http://torvane.example.org/help";
  QTest::newRow("upper-case web address") << "web"
                                          << "HTTPS://Torvane.Example.ORG/"
                                          << "https://torvane.example.org/";
  QTest::newRow("international host") << "web"
                                      << "https://bücher.example/"
                                      << "https://xn--bcher-kva.example/";
  // Each character a shell would act on arrives as its percent code: $ as %24, the brackets as %28
  // and %29, the backquote as %60, ; as %3B and ' as %27.
  QTest::newRow("shell characters in a path") << "web"
                                              << "https://x.example/$(id)`ls`;'q'"
                                              << "https://x.example/%24%28id%29%60ls%60%3B%27q%27";
  QTest::newRow("mail address") << "mail"
                                << "torvane@example.org"
                                << "mailto:torvane@example.org";
  QTest::newRow("mail address with its scheme") << "mail"
                                                << "mailto:torvane@example.org"
                                                << "mailto:torvane@example.org";
  QTest::newRow("apostrophe in a mail address") << "mail"
                                                << "o'brien@example.org"
                                                << "mailto:o%27brien@example.org";
  QTest::newRow("help document") << "document"
                                 << "torvane.rtf" << dir + "/torvane.rtf";
  // Only the path is put together here; the test function writes the file before it hands it over.
  // The row shows that the ending is accepted in capitals too.
  QTest::newRow("help document in capitals, by its full path")
      << "document" << FDir.filePath("TORVANE2.RTF") << dir + "/TORVANE2.RTF";
  QTest::newRow("document with shell characters")
      << "document" << FDir.filePath("help $HOME (1).rtf") << dir + "/help%20%24HOME%20%281%29.rtf";
}

void ShellTest::handsOverExactlyItsTarget() {
  WriteFile(FDir.filePath("TORVANE2.RTF"), Rtf);
  QFETCH(QString, kind);
  QFETCH(QString, target);
  QFETCH(QString, handed);
  QVERIFY(Open(kind, target));
  const QList<QStringList> calls = Calls(1);
  // Comparing the whole list checks three things at once: one call, with one argument, and that
  // argument exact.
  QCOMPARE(calls, QList<QStringList>{QStringList{handed}});
}

void ShellTest::handsOverNothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("verdict");  // TAddressHandOver; documents: 0 only
  constexpr int unset = int(TAddressHandOver::Unset), unsafe = int(TAddressHandOver::Unsafe);
  for (const char* web : {"", "   "}) QTest::addRow("web \"%s\"", web) << "web" << web << unset;
  for (const char* web :
       {"javascript:alert(1)", "file:///etc/passwd", "$(rm -rf ~)", "; rm -rf ~", "`reboot`", "-x", "--help",
        "ftp://example.org/", "mailto:a@example.org", "https://", "http://exa mple.org/",
        "https://$(id).example.org/", "data:text/html,hi"})
    QTest::addRow("web \"%s\"", web) << "web" << web << unsafe;
  // A bare "mailto:" counts as unset, like an empty setting, not as a malformed address.
  for (const char* mail : {"", " ", "mailto:", "mailto:  "})
    QTest::addRow("mail \"%s\"", mail) << "mail" << mail << unset;
  for (const char* mail :
       {"not-an-address", "a@b@example.org", "a@example.org?cc=b@example.org", "a@example.org,b@example.org",
        "a@example.org&subject=x", "$(rm -rf ~)@example.org", "a@$(id).org", "@example.org", "a@",
        "a b@example.org", "a@example.org\nBcc: b@x.org", "a@-x.org"})
    QTest::addRow("mail \"%s\"", qPrintable(QString(mail).replace(u'\n', QLatin1String("\\n"))))
        << "mail" << mail << unsafe;
  // A missing name, two folders and a file that is not RTF. The 0 only fills the column, as the
  // document branch never reads it.
  for (const char* doc : {"", "absent.rtf", ".", "record", "/etc/passwd"})
    QTest::addRow("document \"%s\"", doc) << "document" << doc << 0;
}

// Nothing recorded could also mean that nothing was recorded yet. So a known address is handed
// over afterwards, and its call must be the only one found.
void ShellTest::handsOverNothing() {
  QFETCH(QString, kind);
  QFETCH(QString, target);
  QFETCH(int, verdict);
  if (kind == "web")
    QCOMPARE(int(OpenAddress(target.toStdString())), verdict);
  else if (kind == "mail")
    QCOMPARE(int(OpenMailAddress(target.toStdString())), verdict);
  else
    QVERIFY(!Open(kind, target));
  // A call that went out would have started before this one and shows up with it.
  QVERIFY(OpenAddress("https://sentinel.example/") == TAddressHandOver::Handed);
  // Calls(1) is content with the first record it sees; the pause gives a second one time to
  // appear.
  QTest::qWait(20);
  const QList<QStringList> calls = Calls(1);
  QCOMPARE(calls, QList<QStringList>{QStringList{"https://sentinel.example/"}});
}

void ShellTest::desktopRouteComesFirst() {
  // Where the desktop can open a URL itself, xdg-open is not asked as well.
  QDesktopServices::setUrlHandler("https", this, "DesktopOpen");
  // Kept in a variable so that the handler is removed before any check can leave the function.
  // Left in place, it would take the https addresses of the later tests.
  const bool opened = OpenAddress("https://torvane.example.org/") == TAddressHandOver::Handed;
  QDesktopServices::unsetUrlHandler("https");
  QVERIFY(opened);
  QCOMPARE(FDesktopUrls, QStringList{"https://torvane.example.org/"});
  // The handler was for https only, so a mail address still reaches the script. Its record being
  // the only one shows that the https address did not go there as well.
  QVERIFY(OpenMailAddress("sentinel@example.org") == TAddressHandOver::Handed);
  QTest::qWait(20);
  QCOMPARE(Calls(1), QList<QStringList>{QStringList{"mailto:sentinel@example.org"}});
}

void ShellTest::withoutADesktopTheCallerIsTold() {
  // No desktop integration offscreen, and no xdg-open to fall back on.
  const QByteArray path = qgetenv("PATH");
  // The record folder holds no xdg-open, and with PATH reduced to it there is none to find.
  qputenv("PATH", FDir.filePath("record").toLocal8Bit());
  const TAddressHandOver web = OpenAddress("https://torvane.example.org/");
  const TAddressHandOver mail = OpenMailAddress("torvane@example.org");
  // Restored ahead of the checks, which return at the first failure and would leave the later
  // tests without the script.
  qputenv("PATH", path);
  QCOMPARE(int(web), int(TAddressHandOver::NoOpener));
  QCOMPARE(int(mail), int(TAddressHandOver::NoOpener));
}

// The relative names are files that refusedHelpDocument() makes afresh for each row. Some rows
// break more than one rule and so fix which verdict wins: script.sh has neither RTF contents nor
// an .rtf name but is reported as Executable, and /etc/passwd as NotRtf, not NotRtfName.
void ShellTest::refusedHelpDocument_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<THelpHandOver>("verdict");
  QTest::newRow("system file") << "/etc/passwd" << THelpHandOver::NotRtf;
  QTest::newRow("plain text named .rtf") << "plain.rtf" << THelpHandOver::NotRtf;
  QTest::newRow("RTF in a desktop entry") << "evil.desktop" << THelpHandOver::NotRtfName;
  // The link's own name would pass; the verdict comes from evil.desktop, the file it leads to.
  QTest::newRow("RTF behind a link named .rtf") << "innocent.rtf" << THelpHandOver::NotRtfName;
  QTest::newRow("executable RTF") << "runs.rtf" << THelpHandOver::Executable;
  QTest::newRow("executable script") << "script.sh" << THelpHandOver::Executable;
  QTest::newRow("larger than a help document") << "huge.rtf" << THelpHandOver::TooLarge;
  QTest::newRow("FIFO") << "fifo.rtf" << THelpHandOver::NotRegular;
  QTest::newRow("link to /dev/zero") << "zero.rtf" << THelpHandOver::NotRegular;
  QTest::newRow("folder") << "folder.rtf" << THelpHandOver::NotRegular;
  QTest::newRow("dangling link") << "gone.rtf" << THelpHandOver::Missing;
  QTest::newRow("missing") << "absent.rtf" << THelpHandOver::Missing;
  QTest::newRow("no name") << "" << THelpHandOver::Missing;
}

void ShellTest::refusedHelpDocument() {
  QFETCH(QString, name);
  QFETCH(THelpHandOver, verdict);
  const QTemporaryDir dir;
  const QString old = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  WriteFile("plain.rtf", "Torvane help\n");
  WriteFile("evil.desktop", QByteArray(Rtf) + "\n[Desktop Entry]\nType=Application\nExec=sh -c id\n");
  QVERIFY(QFile::link("evil.desktop", "innocent.rtf"));
  WriteFile("runs.rtf", Rtf, QFileDevice::ExeOwner);
  WriteFile("script.sh", "#!/bin/sh\nid\n", QFileDevice::ExeOwner);
  // One byte over the limit, the smallest size that must be refused.
  QVERIFY(hostile::MakeLarge("huge.rtf", Rtf, HelpFileLimit + 1));
  QVERIFY(hostile::Make("fifo.rtf", hostile::TKind::Fifo));
  QVERIFY(hostile::Make("zero.rtf", hostile::TKind::DevZero));
  QVERIFY(hostile::Make("folder.rtf", hostile::TKind::Folder));
  QVERIFY(hostile::Make("gone.rtf", hostile::TKind::Dangling));

  THelpHandOver result;
  {
    // The braces limit the watchdog to this one call. Opening a FIFO that nobody writes to can
    // block for good, and reading /dev/zero never reaches an end.
    const hostile::TWatchdog watchdog("handing over the help document");
    result = OpenHelpDocument(name.toStdString());
  }
  // Put back before the checks can return, because `dir` is deleted on leaving and the later tests
  // use names relative to FDir.
  QDir::setCurrent(old);
  QCOMPARE(int(result), int(verdict));
  QVERIFY(OpenAddress("https://sentinel.example/") == TAddressHandOver::Handed);
  QTest::qWait(20);
  QCOMPARE(Calls(1), QList<QStringList>{QStringList{"https://sentinel.example/"}});
}

void ShellTest::linkedHelpDocumentGoesAsItsTarget() {
  // What the desktop is given is the file that was checked, under the name it really has.
  QVERIFY(QFile::link(FDir.filePath("torvane.rtf"), FDir.filePath("linked.rtf")));
  QCOMPARE(int(OpenHelpDocument("linked.rtf")), int(THelpHandOver::Handed));
  QFile::remove(FDir.filePath("linked.rtf"));
  const QString real = QUrl::fromLocalFile(QFileInfo(FDir.filePath("torvane.rtf")).canonicalFilePath())
                           .toString(QUrl::FullyEncoded);
  // The record must name torvane.rtf, although linked.rtf was what the caller passed.
  QCOMPARE(Calls(1), QList<QStringList>{QStringList{real}});
}

// The generated main creates the application object that platformName() needs but does not choose
// a platform. That has to come from outside, for example QT_QPA_PLATFORM=offscreen, or
// initTestCase() fails. The .moc include below is needed because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
