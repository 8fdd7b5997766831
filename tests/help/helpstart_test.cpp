// The help-only start: the help window as the program's only window, opening the data
// file itself, and ending the program when it closes.
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "common/freshsession.h"
#include "common/hostile.h"
#include "dialogs/helpform.h"
#include "help_fixture.h"
#include "platform/regularfile.h"
#include "store/session.h"
#include "ui/artwork.h"

using namespace help;

namespace {

THelpForm* ShownHelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<THelpForm*>(w); form && form->isVisible()) return form;
  return nullptr;
}

// What the running help window looked like, seen from inside the program's loop.
struct TSeen {
  bool Shown = false;
  bool Modal = true;
  QString Title;
  QString WebPage;
  bool StayedAfterEsc = false;
  int SecondWindows = 0;
};

// Once the help window is up, looks at it and closes it with OK or the close box. A
// watchdog ends the loop should no window turn up. Watching ends with the returned timer.
std::unique_ptr<QTimer> WhenHelpWindowUp(TSeen& seen, bool viaOk) {
  auto timer = std::make_unique<QTimer>();
  QTimer* poll = timer.get();
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(poll, &QTimer::timeout, [=, &seen] {
    THelpForm* form = ShownHelpWindow();
    if (!form) {
      if (waited->elapsed() > 10000) QCoreApplication::exit(99);
      return;
    }
    poll->stop();
    seen.Shown = true;
    seen.Modal = form->isModal() || QApplication::activeModalWidget() != nullptr;
    seen.Title = form->windowTitle();
    seen.WebPage = form->HomeP->text();
    QTest::keyClick(form->MainText, Qt::Key_Escape);
    seen.StayedAfterEsc = form->isVisible();
    {
      TSecondHelpCatcher second(form);
      QTest::keyClick(form->MainText, Qt::Key_F1);
      QTest::qWait(20);
      seen.SecondWindows = second.Count;
    }
    if (viaOk)
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    else
      form->close();
  });
  poll->start(5);
  return timer;
}

QImage FirstImage(const QIcon& icon) {
  return icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class HelpStartTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void unusableDataFile_data();
  void unusableDataFile();
  void runsUntilClosed_data();
  void runsUntilClosed();
};

void HelpStartTest::unusableDataFile_data() {
  QTest::addColumn<QByteArray>("file");  // Kelvo.dat, none when empty
  QTest::addColumn<int>("status");
  QTest::newRow("no data file") << QByteArray() << 1;
  QTest::newRow("foreign file") << DataFileBytes(Entries(), false) << 1;
  QTest::newRow("plain text file") << QByteArray("HLPCAPTION=Help\r\n") << 1;
  QTest::newRow("damaged number") << DataFileBytes(With(Entries(), {"BPHEIGHT=4x2"})) << 2;
}

void HelpStartTest::unusableDataFile() {
  QFETCH(QByteArray, file);
  QFETCH(int, status);
  TGameFolder folder;
  if (!file.isEmpty()) WriteBytes(folder.Path("Kelvo.dat"), file);
  // Should a window come up after all, close it so the test fails instead of hanging.
  TSeen seen;
  const auto watch = WhenHelpWindowUp(seen, true);

  QCOMPARE(RunHelpOnly({"-h"}), status);
  QVERIFY(!seen.Shown);
  QVERIFY(!Session().Store);
  QCOMPARE(ReadBytes(folder.Path("Kelvo.dat")), file);  // nothing written, nothing created
  QCOMPARE(QDir(folder.Path("")).entryList(QDir::Files).size(), file.isEmpty() ? 0 : 1);
}

void HelpStartTest::runsUntilClosed_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("dataFile");
  QTest::addColumn<QString>("book");  // what "book.ico" is: an icon, a hostile file, nothing
  QTest::addColumn<bool>("viaOk");
  QTest::newRow("default data file, book.ico, OK") << QStringList{"-h"} << "Kelvo.dat"
                                                   << "icon" << true;
  QTest::newRow("data file named last, built-in icon, close box")
      << QStringList{"-h", "Help.dat"} << "Help.dat"
      << "" << false;
  // Whatever stands in the icon's place: the built-in book, and the start never waits on it.
  QTest::newRow("book.ico a FIFO") << QStringList{"-h"} << "Kelvo.dat"
                                   << "fifo" << true;
  QTest::newRow("book.ico a link to /dev/zero") << QStringList{"-h"} << "Kelvo.dat"
                                                << "zero" << true;
  QTest::newRow("book.ico larger than any icon") << QStringList{"-h"} << "Kelvo.dat"
                                                 << "huge" << true;
}

void HelpStartTest::runsUntilClosed() {
  QFETCH(QStringList, args);
  QFETCH(QString, dataFile);
  QFETCH(QString, book);
  QFETCH(bool, viaOk);
  TGameFolder folder;
  const QByteArray bytes =
      DataFileBytes(With(Entries(), {"WEBPAGE=https://" + dataFile.toStdString() + ".example/"}));
  WriteBytes(folder.Path(dataFile), bytes);
  QImage red(32, 32, QImage::Format_ARGB32);
  red.fill(QColor(200, 0, 0));
  const QString bookIcon = folder.Path("book.ico");
  if (book == "icon" || book == "huge") {
    if (!QImageWriter::supportedImageFormats().contains("ico")) QSKIP("no ico image plugin");
    QVERIFY(red.save(bookIcon, "ico"));
    // A real icon, but with a hole behind it that makes it larger than any icon file.
    if (book == "huge") QVERIFY(QFile::resize(bookIcon, IconFileLimit + 1));
  }
  if (book == "fifo") QVERIFY(hostile::Make(bookIcon, hostile::TKind::Fifo));
  if (book == "zero") QVERIFY(hostile::Make(bookIcon, hostile::TKind::DevZero));
  std::vector<std::string> argv;
  for (const QString& a : args) argv.push_back(a.toStdString());

  TSeen seen;
  const auto watch = WhenHelpWindowUp(seen, viaOk);
  {
    const hostile::TWatchdog watchdog("the help-only start", 60);
    QCOMPARE(RunHelpOnly(argv), 0);
  }

  QVERIFY(seen.Shown);
  QVERIFY(!seen.Modal);  // the program's main window, not a dialog over something
  QCOMPARE(seen.Title, QStringLiteral("Torvane Help"));
  QCOMPARE(seen.WebPage, "https://" + dataFile + ".example/");
  QVERIFY(seen.StayedAfterEsc);
  QCOMPARE(seen.SecondWindows, 0);
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Torvane Help"));
  QCOMPARE(FirstImage(QApplication::windowIcon()), book == "icon" ? red : FirstImage(HelpBookIcon()));
  QVERIFY(!Session().Store);  // destroyed on the way out
  QVERIFY(!THelpForm::Exists());
  QCOMPARE(ReadBytes(folder.Path(dataFile)), bytes);
}

QTEST_MAIN(HelpStartTest)
#include "helpstart_test.moc"
