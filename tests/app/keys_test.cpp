// The ring preview and keyboard play in the real window, offscreen: the outline and
// arrows against the rings of the model, the preview on hover and during a slide, and
// keyboard turns against the same turns made with the mouse.
#include <QMenu>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "store/sessioncore.h"
#include "ui/ringoverlay.h"

namespace {

// A user puzzle on 4x6 with a two-tile ring, a six-tile ring and a non-convex
// eight-tile one.
const std::vector<std::string> kUserPuzzle{"9_1=Mine~Odd rings", "9_1_11=11,12", "9_1_14=14,15,25,35,34,24",
                                           "9_1_22=21,22,23,33,43,42,41,31"};

// Pixels of the board panel drawn in either arrow colour.
int PreviewPixels(QWidget* panel) {
  const QImage image = panel->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xffffff;
      if (p == (TRingOverlay::BackColour.rgb() & 0xffffff) ||
          p == (TRingOverlay::ForwardColour.rgb() & 0xffffff))
        ++count;
    }
  return count;
}

QPointF FrameCentre(const TPnt* tile) {
  return QRectF(dynamic_cast<QWidget*>(tile->Frame)->geometry()).center();
}

// The arrow heads from the tile it starts beside towards the tile target.
bool PointsTowards(const TRingArrow& arrow, const TPnt* from, const TPnt* target) {
  const QPointF way = FrameCentre(target) - FrameCentre(from);
  const QPointF dir = arrow.To - arrow.From;
  return QPointF::dotProduct(way, dir) > 0.9 * std::hypot(way.x(), way.y()) * std::hypot(dir.x(), dir.y());
}

// What the board holds, piece by piece.
std::vector<int> Contents(const TBoard& board) {
  std::vector<int> contents;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* t = board.TileAt(r, c);
      contents.push_back(t->Value * 10000 + t->HomeY * 100 + t->HomeX);
    }
  return contents;
}

void StartShuffled(TPuz1& w, int game, int grid) {
  QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_%1_%2").arg(game).arg(grid));
  QVERIFY(item);
  item->trigger();
  w.NewGameItemClick();
  QVERIFY(!w.Idle());
}

}  // namespace

class KeysTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void outlineAndArrowsFollowTheRing_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    for (int game = 1; game <= 8; ++game)
      for (int grid = 1; grid <= 3; ++grid) QTest::addRow("game %d grid %d", game, grid) << game << grid;
    QTest::addRow("user puzzle") << 9 << 1;
  }

  void outlineAndArrowsFollowTheRing() {
    QFETCH(int, game);
    QFETCH(int, grid);
    TGameFolder folder(QuietSettings(), kUserPuzzle);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    StartShuffled(w, game, grid);
    const auto buttons = w.Screen().BoardPanel()->findChildren<TCustBtn*>();
    QVERIFY(!buttons.isEmpty());
    for (TCustBtn* button : buttons) {
      const TBtn* rotor = RotorOfButton(*w.Board(), button);
      Hover(button, true);
      QVERIFY(w.Screen().RingOverlay()->isVisible());
      const TRingPreview& preview = w.Screen().RingOverlay()->Preview();
      const int n = rotor->Count();
      QCOMPARE(static_cast<int>(preview.Outline.size()), n);
      QCOMPARE(static_cast<int>(preview.Forward.size()), n);
      QCOMPARE(static_cast<int>(preview.Back.size()), n);
      for (int i = 0; i < n; ++i) {
        const TPnt* tile = rotor->Tiles[static_cast<std::size_t>(i)];
        QVERIFY2(dynamic_cast<QWidget*>(tile->Frame)->geometry().contains(preview.Outline[i].toPoint()),
                 qPrintable(button->objectName()));
        // Forward: to the next ring position; back: to the previous one.
        QVERIFY(PointsTowards(preview.Forward[i], tile, rotor->Tile((i + 1) % n)));
        QVERIFY(PointsTowards(preview.Back[i], tile, rotor->Tile((i + n - 1) % n)));
      }
      Hover(button, false);
      QVERIFY(!w.Screen().RingOverlay()->isVisible());
    }
  }

  void previewShowsOnHoverHidesDuringTheSlideAndComesBack() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QWidget* panel = w.Screen().BoardPanel();
    // An idle board previews nothing.
    Hover(RotorButton(w, 2, 2), true);
    QCOMPARE(PreviewPixels(panel), 0);
    Hover(RotorButton(w, 2, 2), false);

    StartShuffled(w, 1, 1);
    TCustBtn* button = RotorButton(w, 2, 2);
    QCOMPARE(PreviewPixels(panel), 0);
    Hover(button, true);
    QVERIFY(PreviewPixels(panel) > 40);
    // The overlay never takes the pointer: the button is still what a click finds.
    QCOMPARE(panel->childAt(button->geometry().center()), button);

    // Mid-slide: grab the board whenever a piece of the ring moves.
    QWidget* piece = PieceControl(*w.Board()->RotorAt(2, 2)->Tile(0));
    std::vector<int> midSlide;
    struct TGrabOnMove : QObject {
      QWidget* Panel;
      std::vector<int>* Seen;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move) Seen->push_back(PreviewPixels(Panel));
        return false;
      }
    } grabber;
    grabber.Panel = panel;
    grabber.Seen = &midSlide;
    piece->installEventFilter(&grabber);
    QTest::mouseClick(button, Qt::RightButton);
    piece->removeEventFilter(&grabber);
    QVERIFY(midSlide.size() >= 2);
    for (int seen : midSlide) QCOMPARE(seen, 0);
    QVERIFY(PreviewPixels(panel) > 40);
    Hover(button, false);
    QCOMPARE(PreviewPixels(panel), 0);
  }

  void keyboardTurnsMatchTheClicks() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    // Keys, the cursor's button after each, and the turns they make.
    struct TStep {
      Qt::Key Key;
      Qt::KeyboardModifiers Modifiers;
      const char* Cursor;
    };
    const std::vector<TStep> steps{{Qt::Key_Right, {}, "B_2_3"},  // the first key only shows the cursor
                                   {Qt::Key_Right, {}, "B_2_4"},
                                   {Qt::Key_Z, {}, "B_2_4"},
                                   {Qt::Key_Down, {}, "B_3_4"},
                                   {Qt::Key_X, {}, "B_3_4"},
                                   {Qt::Key_Down, {}, "B_1_4"},
                                   {Qt::Key_Space, {}, "B_1_4"},
                                   {Qt::Key_Left, {}, "B_1_3"},
                                   {Qt::Key_Left, {}, "B_1_2"},
                                   {Qt::Key_Left, {}, "B_1_1"},
                                   {Qt::Key_Left, {}, "B_1_5"},
                                   {Qt::Key_Space, Qt::ShiftModifier, "B_1_5"},
                                   {Qt::Key_Up, {}, "B_3_5"},
                                   {Qt::Key_Z, {}, "B_3_5"}};
    const std::vector<std::pair<const char*, Qt::MouseButton>> clicks{{"B_2_4", Qt::LeftButton},
                                                                      {"B_3_4", Qt::RightButton},
                                                                      {"B_1_4", Qt::RightButton},
                                                                      {"B_1_5", Qt::LeftButton},
                                                                      {"B_3_5", Qt::LeftButton}};
    std::vector<int> byKeys, byClicks;
    {
      SetTestSeed(7);
      TPuz1 w;
      w.show();
      StartShuffled(w, 1, 1);
      for (const TStep& step : steps) {
        QTest::keyClick(&w, step.Key, step.Modifiers);
        QVERIFY(w.Screen().CursorButton());
        QCOMPARE(w.Screen().CursorButton()->objectName(), QString::fromLatin1(step.Cursor));
      }
      // The cursor is drawn, with its rotor's ring.
      QCOMPARE(w.Screen().RingOverlay()->CursorRect(), w.Screen().CursorButton()->geometry());
      QVERIFY(PreviewPixels(w.Screen().BoardPanel()) > 40);
      QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("5"));
      QCOMPARE(static_cast<int>(w.Game().History().size()), 5);
      QVERIFY(PiecesOnTheirCells(*w.Board()));
      byKeys = Contents(*w.Board());
      const TScriptedAnswers leave(w);  // leave without the question
    }
    {
      SetTestSeed(7);
      TPuz1 w;
      w.show();
      StartShuffled(w, 1, 1);
      for (const auto& [name, mouse] : clicks)
        QTest::mouseClick(w.Screen().BoardPanel()->findChild<TCustBtn*>(QString::fromLatin1(name)), mouse);
      QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("5"));
      byClicks = Contents(*w.Board());
      const TScriptedAnswers leave(w);
    }
    QCOMPARE(byKeys, byClicks);
  }

  void aWinByKeyboard() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    StartShuffled(w, 1, 1);
    // Every piece home, then the cursor's first rotor turned forward: one Z from won.
    PutEveryPieceHome(*w.Board());
    w.Board()->RotorAt(2, 3)->TurnForward();
    QTest::keyClick(&w, Qt::Key_Up);
    QCOMPARE(w.Screen().CursorButton()->objectName(), QStringLiteral("B_2_3"));
    TMessageAnswerer answer;
    QTest::keyClick(&w, Qt::Key_Z);
    QVERIFY(w.Game().IsSolved());
    QVERIFY(w.Game().Won());
    // The game is over: no cursor, no preview, and keys turn nothing.
    QVERIFY(!w.Screen().RingOverlay()->isVisible());
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    const std::vector<int> won = Contents(*w.Board());
    QTest::keyClick(&w, Qt::Key_X);
    QCOMPARE(Contents(*w.Board()), won);
  }

  void everyRotorButtonHasAName() {
    TGameFolder folder(QuietSettings(), kUserPuzzle);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    StartShuffled(w, 9, 1);
    QCOMPARE(RotorButton(w, 1, 4)->accessibleName(), QStringLiteral("Rotor row 1, column 4, 6 tiles"));
    QCOMPARE(RotorButton(w, 1, 1)->accessibleName(), QStringLiteral("Rotor row 1, column 1, 2 tiles"));
  }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
