// Picture games in the real window: pieces cut from the picture, the border from its
// outer ring, no knobs on an idle picture, the select game dialog's choice applied by
// the next game start, and a win that needs every piece in its own cell.
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/testkit.h"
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
    QVERIFY(w.Item("AddpictureItem")->isVisible());
    QVERIFY(!w.Item("CreatePuzzleItem")->isVisible());
    QVERIFY(w.Item("SelectGameItem")->text().endsWith(QStringLiteral("..")));
    // Idle: the whole picture, no knobs.
    QVERIFY(w.BoardPanel()->findChildren<TCustBtn*>().isEmpty());
    // Piece (1, 1) shows the square at (44, 44); the left border cell 1 the one at (0, 44).
    const QImage picture(QStringLiteral("pic1.bmp"));
    auto* piece = w.BoardPanel()->findChild<TCustPic*>(QStringLiteral("I_1_1"));
    QVERIFY(piece);
    QCOMPARE(piece->Picture.toImage().pixel(10, 10), picture.pixel(44 + 10, 44 + 10));
    auto* left = w.findChild<TCustPic*>(QStringLiteral("HL_1"));
    QVERIFY(left);
    QCOMPARE(left->Picture.toImage().pixel(10, 10), picture.pixel(10, 44 + 10));
    auto* corner = w.findChild<TCustPic*>(QStringLiteral("HB_8"));
    QCOMPARE(corner->Picture.toImage().pixel(10, 10), picture.pixel(7 * 44 + 10, 5 * 44 + 10));
    // Grid lines: frames 44 wide at multiples of 45; the right border one pixel in.
    QCOMPARE(w.BoardPanel()->findChild<QWidget*>(QStringLiteral("P_2_3"))->geometry(), QRect(90, 45, 44, 44));
    const QPoint board = w.BoardPanel()->mapTo(&w, QPoint(0, 0));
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
      dlg->findChild<QComboBox*>(QStringLiteral("DifBox"))->setCurrentIndex(2);  // Medium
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
    const QPoint board = w.BoardPanel()->mapTo(&w, QPoint(0, 0));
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

  void aPictureIsWonOnlyWithEveryPieceInItsOwnCell() {
    TGameFolder folder(PictureSettings(false));
    WritePicture(QStringLiteral("pic1.bmp"), 352, 264);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    QVERIFY(!w.BoardPanel()->findChildren<TCustBtn*>().isEmpty());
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
    QVERIFY(w.BoardPanel()->findChildren<TCustBtn*>().isEmpty());
  }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
