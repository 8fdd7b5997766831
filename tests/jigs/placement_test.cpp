// Where the two picture dialogs and their messages stand with a real window manager (a
// suite registered with XCB). Numbers worked out by hand from the frame in
// common/xcbframe.h: a dialog asked for (464, 404) has its frame there and its client area
// at (465, 424); its own messages go 6 pixels inside that, to (471, 430).
#include <QLineEdit>

#include "common/freshsession.h"
#include "common/xcbframe.h"
#include "dialogs/adjigdlg.h"
#include "dialogs/jigsdlg.h"
#include "jigs_fixture.h"

using namespace jigs;

namespace {

const QPoint Asked(464, 404);

struct TSeen {
  QRect Frame, Client;
};

// Opens a dialog through execute, notes where it stands once framed, and lets act do
// the rest (the dialog is cancelled afterwards if still open).
TSeen OpenAndLook(const char* name, const std::function<void()>& execute,
                  const std::function<void(QDialog*)>& act = {}) {
  TSeen seen;
  WhenModalNamed(name, [&](QWidget* w) {
    auto* dlg = static_cast<QDialog*>(w);
    if (xcbframe::WaitFramed(dlg)) {
      seen.Frame = dlg->frameGeometry();
      seen.Client = dlg->geometry();
    }
    if (act) act(dlg);
    if (dlg->isVisible()) dlg->reject();
  });
  execute();
  return seen;
}

}  // namespace

class JigsPlacementTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void initTestCase() { SetUpConfiguration(); }

  void selectGameStandsAtItsPoint() {
    TGameFolder folder(Library({"Tiger~3~pic7.bmp"}));
    const TSeen seen = OpenAndLook("JigsDlg", [] { ExecuteJigsDlg(Asked); });
    QCOMPARE(seen.Frame.topLeft(), QPoint(464, 404));
    QCOMPARE(seen.Client.topLeft(), QPoint(465, 424));
  }

  void addPictureAndItsMessagesStandAtTheirPoints() {
    TGameFolder folder(Library({"Tiger~3~pic1.bmp"}));
    QRect message;
    const TSeen seen = OpenAndLook(
        "AddJigDlg", [] { ExecuteAddJigDlg(Asked); },
        [&](QDialog* dlg) {
          Child<QLineEdit>(dlg, "Edit1")->setText(folder.Path("missing.bmp"));
          Child<QLineEdit>(dlg, "Edit2")->setText("Nowhere");
          // A file that is not there: refused with an error message over the dialog.
          WhenModal([](QWidget* w) { return qobject_cast<TMsgDlg*>(w) != nullptr; },
                    [&](QWidget* w) {
                      if (xcbframe::WaitFramed(w)) message = w->frameGeometry();
                      static_cast<QDialog*>(w)->accept();
                    });
          Child<QPushButton>(dlg, "BitBtn1")->click();
        });
    QCOMPARE(seen.Frame.topLeft(), QPoint(464, 404));
    QCOMPARE(seen.Client.topLeft(), QPoint(465, 424));
    QCOMPARE(message.topLeft(), QPoint(471, 430));
  }
};

QTEST_MAIN(JigsPlacementTest)
#include "placement_test.moc"
