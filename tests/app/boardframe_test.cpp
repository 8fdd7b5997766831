// The board frame on its own: the border cells it builds around a board, and that
// freeing them before the next board leaves nothing of the last one behind.
#include "app/boardframe.h"

#include <QPointer>
#include <QtTest>

#include "common/freshsession.h"
#include "model/board.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"

namespace {

// The names of the border cells on one side panel, sorted.
QStringList CellsOn(const TBoardFrame& frame, const char* panel) {
  QStringList names;
  for (QWidget* cell : frame.findChild<QWidget*>(QLatin1String(panel))
                           ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    names << cell->objectName();
  names.sort();
  return names;
}

QStringList ExpectedCells(char side, int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i)
    for (const char* prefix : {"H", "HB", "HSH"})
      names << QStringLiteral("%1%2_%3").arg(prefix).arg(side).arg(i);
  names.sort();
  return names;
}

// What a control paints, on a transparent background.
QImage Rendered(QWidget* w) {
  QImage image(w->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// How colourful the opaque part of an image is: mean HSV saturation, 0..255.
double MeanSaturation(const QImage& image) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128) {
        sum += QColor(image.pixel(x, y)).hsvSaturation();
        ++n;
      }
  return n ? sum / n : 0;
}

}  // namespace

class BoardFrameTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    Session().CellPitch = 40;
    Session().Config.BorderSize = 7;
  }

  void eachBoardGetsItsOwnBorderAndNothingOfTheLastOne() {
    TBoardFrame frame(nullptr, TOnHover());
    frame.BuildBorderFrame({6, 8, false, 1});
    QCOMPARE(CellsOn(frame, "FTopPanel"), ExpectedCells('T', 10));
    frame.FreeBorderFrame();
    frame.BuildBorderFrame({4, 6, true, 3});
    QCOMPARE(CellsOn(frame, "FLeftPanel"), ExpectedCells('L', 4));
    QCOMPARE(CellsOn(frame, "FRightPanel"), ExpectedCells('R', 4));
    QCOMPARE(CellsOn(frame, "FTopPanel"), ExpectedCells('T', 8));
    QCOMPARE(CellsOn(frame, "FBottomPanel"), ExpectedCells('B', 8));
    // The builder's border is plain: image 26 all round.
    for (auto* image : frame.findChildren<TCustImg*>()) QCOMPARE(image->ImageIndex, 26);
    QCOMPARE(frame.findChildren<TCustImg*>().size(), qsizetype(2 * 4 + 2 * 8));
  }

  // A New game on the same board keeps its border cells, which look just the same; any
  // other board, colour set, the builder or another size gets cells of its own, and never
  // a second set beside the first.
  void theBorderIsKeptOnlyForTheSameLookAndSizes_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("builder");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same board") << 6 << 8 << false << 1 << 40 << true;
    QTest::newRow("other colour set") << 6 << 8 << false << 2 << 40 << false;
    QTest::newRow("other grid") << 4 << 6 << false << 1 << 40 << false;
    QTest::newRow("builder") << 6 << 8 << true << 3 << 40 << false;
    QTest::newRow("zoomed") << 6 << 8 << false << 1 << 50 << false;
  }
  void theBorderIsKeptOnlyForTheSameLookAndSizes() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, builder);
    QFETCH(int, set);
    QFETCH(int, pitch);
    QFETCH(bool, kept);
    PublishImageLists();
    TBoardFrame frame(nullptr, TOnHover());
    frame.BuildBorderFrame({6, 8, false, 1});
    const QPointer<QWidget> first = frame.findChild<QWidget*>(QStringLiteral("HL_1"));
    QVERIFY(first);
    Session().CellPitch = pitch;
    frame.BuildBorderFrame({rows, cols, builder, set});
    QCOMPARE(!first.isNull(), kept);
    QCOMPARE(CellsOn(frame, "FLeftPanel"), ExpectedCells('L', rows));
    QCOMPARE(CellsOn(frame, "FTopPanel"), ExpectedCells('T', cols + 2));
    auto* cell = frame.findChild<TCustImg*>(QStringLiteral("HL_1"));
    QCOMPARE(cell->ImageIndex, set * 8 + (builder ? 2 : 0));  // the builder's plain cells: set 3
    QCOMPARE(cell->width(), Session().PieceSize);
    QCOMPARE(frame.findChild<QWidget*>(QStringLiteral("HBL_1"))->width(), pitch - 1);
  }

  // A side cell that looked like a piece of its row would make the board read two columns
  // wider: it shows the row's target, still one of its own per row, but flat and dimmed.
  void sideCellsShowTheRowsTargetsNotPieces() {
    PublishImageLists();
    TBoardFrame frame(nullptr, TOnHover());
    frame.LayoutFor(6, 8);
    for (int set = 0; set < 3; ++set) {
      frame.BuildBorderFrame({6, 8, false, set});
      QList<QImage> targets;
      for (int r = 1; r <= 6; ++r) {
        TCustImg piece(nullptr, TOnHover());
        piece.resize(Session().PieceSize, Session().PieceSize);
        SetTileImage(&piece, QString::number(set) + QString::number(r - 1));
        const QImage pieceLook = Rendered(&piece);
        for (char side : {'L', 'R'}) {
          auto* cell = frame.findChild<TCustImg*>(QStringLiteral("H%1_%2").arg(side).arg(r));
          QVERIFY(cell);
          QCOMPARE(cell->ImageIndex, set * 8 + r - 1);
          const QImage target = Rendered(cell);
          QVERIFY2(target != pieceLook, qPrintable(QStringLiteral("set %1 row %2").arg(set).arg(r)));
          QVERIFY(MeanSaturation(target) < MeanSaturation(pieceLook));
          if (side == 'L') targets << target;
        }
      }
      for (int a = 0; a < targets.size(); ++a)
        for (int b = a + 1; b < targets.size(); ++b) QVERIFY(targets[a] != targets[b]);
      frame.FreeBorderFrame();
    }
  }

  void theFrameFitsTheBoardWithTheBoardPanelOneCellIn_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QSize>("panelSize");
    // 40-pixel cells for the board and its ring of border cells, less the last grid
    // line, plus a 7-pixel strip at either side: 8 x 40 - 1 + 14 = 333 across.
    QTest::newRow("4x6") << 4 << 6 << QSize(333, 239) << QSize(239, 159);
    QTest::newRow("6x8") << 6 << 8 << QSize(413, 319) << QSize(319, 239);
  }

  void theFrameFitsTheBoardWithTheBoardPanelOneCellIn() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QSize, frameSize);
    QFETCH(QSize, panelSize);
    TBoardFrame frame(nullptr, TOnHover());
    QCOMPARE(frame.LayoutFor(rows, cols), frameSize);
    QCOMPARE(frame.size(), frameSize);
    QCOMPARE(frame.BoardOrigin(), QPoint(47, 40));
    QCOMPARE(frame.BoardPanel()->size(), panelSize);
  }
};

QTEST_MAIN(BoardFrameTest)
#include "boardframe_test.moc"
