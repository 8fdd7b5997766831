// Picture games in the real window: pieces cut from the picture, the border from its
// outer ring, no knobs on an idle picture, the select game dialog's choice applied by
// the next game start, and a win that needs every piece in its own cell.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/testkit.h"
#include "game/gamecode.h"
#include "model/random.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

// An 8-bit picture whose every 44-pixel square has its own colour.
void WritePicture(const QString& name, int width, int height) {
  QImage image(width, height, QImage::Format_Indexed8);
  QVector<QRgb> palette;
  for (int i = 0; i < 256; ++i) palette << qRgb((i * 37) % 256, (i * 91) % 256, (i * 53) % 256);
  image.setColorTable(palette);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<uint>(((y / 44) * 10 + x / 44) % 256));
  QVERIFY(image.save(name, "BMP"));
}

std::vector<std::string> PictureSettings(bool grid) {
  auto s = QuietSettings();
  s.push_back("JIG=pic1.bmp");
  s.push_back("JIGNAME=Test 4x6");
  s.push_back(grid ? "JIGGRID=1" : "JIGGRID=0");
  s.push_back("PIC1=Test~1~pic1.bmp");
  s.push_back("PIC2=Big~3~pic2.bmp");
  return s;
}

// The code of a shuffled picture game on file, as a player could paste it.
QString PictureCode(const std::string& file, int grid = 1) {
  return Q(
      EncodeGameCode({{TFamily::Picture, 2, grid, {}, file, "", false}, 0, TShuffleRecipe{0x1234, 34, 9}}));
}

}  // namespace

class PictureTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() { SetTestSeed(3); }
  void cleanup() { SetTestSeed(std::nullopt); }

  void thePictureIsCutIntoPiecesAndFramed() {
    TGameFolder folder(PictureSettings(true));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(Session().PictureMode);
    QCOMPARE(Session().CellPitch, 45);
    QCOMPARE(Session().PieceSize, 44);
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Test 4x6, normal]"));
    QVERIFY(w.Menus().Item("AddpictureItem")->isVisible());
    QVERIFY(!w.Menus().Item("CreatePuzzleItem")->isVisible());
    QVERIFY(w.Menus().Item("SelectGameItem")->text().endsWith(QStringLiteral("..")));
    // Idle: the whole picture, no knobs.
    QVERIFY(w.Screen().BoardPanel()->findChildren<TCustBtn*>().isEmpty());
    // Piece (1, 1) shows the square at (44, 44); the left border cell 1 the one at (0, 44).
    const QImage picture(QStringLiteral("pic1.bmp"));
    auto* piece = w.Screen().BoardPanel()->findChild<TCustPic*>(QStringLiteral("I_1_1"));
    QVERIFY(piece);
    QCOMPARE(piece->Picture.toImage().pixel(10, 10), picture.pixel(44 + 10, 44 + 10));
    auto* left = w.findChild<TCustPic*>(QStringLiteral("HL_1"));
    QVERIFY(left);
    QCOMPARE(left->Picture.toImage().pixel(10, 10), picture.pixel(10, 44 + 10));
    auto* corner = w.findChild<TCustPic*>(QStringLiteral("HB_8"));
    QCOMPARE(corner->Picture.toImage().pixel(10, 10), picture.pixel(7 * 44 + 10, 5 * 44 + 10));
    // Grid lines: frames 44 wide at multiples of 45; the right border one pixel in.
    QCOMPARE(w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("P_2_3"))->geometry(),
             QRect(90, 45, 44, 44));
    const QPoint board = w.Screen().BoardPanel()->mapTo(&w, QPoint(0, 0));
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("HR_1"))->mapTo(&w, QPoint(0, 0)) - board,
             QPoint(6 * 45, 0));
  }

  void theChosenPictureStartsWithItsDifficultyAndGrid() {
    TGameFolder folder(PictureSettings(true));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    WritePicture(QStringLiteral("pic2.bmp"), 440, 352);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    testkit::WhenModalNamed(QStringLiteral("JigsDlg"), [](QWidget* dlg) {
      dlg->findChild<QComboBox*>(QStringLiteral("GameBox"))->setCurrentIndex(1);
      dlg->findChild<QComboBox*>(QStringLiteral("DifBox"))->setCurrentIndex(1);  // Medium, second easiest
      dlg->findChild<QCheckBox*>(QStringLiteral("GridCheck"))->setChecked(false);
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    w.SelectGameItemClick();
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Big 6x8, medium]"));
    QCOMPARE(Session().CurrentGame, 3);  // medium is the swap board
    QCOMPARE(Session().CurrentGrid, 3);
    QCOMPARE(Session().CurrentDifficulty, 3);
    QVERIFY(dynamic_cast<TSwapBoard*>(w.Board()));
    QCOMPARE(Session().CellPitch, 44);  // no grid lines
    const QPoint board = w.Screen().BoardPanel()->mapTo(&w, QPoint(0, 0));
    // Without grid lines the right border starts at offset 0 of its panel, which lies one
    // pixel inside the board's last cell, so the picture's edge joins without a gap.
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("HR_1"))->mapTo(&w, QPoint(0, 0)) - board,
             QPoint(8 * 44 - 1, 0));
    QVERIFY(!Session().PendingPicture.Pending);
    // The choice is recorded with the state.
    auto disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadString("JIG"), std::string("pic2.bmp"));
    QCOMPARE(disk->ReadString("JIGNAME"), std::string("Big 6x8"));
    QCOMPARE(disk->ReadString("JIGGRID"), std::string("0"));
    QCOMPARE(disk->ReadInteger("LASTPUZZLE"), 3);
  }

  // A library entry whose grid field is no grid (7) is listed as 4x6 and played as 4x6,
  // not as an empty board.
  // OK in Add picture shows the new picture at once, at the difficulty in use.
  void anAddedPictureComesUpAtOnce() {
    TGameFolder folder(PictureSettings(false));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    WritePicture(QStringLiteral("pic2.bmp"), 440, 352);
    WritePicture(QStringLiteral("mine.bmp"), 352, 352);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    testkit::WhenModalNamed(QStringLiteral("AddJigDlg"), [&folder](QWidget* dlg) {
      dlg->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(folder.Path("mine.bmp"));
      dlg->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("Our cat"));
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    w.AddpictureItemClick();
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Our cat 6x6, normal]"));
    QCOMPARE(Session().Config.Jig, std::string("pic3.bmp"));
    QCOMPARE(Session().CurrentGrid, 2);
    const QImage mine(folder.Path("mine.bmp"));
    auto* piece = w.Screen().BoardPanel()->findChild<TCustPic*>(QStringLiteral("I_1_1"));
    QVERIFY(piece);
    QCOMPARE(piece->Picture.toImage().pixel(10, 10), mine.pixel(44 + 10, 44 + 10));
    QCOMPARE(TGameFolder::ReadBack()->ReadString("JIG"), std::string("pic3.bmp"));
  }

  void aDamagedGridFieldPlaysAsItsListedSize() {
    TGameFolder folder(PictureSettings(true));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    Session().PendingPicture = TPendingPicture{true, "pic1.bmp", "Odd 4x6", true, 0, 7};
    w.StartGame(0, 0, {.Shuffle = true});
    QCOMPARE(Session().CurrentGrid, 1);
    QCOMPARE(w.Board()->Rows, 4);
    QCOMPARE(w.Board()->Cols, 6);
  }

  // A pasted code must name one of the library's pictures, one that can be played;
  // anything else is refused, and the picture game goes on as it was.
  void aPictureCodeNamesOnlyAPlayableLibraryPicture_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    const QString unreadable = QStringLiteral("This game code cannot be read.");
    const QString notInLibrary =
        QStringLiteral("The picture of this game code is not in your picture library.");
    QTest::newRow("NUL in the name") << PictureCode(std::string("pic1.bmp\0evil", 13)) << unreadable;
    QTest::newRow("control character") << PictureCode("pic1.bmp\x1b") << unreadable;
    QTest::newRow("line break") << PictureCode("pic1\n.bmp") << unreadable;
    QTest::newRow("a file of the folder") << PictureCode("Kelvo.dat") << notInLibrary;
    QTest::newRow("library entry that is no picture") << PictureCode("junk.bmp") << notInLibrary;
    QTest::newRow("library picture that is gone") << PictureCode("pic2.bmp", 3) << notInLibrary;
    QTest::newRow("another grid than the picture's") << PictureCode("pic1.bmp", 3) << unreadable;
  }

  void aPictureCodeNamesOnlyAPlayableLibraryPicture() {
    QFETCH(QString, code);
    QFETCH(QString, reason);
    auto settings = PictureSettings(true);
    settings.push_back("PIC3=Junk~1~junk.bmp");
    TGameFolder folder(settings);
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    testkit::WriteBytes(QStringLiteral("junk.bmp"), QByteArray("BM not a bitmap at all"));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    const QString title = w.windowTitle();
    const TBoard* board = w.Board();
    QGuiApplication::clipboard()->setText(code);
    TMessageAnswerer answer;
    Key(w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(answer.Count, 1);
    QCOMPARE(answer.Text, QStringLiteral("This game code cannot be played.~") + reason);
    QCOMPARE(w.Board(), board);
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(w.Idle());
    QCOMPARE(Session().Config.Jig, std::string("pic1.bmp"));
    w.close();
    QCOMPARE(TGameFolder::ReadBack()->ReadString("JIG"), std::string("pic1.bmp"));
  }

  // Typed in capitals or small letters, a picture's code is the same game.
  void aPictureCodeIsTakenInAnyCase() {
    TGameFolder folder(PictureSettings(true));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    const QString code = PictureCode("pic1.bmp");
    for (const QString& typed : {code.toLower(), code.toUpper()}) {
      QGuiApplication::clipboard()->setText(typed);
      TMessageAnswerer yes;
      yes.KeepAnswering();
      Key(w, Qt::Key_V, Qt::ControlModifier);
      QVERIFY2(!yes.Text.contains(QStringLiteral("game code")), qPrintable(yes.Text));
      QVERIFY(!w.Idle());
      QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Test 4x6, hard]"));
      QCOMPARE(Q(EncodeGameCode(w.Game().Setup())), code);
      QCOMPARE(Session().Config.Jig, std::string("pic1.bmp"));
    }
  }

  // The current picture's file gone (deleted by the player, say): the picture games play
  // the first picture of the library that is there, at its size, and say so; they never
  // turn into numbered puzzles, and the close keeps the picture played, not the dead one.
  // The same when the picture played goes while the game runs.
  void aMissingPictureGivesWayToTheFirstOneThere() {
    auto settings = PictureSettings(true);
    settings.push_back("LASTPUZZLE=2");
    settings.push_back("LASTLEVEL=1");
    TGameFolder folder(settings, {"PIC3=Square~2~pic3.bmp"});
    // pic1.bmp, the current picture, is missing.
    WritePicture(QStringLiteral("pic2.bmp"), 440, 352);
    WritePicture(QStringLiteral("pic3.bmp"), 352, 352);
    QVERIFY(folder.Open());
    {
      TPuz1 w;
      w.show();
      QVERIFY(Session().PictureMode);
      QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Big 6x8, hard]"));
      QCOMPARE(Session().CurrentGrid, 3);
      QCOMPARE(w.Board()->Cols, 8);
      QCOMPARE(w.Status().Text(TStatusPanel::Hint),
               QStringLiteral("The picture pic1.bmp is missing: here is Big 6x8 instead."));
      QVERIFY(w.Menus().Item("SelectGameItem")->menu() == nullptr);  // the dialog of the picture games

      QVERIFY(QFile::remove(QStringLiteral("pic2.bmp")));
      w.NewGameItemClick();
      QVERIFY(Session().PictureMode);
      QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Square 6x6, hard]"));
      QCOMPARE(w.Board()->Rows, 6);
      QCOMPARE(w.Board()->Cols, 6);
      QVERIFY(w.Status().Text(TStatusPanel::Hint).contains(QStringLiteral("pic2.bmp")));
      const TScriptedAnswers leave(w);  // closes without asking
    }
    auto disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadString("JIG"), std::string("pic3.bmp"));
    QCOMPARE(disk->ReadString("JIGNAME"), std::string("Square 6x6"));
    QCOMPARE(disk->ReadInteger("LASTLEVEL"), 2);
  }

  // No picture of the library left at all: there is nothing to play, and the start says so.
  void noPictureAtAllRefusesTheStart() {
    TGameFolder folder(PictureSettings(true));
    try {
      folder.Open();
      QFAIL("a picture game started without a picture");
    } catch (const EStoreRefused& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("None of the pictures")), e.what());
    }
    QVERIFY(!Session().Store);
  }

  void aPictureIsWonOnlyWithEveryPieceInItsOwnCell() {
    TGameFolder folder(PictureSettings(false));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    QVERIFY(!w.Screen().BoardPanel()->findChildren<TCustBtn*>().isEmpty());
    QCOMPARE(RotorButton(w, 1, 1)->BaseImage, 16);  // the picture game's knobs
    // Two pieces of one row swapped: right rows, wrong cells — not solved.
    {
      const TScriptedAnswers leave(w);
      w.StartGame(0, 0);
    }
    SwapTiles(*w.Board()->TileAt(1, 1), *w.Board()->TileAt(1, 2));
    QVERIFY(!w.Game().IsSolved());
    SwapTiles(*w.Board()->TileAt(1, 1), *w.Board()->TileAt(1, 2));
    // One forward turn away from the picture, in play: the left click wins, and the
    // picture is shown whole again, without knobs.
    OneTurnFromOrdered(w, 2, 2);
    TMessageAnswerer answer;
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QVERIFY(w.Screen().BoardPanel()->findChildren<TCustBtn*>().isEmpty());
  }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
