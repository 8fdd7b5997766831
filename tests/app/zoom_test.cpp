// The board drawn larger: every cell, piece, button and border cell scales with the zoom,
// the images are painted at the size they are shown, clicks find their rotor, the window
// follows, and the player's zoom is kept.
#include <QtTest>
#include <cmath>
#include <map>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/imagelist.h"
#include "ui/ringoverlay.h"

namespace {

// Where every control of the board stands in the window: cell frames, pieces, rotor
// buttons and the border cells, by name.
std::map<QString, QRect> BoardControls(TPuz1& w) {
  std::map<QString, QRect> controls;
  for (QWidget* c : w.centralWidget()->findChildren<QWidget*>()) {
    const QString name = c->objectName();
    if (name.startsWith(u"P_") || name.startsWith(u"I_") || name.startsWith(u"B_") || name.startsWith(u'H'))
      controls[name] = QRect(c->mapTo(w.Screen().BoardPanel()->parentWidget(), QPoint(0, 0)), c->size());
  }
  return controls;
}

std::vector<std::string> Settings(int zoom, int grid, bool pictures) {
  auto settings = QuietSettings();
  settings.push_back("ZOOM=" + std::to_string(zoom));
  settings.push_back("LASTLEVEL=" + std::to_string(grid));
  if (pictures) {
    settings.push_back("JIG=pic1.bmp");
    settings.push_back("JIGNAME=Mountain lake 4x6");
  }
  return settings;
}

// The steepest step between neighbouring pixels along the middle row of image.
int SteepestStep(const QImage& image) {
  int steepest = 0;
  const int y = image.height() / 2;
  for (int x = 1; x < image.width(); ++x) {
    const QRgb a = image.pixel(x - 1, y), b = image.pixel(x, y);
    steepest = std::max({steepest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
  }
  return steepest;
}

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() { SetTestSeed(5); }
  void cleanup() { SetTestSeed(std::nullopt); }

  void everyControlScalesByTheZoom_data() {
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("zoom");
    for (int zoom : {150, 200}) {
      QTest::addRow("numbered 6x8 at %d", zoom) << false << 3 << zoom;
      QTest::addRow("picture 4x6 at %d", zoom) << true << 1 << zoom;
    }
  }
  void everyControlScalesByTheZoom() {
    QFETCH(bool, pictures);
    QFETCH(int, grid);
    QFETCH(int, zoom);
    std::map<QString, QRect> designed;
    QSize designedWindow, designedBoard;
    for (int z : {100, zoom}) {
      TGameFolder folder(Settings(z, grid, pictures));
      if (pictures)
        QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic1.bmp"), folder.Path("pic1.bmp")));
      QVERIFY(folder.Open());
      TPuz1 w;
      w.show();
      w.Menus().Item("NewGameItem")->trigger();
      QCOMPARE(Session().PictureMode, pictures);
      const auto controls = BoardControls(w);
      if (z == 100) {
        designed = controls;
        designedWindow = w.size();
        designedBoard = w.centralWidget()->size();
        continue;
      }
      QCOMPARE(controls.size(), designed.size());
      const double f = zoom / 100.0;
      for (const auto& [name, r] : designed) {
        const QRect& s = controls.at(name);
        const auto near = [](int got, double want) { return std::abs(got - want) <= 1.0; };
        QVERIFY2(near(s.x(), r.x() * f) && near(s.y(), r.y() * f) && near(s.width(), r.width() * f) &&
                     near(s.height(), r.height() * f),
                 qPrintable(name));
      }
      // The window is the board's size (within rounding) and the bars' (which keep theirs).
      QVERIFY(std::abs(w.centralWidget()->width() - designedBoard.width() * f) <= 2);
      QVERIFY(std::abs(w.centralWidget()->height() - designedBoard.height() * f) <= 2);
      QCOMPARE(w.height() - w.centralWidget()->height(), designedWindow.height() - designedBoard.height());
    }
  }

  // Painted anew at the shown size, an image is as sharp as at the designed size; the
  // designed image blown up would be blurred (smoothly) or blocky (pixel-doubled).
  void theArtworkIsPaintedAtTheShownSize() {
    TGameFolder folder(Settings(200, 1, false));
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QCOMPARE(GameTiles->ShownWidth(), 64);
    QCOMPARE(Buttons->ShownWidth(), 38);
    auto* piece = w.Screen().BoardPanel()->findChild<TCustImg*>(QStringLiteral("I_2_3"));
    QVERIFY(piece);
    QCOMPARE(piece->size(), QSize(64, 64));
    const QImage shown = piece->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // One device pixel of the image for each pixel on the screen.
    const QPixmap image = GameTiles->Pixmap(piece->ImageIndex);
    QCOMPARE(image.size(), shown.size() * w.devicePixelRatio());

    ZoomBoardImages(1.0);
    const QImage designed =
        GameTiles->Pixmap(piece->ImageIndex).toImage().convertToFormat(QImage::Format_RGB32);
    ZoomBoardImages(2.0);
    const QImage smooth = designed.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(SteepestStep(shown) * 10 >= SteepestStep(designed) * 8, "the zoomed piece is blurred");
    QVERIFY(SteepestStep(smooth) < SteepestStep(shown));
    const QImage doubled = designed.scaled(64, 64);
    QVERIFY2(shown != doubled, "the zoomed piece is the designed one pixel-doubled");
  }

  // A click where a button is drawn turns that button's rotor.
  void clicksFindTheirRotor() {
    TGameFolder folder(Settings(200, 1, false));
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.Menus().Item("NewGameItem")->trigger();
    for (auto [row, col] : {std::pair{1, 1}, {2, 3}, {3, 5}}) {
      TCustBtn* button = RotorButton(w, row, col);
      QVERIFY(button);
      const QPoint centre = button->geometry().center();
      QCOMPARE(w.Screen().BoardPanel()->childAt(centre), button);
      QTest::mouseClick(button, Qt::RightButton, {}, button->mapFrom(w.Screen().BoardPanel(), centre));
      QVERIFY(!w.Game().History().empty());
      QCOMPARE(w.Game().History().back(), (TMove{row, col, TTurnDir::Forward}));
    }
    QVERIFY(PiecesOnTheirCells(*w.Board()));
  }

  // The View menu: in and out by steps, back to the designed size, and the window with
  // the board; the zoom chosen is kept for the next start, one left to the screen is not.
  void theViewMenuZoomsAndTheChoiceIsKept() {
    {
      TGameFolder folder(Settings(0, 1, false));
      QVERIFY(folder.Open());
      TPuz1 w;
      w.show();
      w.Menus().Item("ActualSizeItem")->trigger();
      QCOMPARE(w.size(), QSize(327, 278));
      QVERIFY(!w.Menus().Item("ZoomOutItem")->isEnabled());
      w.Menus().Item("ZoomInItem")->trigger();
      w.Menus().Item("ZoomInItem")->trigger();
      QCOMPARE(Session().Zoom, 1.5);
      QCOMPARE(Session().CellPitch, 60);
      QCOMPARE(w.size(), QSize(60 * 8 - 1 + 2 * 6, 60 * 6 - 1 + 278 - 239));
      w.Menus().Item("ZoomOutItem")->trigger();
      QCOMPARE(Session().Zoom, 1.25);
      QVERIFY(w.close());
      QCOMPARE(TGameFolder::ReadBack()->ReadInteger("ZOOM"), 125);
    }
    {
      TGameFolder folder(Settings(0, 1, false));
      QVERIFY(folder.Open());
      {
        TPuz1 w;
        w.show();
        w.Menus().Item("NewGameItem")->trigger();
        QVERIFY(w.close());
      }
      QCOMPARE(TGameFolder::ReadBack()->ReadInteger("ZOOM"), 0);
    }
  }

  // The keyboard cursor and the ring it shows stay on their button and tiles through a zoom.
  void theRingPreviewFollowsAZoom() {
    TGameFolder folder(Settings(100, 1, false));
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.Menus().Item("NewGameItem")->trigger();
    QTest::keyClick(&w, Qt::Key_Right);
    const TRingOverlay* overlay = w.Screen().RingOverlay();
    QVERIFY(overlay && overlay->isVisible());
    const QRect before = overlay->CursorRect();
    w.ZoomTo(200);
    QCOMPARE(overlay->CursorRect().size(), before.size() * 2);
    QCOMPARE(overlay->geometry(), w.Screen().BoardPanel()->rect());
    const TRingPreview& preview = overlay->Preview();
    QVERIFY(!preview.Outline.empty());
    for (const QPointF& point : preview.Outline) {
      bool onATile = false;
      for (auto* frame : w.Screen().BoardPanel()->findChildren<TCustBvl*>())
        onATile = onATile || frame->geometry().contains(point.toPoint());
      QVERIFY(onATile);
    }
  }

  // A window the player makes larger or smaller: the board fills it, centred, and
  // that zoom is the player's.
  void theBoardFitsAResizedWindow() {
    TGameFolder folder(Settings(100, 1, false));
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.resize(900, 700);
    QTRY_COMPARE(w.size(), QSize(900, 700));
    // 273 %: cells of 109 pixels and margins of 11 make 893 x 653 with the bars; 274 %
    // would round the cells up to 110 and the width to 901.
    QCOMPARE(Session().Zoom, 2.73);
    QCOMPARE(Session().CellPitch, 109);
    QCOMPARE(RotorButton(w, 1, 1)->size(), QSize(52, 52));
    const QPoint origin = w.Screen().BoardPanel()->parentWidget()->mapTo(w.centralWidget(), QPoint(0, 0));
    QCOMPARE(origin.x(), (900 - 893) / 2 + 11);
    w.resize(327, 278);
    QTRY_COMPARE(Session().Zoom, 1.0);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
  }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
