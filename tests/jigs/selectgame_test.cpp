// The select game dialog: what it lists, what it preselects, what OK hands back
// and what everything else leaves alone. Also the help key and button
// of both picture dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "common/freshsession.h"
#include "dialogs/adjigdlg.h"
#include "dialogs/jigsdlg.h"
#include "jigs_fixture.h"
#include "store/session.h"
#include "ui/boardview.h"
#include "ui/uitext.h"

using namespace jigs;

namespace {

// Library takes standard strings and sets out the library entries. An empty value still passes
// through here, so the entries after it keep their place in the list.
std::vector<std::string> Entries(const QStringList& values) {
  std::vector<std::string> v;
  for (const QString& value : values) v.push_back(value.toStdString());
  return Library(v);
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Opens the dialog, lets act do what the player does, and returns what it returned.
std::optional<TPendingPicture> RunSelectGame(std::function<void(QDialog*)> act) {
  // The handler has to be registered first, because ExecuteJigsDlg returns once the dialog has
  // closed. It holds act by value.
  WhenModalNamed("JigsDlg", [act](QWidget* w) {
    auto* dlg = static_cast<QDialog*>(w);
    act(dlg);
    // If act pressed OK or Cancel, the dialog is already hidden and its result stands. Otherwise
    // it is rejected here, so that the call below can return and a test that merely looks does not
    // hang.
    if (dlg->isVisible()) dlg->reject();
  });
  return ExecuteJigsDlg(QPoint(80, 70));
}

// The middle field is the grid number: 3 shows as 6x8 and 2 as 6x6. The 7 of the last entry names
// no known grid and shows as 4x6, which lets a test tell the stored field from the displayed grid.
const QStringList ThreePictures{"Tiger~3~pic7.bmp", "Sea~2~sea.bmp", "Odd~7~odd.bmp"};

// Apart from Pending, each field differs from what leavingWithoutOk sets in the dialog (odd.bmp,
// "Odd 4x6", lines on, difficulty 1, grid 7), so a choice that leaked out would be noticed.
TPendingPicture Sample() {
  TPendingPicture p;
  p.Pending = true;
  p.PicFile = "old.bmp";
  p.PicName = "Old 6x6";
  p.ShowGrid = false;
  p.Difficulty = 4;
  p.Grid = 2;
  return p;
}

// Compares field by field. A field added to TPendingPicture has to be added here too, or a change
// to it would go unseen.
bool Same(const TPendingPicture& a, const TPendingPicture& b) {
  return a.Pending == b.Pending && a.PicFile == b.PicFile && a.PicName == b.PicName &&
         a.ShowGrid == b.ShowGrid && a.Difficulty == b.Difficulty && a.Grid == b.Grid;
}

}  // namespace

class SelectGameTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void initTestCase() { SetUpConfiguration(); }
  // FSession lasts for the whole class, so the settings that steer the preselection are put back
  // before each test and each data row.
  void init() {
    Session().Config.JigName.clear();
    Session().Config.JigGrid = false;
    Session().CurrentDifficulty = 1;
  }

  void listing_data() {
    QTest::addColumn<QStringList>("library");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("difficulties");
    // Easiest first.
    const QStringList levels{"Normal", "Medium", "Hard", "Very hard", "Crazy"};
    QTest::newRow("grid names") << ThreePictures << QStringList{"Tiger 6x8", "Sea 6x6", "Odd 4x6"} << levels;
    QTest::newRow("stops at a gap") << QStringList{"A~1~a.bmp", "B~2~b.bmp", "", "D~3~d.bmp"}
                                    << QStringList{"A 4x6", "B 6x6"} << levels;
    QTest::newRow("damaged entries left out")
        << QStringList{"Good~2~g.bmp", "Broken~two~b.bmp", "No file~2", "~3~x.bmp", "Late~1~l.bmp"}
        << QStringList{"Good 6x6", "Late 4x6"} << levels;
    QTest::newRow("empty library") << QStringList{} << QStringList{} << levels;
  }

  void listing() {
    QFETCH(QStringList, library);
    QFETCH(QStringList, items);
    QFETCH(QStringList, difficulties);
    std::vector<std::string> entries = Entries(library);
    // An empty value in the list stands for a slot that is not there at all.
    std::erase_if(entries, [](const std::string& e) { return e.back() == '='; });
    TGameFolder folder(entries);

    // The findings are copied out and compared after the dialog has closed, because a failing
    // QCOMPARE inside the lambda would leave just the lambda and let the test run on.
    QStringList listed, levels;
    bool okEnabled = false;
    RunSelectGame([&](QDialog* dlg) {
      listed = Items(Child<QComboBox>(dlg, "GameBox"));
      levels = Items(Child<QComboBox>(dlg, "DifBox"));
      okEnabled = Child<QPushButton>(dlg, "BitBtn1")->isEnabled();
    });
    QCOMPARE(listed, items);
    QCOMPARE(levels, difficulties);
    QCOMPARE(okEnabled, !items.isEmpty());
  }

  void preselection_data() {
    QTest::addColumn<QString>("jigName");
    QTest::addColumn<int>("difficulty");  // CurrentDifficulty, level 1 to 5
    QTest::addColumn<bool>("jigGrid");
    QTest::addColumn<int>("picture");  // expected GameBox index
    QTest::addColumn<int>("level");    // expected DifBox index
    QTest::newRow("exact name") << "Sea 6x6" << 5 << true << 1 << 4;
    QTest::newRow("other letter case, Medium") << "sEA 6X6" << 3 << false << 1 << 1;
    QTest::newRow("Hard") << "Sea 6x6" << 2 << false << 1 << 2;
    QTest::newRow("no such picture") << "Lake 6x6" << 4 << false << 0 << 0;
    QTest::newRow("name on another grid") << "Sea 6x8" << 4 << true << 0 << 0;
    QTest::newRow("no current picture") << "" << 2 << false << 0 << 0;
    QTest::newRow("level out of range") << "Odd 4x6" << 0 << false << 2 << 0;
  }

  void preselection() {
    QFETCH(QString, jigName);
    QFETCH(int, difficulty);
    QFETCH(bool, jigGrid);
    QFETCH(int, picture);
    QFETCH(int, level);
    TGameFolder folder(Entries(ThreePictures));
    Session().Config.JigName = jigName.toStdString();
    Session().Config.JigGrid = jigGrid;
    Session().CurrentDifficulty = difficulty;

    // These starting values can't pass: -1 is no expected index and ticked begins as the opposite
    // of the expected state. If the dialog never opened, the comparisons would fail.
    int shownPicture = -1, shownLevel = -1;
    bool ticked = !jigGrid;
    RunSelectGame([&](QDialog* dlg) {
      shownPicture = Child<QComboBox>(dlg, "GameBox")->currentIndex();
      shownLevel = Child<QComboBox>(dlg, "DifBox")->currentIndex();
      ticked = Child<QCheckBox>(dlg, "GridCheck")->isChecked();
    });
    QCOMPARE(shownPicture, picture);
    QCOMPARE(shownLevel, level);
    QCOMPARE(ticked, jigGrid);
  }

  // OK hands the choice on: the entry's file and grid field, the display text, the
  // difficulty as stored (level less one, whatever its place in the list) and the grid-lines box.
  void confirm_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grid");
    // clang-format off
    QTest::newRow("Tiger, Medium, grid lines") << 0 << 1 << 2 << true << "pic7.bmp" << "Tiger 6x8" << 3;
    QTest::newRow("Hard") << 1 << 2 << 1 << false << "sea.bmp" << "Sea 6x6" << 2;
    QTest::newRow("grid field 7") << 2 << 4 << 4 << false << "odd.bmp" << "Odd 4x6" << 7;
    // clang-format on
  }

  void confirm() {
    QFETCH(int, picture);
    QFETCH(int, level);
    QFETCH(int, stored);
    QFETCH(bool, tick);
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(int, grid);
    TGameFolder folder(Entries(ThreePictures));
    Session().Config.JigGrid = !tick;
    const QByteArray dataBefore = ReadBytes(folder.DataFile());

    const std::optional<TPendingPicture> choice = RunSelectGame([&](QDialog* dlg) {
      Child<QComboBox>(dlg, "GameBox")->setCurrentIndex(picture);
      Child<QComboBox>(dlg, "DifBox")->setCurrentIndex(level);
      Child<QCheckBox>(dlg, "GridCheck")->setChecked(tick);
      QTest::keyClick(dlg, Qt::Key_Return);  // Enter presses OK
    });

    QVERIFY(choice);
    QVERIFY(choice->Pending);
    QCOMPARE(QString::fromStdString(choice->PicFile), file);
    QCOMPARE(QString::fromStdString(choice->PicName), name);
    QCOMPARE(choice->Grid, grid);
    QCOMPARE(choice->Difficulty, stored);
    QCOMPARE(choice->ShowGrid, tick);
    QVERIFY(ReadBytes(folder.DataFile()) == dataBefore);  // the dialog writes nothing
  }

  // Each picture of the list shows a small view of itself; one whose file is missing or is no
  // picture is still listed, without one.
  void thumbnails() {
    TGameFolder folder(Entries({"Sea~2~sea.bmp", "Gone~3~gone.bmp", "Junk~1~junk.bmp"}));
    WriteBytes(folder.Path("sea.bmp"), MakeBmp(TBmp{}));
    WriteBytes(folder.Path("junk.bmp"), QByteArray("not a bitmap"));
    QList<bool> shown;
    QImage seen;
    RunSelectGame([&](QDialog* dlg) {
      auto* box = Child<QComboBox>(dlg, "GameBox");
      for (int i = 0; i < box->count(); ++i) shown << !box->itemIcon(i).isNull();
      seen = box->itemIcon(0).pixmap(box->iconSize()).toImage();
    });
    QCOMPARE(shown, (QList<bool>{true, false, false}));
    // A square picture fills the middle of the box: its centre is the picture's.
    QCOMPARE(seen.size(), QSize(32, 24));
    QVERIFY(qAlpha(seen.pixel(0, 12)) == 0);
    QVERIFY(qAlpha(seen.pixel(16, 12)) == 255);
  }

  // However the dialog is left without OK, a waiting choice stays as it was; with no
  // picture to choose from, OK cannot be pressed at all.
  void leavingWithoutOk_data() {
    QTest::addColumn<QStringList>("library");
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << ThreePictures << "cancel";
    QTest::newRow("Esc") << ThreePictures << "esc";
    QTest::newRow("window closed") << ThreePictures << "close";
    QTest::newRow("OK on an empty library") << QStringList{} << "ok";
    QTest::newRow("Enter on an empty library") << QStringList{} << "enter";
  }

  void leavingWithoutOk() {
    QFETCH(QStringList, library);
    QFETCH(QString, how);
    TGameFolder folder(Entries(library));
    Session().PendingPicture = Sample();

    bool stayedOpen = false;
    const std::optional<TPendingPicture> choice = RunSelectGame([&](QDialog* dlg) {
      // The boxes are changed first, so that leaving has something to discard. An empty library
      // has no third picture to select.
      if (!library.isEmpty()) {
        Child<QComboBox>(dlg, "GameBox")->setCurrentIndex(2);
        Child<QComboBox>(dlg, "DifBox")->setCurrentIndex(1);
        Child<QCheckBox>(dlg, "GridCheck")->setChecked(true);
      }
      if (how == "cancel") Child<QPushButton>(dlg, "BitBtn2")->click();
      if (how == "esc") QTest::keyClick(dlg, Qt::Key_Escape);
      if (how == "close") dlg->close();
      if (how == "ok") Child<QPushButton>(dlg, "BitBtn1")->click();
      if (how == "enter") QTest::keyClick(dlg, Qt::Key_Return);
      // Has to be read here, before RunSelectGame rejects a dialog that is still open.
      stayedOpen = dlg->isVisible();
    });

    QVERIFY(!choice);
    QVERIFY(Same(Session().PendingPicture, Sample()));
    QCOMPARE(stayedOpen, how == "ok" || how == "enter");
  }

  // The boxes line up at the right edge, their labels end before them and clear of the
  // icon, and the height holds the check box above the button row.
  void layout() {
    TGameFolder folder(Entries(ThreePictures));
    // A failed check in here leaves just the lambda. RunSelectGame then still closes the dialog,
    // and the failure is recorded for the test.
    RunSelectGame([&](QDialog* dlg) {
      auto* label1 = Child<QLabel>(dlg, "Label1");
      auto* label2 = Child<QLabel>(dlg, "Label2");
      auto* game = Child<QComboBox>(dlg, "GameBox");
      auto* dif = Child<QComboBox>(dlg, "DifBox");
      auto* grid = Child<QCheckBox>(dlg, "GridCheck");
      auto* bp = Child<QWidget>(dlg, "BP");
      // Measured at run time, so the expected positions follow the font in use.
      const int tw1 = TextWidth(dlg, label1->text()), tw2 = TextWidth(dlg, label2->text());

      // With tw2 = 100 the width is 381, the boxes start at 381 - 227 = 154, and Label2 starts at
      // 160 - 100 - 18 = 42 and ends at 142. Its end stays at 142 for other texts too, so the
      // checks below hold for tw2 from 89 to 106.
      QCOMPARE(dlg->width(), tw2 + 225 + 32 + 24);
      // The button row starts at the height less BpHeight, which leaves 8 pixels under the check
      // box.
      QCOMPARE(dlg->height(), grid->y() + grid->height() + Session().Config.BpHeight + 8);
      for (QWidget* w :
           {static_cast<QWidget*>(game), static_cast<QWidget*>(dif), static_cast<QWidget*>(grid)})
        QCOMPARE(w->x(), dlg->width() - 225 - 2);
      QCOMPARE(game->geometry().topLeft().y(), 4);
      QCOMPARE(dif->y(), 4 + game->height() + 4);
      QCOMPARE(grid->y(), dif->y() + dif->height() + 6);
      // The label is centred on its box and then moved down 2 pixels: a box 24 high and a label 16
      // high give y = 4 + 2 = 6. Label2 is moved up 2 instead.
      QCOMPARE(label1->pos(), QPoint(160 - tw1 - 18, (game->height() - label1->height()) / 2 + 2));
      QCOMPARE(label2->pos(), QPoint(160 - tw2 - 18, dif->y() + (dif->height() - label2->height()) / 2 - 2));
      QCOMPARE(Child<QWidget>(dlg, "Image1")->geometry(), QRect(4, 4, 32, 32));

      for (QLabel* l : {label1, label2}) {
        // The icon covers x from 4 to 35, so 36 is the first free column.
        QVERIFY(l->x() >= 4 + 32);
        QVERIFY(l->x() + TextWidth(dlg, l->text()) < game->x());
      }
      QCOMPARE(bp->geometry(),
               QRect(0, dlg->height() - Session().Config.BpHeight, dlg->width(), Session().Config.BpHeight));
      QVERIFY(grid->geometry().bottom() < bp->y());
      QVERIFY(Child<QPushButton>(dlg, "BitBtn3")->geometry().right() < dlg->width());
    });
  }

  // Releasing F1 anywhere in either picture dialog, or pressing Help, opens the help
  // window over it; the dialog stays open afterwards.
  void help_data() {
    // The focus sits on a control inside the dialog, so the key release has to find its way from
    // the child to the dialog.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("focus");  // control that has the focus when F1 is released
    // clang-format off
    QTest::newRow("select game") << "JigsDlg" << "DifBox";
    QTest::newRow("add picture") << "AddJigDlg" << "Edit2";
    // clang-format on
  }

  void help() {
    QFETCH(QString, dialog);
    QFETCH(QString, focus);
    TGameFolder folder(Entries(ThreePictures));

    int helpShown = 0;
    bool stillOpen = false;
    WhenModalNamed(dialog, [&](QWidget* dlg) {
      QWidget* focused = Child<QWidget>(dlg, focus.toLatin1().constData());
      // Must be set up before the help window opens, since that window is modal and would hold up
      // the lines after it. It is set up again for the button, and the two openings add up to the
      // 2 expected in helpShown.
      CloseNextModalOver(dlg, &helpShown);
      QTest::keyRelease(focused, Qt::Key_F1);
      CloseNextModalOver(dlg, &helpShown);
      Child<QPushButton>(dlg, "BitBtn3")->click();
      stillOpen = dlg->isVisible();
      static_cast<QDialog*>(dlg)->reject();
    });
    if (dialog == "JigsDlg")
      QVERIFY(!ExecuteJigsDlg(QPoint(40, 40)));
    else
      QVERIFY(!ExecuteAddJigDlg(QPoint(40, 40)));
    QCOMPARE(helpShown, 2);
    QVERIFY(stillOpen);
  }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(SelectGameTest)
#include "selectgame_test.moc"
