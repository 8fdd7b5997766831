// The error boundary: a failure escaping an event handler becomes an error message at
// the active window and the game goes on.
#include "ui/application.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "common/freshsession.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"
#include "ui_fixture.h"

namespace {

// Fails on a user event the way a handler reading a damaged setting would.
class TFailingHandler : public QObject {
 public:
  // Chooses what is thrown: a std::exception, which carries a text to show, or a plain int, which
  // has none.
  bool StdFailure = true;
  bool event(QEvent* e) override {
    // Other events keep their normal handling, so only the test's own user events fail.
    if (e->type() != QEvent::User) return QObject::event(e);
    if (StdFailure) throw std::runtime_error("LEFT holds \"12x\", which is not a number");
    throw 42;
  }
};

class TCountingHandler : public QObject {
 public:
  int Handled = 0;
  bool event(QEvent* e) override {
    // The comma counts first and then returns true, which marks the event as handled.
    if (e->type() == QEvent::User) return ++Handled, true;
    return QObject::event(e);
  }
};

// Goes through all top-level widgets, hidden ones included, so 0 means the dialogs are destroyed
// and not merely closed.
int MessageDialogsAlive() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TMsgDlg*>(w) != nullptr;
  return n;
}

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

  // Created in initTestCase and deleted in cleanupTestCase; it stays open in between as the window
  // the messages belong to.
  QMainWindow* FMain = nullptr;

 private slots:
  void initTestCase() {
    fixture::UseTexts();
    fixture::UseSizes(fixture::ShippedSizes);
    PublishImageLists();
    FMain = new QMainWindow;
    FMain->menuBar()->addMenu("&Game");
    FMain->resize(360, 260);
    FMain->move(80, 60);
    FMain->show();
    // The message is placed by the active window, so the position checked later only holds once
    // this window is active.
    QVERIFY(QTest::qWaitForWindowActive(FMain));
  }
  void cleanupTestCase() { delete FMain; }

  void escapedFailureIsShownAndPlayGoesOn_data() {
    QTest::addColumn<bool>("stdFailure");
    QTest::addColumn<QString>("message");
    // Must stay the same text as the one TFailingHandler throws.
    QTest::newRow("standard exception") << true << "LEFT holds \"12x\", which is not a number";
    QTest::newRow("anything else") << false << "An unexpected error occurred.";
  }
  void escapedFailureIsShownAndPlayGoesOn() {
    QFETCH(bool, stdFailure);
    QFETCH(QString, message);
    TFailingHandler failing;
    failing.StdFailure = stdFailure;
    TCountingHandler counting;

    QString title, shown;
    QPoint at;
    // The starting values here and below are ones the checks refuse, so they cannot pass if the
    // callback never ran.
    int icon = -1;
    int dialogsDuringSecondFailure = -1;
    bool sameDialog = false;
    bool nestedDelivered = true;
    // Registered before the failure is posted, so that it is in place when the dialog opens. It
    // only records; the comparisons follow after the dialog is closed.
    fixture::WhenMessageOpen([&](TMsgDlg* dlg) {
      title = dlg->windowTitle();
      shown = dlg->MP->Caption();
      at = dlg->frameGeometry().topLeft();
      icon = dlg->Icon->ImageIndex;
      // A second failure while the message is open is logged, not stacked on top.
      QEvent again(QEvent::User);
      // sendEvent delivers at once, so the second failure happens inside this call, with the first
      // message still open. It must come back as false and not as an exception.
      nestedDelivered = QCoreApplication::sendEvent(&failing, &again);
      dialogsDuringSecondFailure = MessageDialogsAlive();
      sameDialog = TMsgDlg::Showing() == dlg;
      dlg->BitBtn1->click();
    });
    // Qt Test fails the test if this warning does not arrive, so this also checks that the second
    // failure is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error while an error message is open: "));
    // Queued, not sent: the event loop delivers it while QTRY_VERIFY waits, and Qt deletes the
    // event.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_VERIFY(!title.isEmpty());

    QCOMPARE(title, QString("Something is not right"));
    QCOMPARE(shown, message);
    QCOMPARE(icon, 4);
    QCOMPARE(at, MessageAnchor(FMain));
    QVERIFY(!nestedDelivered);
    QCOMPARE(dialogsDuringSecondFailure, 1);
    QVERIFY(sameDialog);
    // Waits, since the dialog may be destroyed only some time after it closes.
    QTRY_COMPARE(MessageDialogsAlive(), 0);

    // The program goes on: events are handled, and a later failure is reported again.
    QCoreApplication::postEvent(&counting, new QEvent(QEvent::User));
    QTRY_COMPARE(counting.Handled, 1);
    bool reportedAgain = false;
    fixture::WhenMessageOpen([&](TMsgDlg*) { reportedAgain = true; });
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_VERIFY(reportedAgain);
  }
};

// Written out instead of a Qt Test macro because the application object must be a TApplication. It
// is declared first and so outlives the test object.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  ApplicationTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
