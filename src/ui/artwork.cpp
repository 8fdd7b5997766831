// The board's tiles: three colour sets of row faces and border plates, and the
// builder's set.
#include "ui/artwork.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "ui/artwork_kit.h"

using namespace art;

namespace {

constexpr int kTile = 32;

// How a colour set looks: polished gems, matte glazed earthenware, bright arcade plastic.
enum class TFinish { Gem, Glaze, Neon };

struct TColourSet {
  TFinish finish;
  QColor rows[6];
};

// Row colours run through the rainbow so that a solved board reads top to bottom; within
// a set the rows also differ in brightness, and each row carries its own mark.
const TColourSet kSets[3] = {
    {TFinish::Gem,
     {QColor(200, 36, 56), QColor(232, 128, 26), QColor(238, 196, 44), QColor(28, 158, 86),
      QColor(36, 90, 204), QColor(140, 68, 182)}},
    {TFinish::Glaze,
     {QColor(200, 104, 78), QColor(222, 176, 96), QColor(150, 174, 112), QColor(72, 156, 148),
      QColor(106, 124, 196), QColor(166, 118, 166)}},
    {TFinish::Neon,
     {QColor(255, 46, 99), QColor(255, 140, 26), QColor(255, 230, 30), QColor(84, 230, 84),
      QColor(26, 206, 255), QColor(160, 84, 255)}},
};

// The raised edge of a tile or plate: a light line along the top and left fading into
// a shaded one along the bottom and right, with a clear gap of 2 x gap between them.
void StrokeRaisedEdge(QPainter& p, const QRectF& body, int lightAlpha, int darkAlpha, qreal gap,
                      qreal radius) {
  QLinearGradient bevel(0, 0, kTile, kTile);
  bevel.setColorAt(0.0, QColor(255, 255, 255, lightAlpha));
  bevel.setColorAt(0.5 - gap, QColor(255, 255, 255, 0));
  bevel.setColorAt(0.5 + gap, QColor(0, 0, 0, 0));
  bevel.setColorAt(1.0, QColor(0, 0, 0, darkAlpha));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(bevel), 1.2));
  p.drawPath(RoundRect(body.adjusted(1.6, 1.6, -1.6, -1.6), radius));
  p.setPen(Qt::NoPen);
}

void FillBody(QPainter& p, const QColor& base, TFinish finish) {
  const QRectF body(0, 0, kTile, kTile);
  p.setPen(Qt::NoPen);
  p.setBrush(Shade(base, finish == TFinish::Neon ? -0.35 : -0.5));
  p.drawPath(RoundRect(body, 5));

  const qreal top = finish == TFinish::Glaze ? 0.16 : 0.32;
  const qreal bottom = finish == TFinish::Glaze ? -0.16 : -0.26;
  QLinearGradient fill(0, 1, 0, kTile - 1);
  fill.setColorAt(0.0, Shade(base, top));
  fill.setColorAt(0.5, base);
  fill.setColorAt(1.0, Shade(base, bottom));
  p.setBrush(fill);
  p.drawPath(RoundRect(body.adjusted(1, 1, -1, -1), 4));

  // Raised edge: light along the top and left, shade along the bottom and right.
  StrokeRaisedEdge(p, body, 170, 90, 0.02, 3.4);

  // The gloss on the upper half.
  const int glossAlpha = finish == TFinish::Glaze ? 55 : finish == TFinish::Neon ? 105 : 125;
  QLinearGradient gloss(0, 2, 0, 15);
  gloss.setColorAt(0.0, QColor(255, 255, 255, glossAlpha));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 8));
  p.setBrush(gloss);
  p.drawPath(RoundRect(QRectF(2.6, 2.2, kTile - 5.2, 12.5), 3.6));
}

void DrawMark(QPainter& p, const QPainterPath& mark, const QColor& base, TFinish finish) {
  p.setPen(Qt::NoPen);
  switch (finish) {
    case TFinish::Gem: {
      // A raised white inlay with a soft drop shadow.
      p.setBrush(QColor(0, 0, 0, 105));
      p.drawPath(mark.translated(0, 1.0));
      QLinearGradient inlay(0, 8, 0, 24);
      inlay.setColorAt(0.0, QColor(255, 255, 255));
      inlay.setColorAt(1.0, Mix(QColor(255, 255, 255), base, 0.22));
      p.setBrush(inlay);
      p.setPen(QPen(WithAlpha(Shade(base, -0.55), 170), 0.8));
      p.drawPath(mark);
      break;
    }
    case TFinish::Glaze:
      // Pressed into the clay: dark hollow with its lower edge catching the light.
      p.setBrush(QColor(255, 255, 255, 120));
      p.drawPath(mark.translated(0, 0.9));
      p.setBrush(WithAlpha(Shade(base, -0.58), 235));
      p.drawPath(mark);
      break;
    case TFinish::Neon:
      // Dark ink with a light rim, bold on the bright plastic.
      p.setBrush(QColor(255, 255, 255, 150));
      p.drawPath(mark.translated(0, 1.0));
      p.setBrush(QColor(28, 22, 44, 225));
      p.drawPath(mark);
      break;
  }
}

void PaintFace(QPainter& p, const TColourSet& set, int row) {
  FillBody(p, set.rows[row], set.finish);
  DrawMark(p, RowMark(row, QPointF(16, 16.2), 15), set.rows[row], set.finish);
}

// A chevron pointing towards the board: down under the top border, up over the bottom one.
QPainterPath Chevron(bool pointsDown) {
  QPainterPath line;
  const qreal tipY = pointsDown ? 19.0 : 13.0;
  const qreal armY = pointsDown ? 13.5 : 18.5;
  line.moveTo(11.0, armY);
  line.lineTo(16, tipY);
  line.lineTo(21.0, armY);
  QPainterPathStroker stroker;
  stroker.setWidth(2.3);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(line).simplified();
}

void DrawRivets(QPainter& p, const QColor& light, const QColor& dark) {
  for (const QPointF c : {QPointF(5.5, 5.5), QPointF(26.5, 5.5), QPointF(5.5, 26.5), QPointF(26.5, 26.5)}) {
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(c + QPointF(0, 0.6), 2.0, 2.0);
    QRadialGradient head(c + QPointF(-0.6, -0.7), 2.4);
    head.setColorAt(0.0, light);
    head.setColorAt(1.0, dark);
    p.setBrush(head);
    p.drawEllipse(c, 1.8, 1.8);
  }
}

void PlateEdge(QPainter& p, const QColor& rim, const QLinearGradient& fill) {
  const QRectF body(0, 0, kTile, kTile);
  p.setPen(Qt::NoPen);
  p.setBrush(rim);
  p.drawPath(RoundRect(body, 4));
  p.setBrush(fill);
  p.drawPath(RoundRect(body.adjusted(1, 1, -1, -1), 3));
  StrokeRaisedEdge(p, body, 150, 110, 0.0, 2.4);
}

// The plate's pressed chevron pointing at the board, with a rivet in each corner.
void StampChevronAndRivets(QPainter& p, bool top, const QColor& highlight, const QColor& ink,
                           const QColor& rivetLight, const QColor& rivetDark) {
  p.setPen(Qt::NoPen);
  const QPainterPath chevron = Chevron(top);
  p.setBrush(highlight);
  p.drawPath(chevron.translated(0, 0.9));
  p.setBrush(ink);
  p.drawPath(chevron);
  DrawRivets(p, rivetLight, rivetDark);
}

// The gem set sits in gold: a brushed gold plate.
void PaintGoldPlate(QPainter& p, bool top) {
  QLinearGradient gold(0, 1, 0, kTile - 1);
  gold.setColorAt(0.0, QColor(252, 232, 150));
  gold.setColorAt(0.42, QColor(218, 170, 64));
  gold.setColorAt(0.58, QColor(176, 126, 36));
  gold.setColorAt(1.0, QColor(232, 196, 104));
  PlateEdge(p, QColor(96, 64, 14), gold);
  p.setPen(QPen(QColor(255, 255, 255, 28), 0.6));
  for (qreal y = 3.5; y < kTile - 3; y += 2) p.drawLine(QPointF(3, y), QPointF(kTile - 3, y));
  StampChevronAndRivets(p, top, QColor(255, 246, 200, 170), QColor(110, 70, 12, 230), QColor(255, 248, 210),
                        QColor(150, 104, 26));
}

// The glazed set sits in a wooden frame.
void PaintWoodPlate(QPainter& p, bool top) {
  QLinearGradient wood(0, 1, 0, kTile - 1);
  wood.setColorAt(0.0, QColor(196, 142, 88));
  wood.setColorAt(1.0, QColor(142, 94, 52));
  PlateEdge(p, QColor(78, 48, 24), wood);
  // Grain: slow waves of darker lines, the same on every plate so the frame runs on.
  p.save();
  p.setClipPath(RoundRect(QRectF(1.5, 1.5, kTile - 3, kTile - 3), 2.5));
  for (int i = 0; i < 7; ++i) {
    QPainterPath grain;
    const qreal y0 = 3.0 + i * 4.3;
    grain.moveTo(0, y0);
    for (int x = 0; x <= kTile; x += 2)
      grain.lineTo(x, y0 + 0.9 * std::sin(x * 0.22 + i * 1.3) + 0.5 * std::sin(x * 0.61 + i));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(92, 54, 24, i % 2 ? 70 : 45), i % 3 == 0 ? 0.9 : 0.6));
    p.drawPath(grain);
  }
  p.restore();
  StampChevronAndRivets(p, top, QColor(255, 226, 180, 110), QColor(74, 40, 16, 230), QColor(250, 226, 160),
                        QColor(128, 92, 40));
}

// The neon set sits in dark gunmetal with a glowing arrow.
void PaintGunmetalPlate(QPainter& p, bool top) {
  QLinearGradient metal(0, 1, 0, kTile - 1);
  metal.setColorAt(0.0, QColor(84, 92, 114));
  metal.setColorAt(0.5, QColor(46, 52, 68));
  metal.setColorAt(1.0, QColor(30, 34, 46));
  PlateEdge(p, QColor(14, 16, 22), metal);
  const QColor glow(26, 206, 255);
  const QColor pink(255, 46, 99);
  // A thin light strip along the board side of the plate.
  const qreal stripY = top ? kTile - 5.0 : 4.0;
  p.setBrush(WithAlpha(pink, 70));
  p.drawRoundedRect(QRectF(4, stripY - 1.2, kTile - 8, 2.4), 1.2, 1.2);
  p.setBrush(WithAlpha(Shade(pink, 0.35), 240));
  p.drawRoundedRect(QRectF(5, stripY - 0.5, kTile - 10, 1.0), 0.5, 0.5);
  const QPainterPath chevron = Chevron(top);
  QPainterPathStroker halo;
  halo.setWidth(2.6);
  halo.setJoinStyle(Qt::RoundJoin);
  p.setBrush(WithAlpha(glow, 60));
  p.drawPath(halo.createStroke(chevron).united(chevron));
  p.setBrush(Shade(glow, 0.45));
  p.drawPath(chevron);
  DrawRivets(p, QColor(190, 198, 214), QColor(50, 56, 70));
}

void PaintPlate(QPainter& p, TFinish finish, bool top) {
  switch (finish) {
    case TFinish::Gem:
      PaintGoldPlate(p, top);
      break;
    case TFinish::Glaze:
      PaintWoodPlate(p, top);
      break;
    case TFinish::Neon:
      PaintGunmetalPlate(p, top);
      break;
  }
}

// The builder's blank tile: an empty slot waiting to be picked.
void PaintBuilderTile(QPainter& p) {
  const QColor base(140, 154, 176);
  FillBody(p, base, TFinish::Glaze);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1.0, Qt::DotLine));
  p.drawPath(RoundRect(QRectF(8.5, 8.5, 15, 15), 2.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 82, 102, 120));
  p.drawEllipse(QPointF(16, 16), 1.6, 1.6);
}

// The builder's picked tile: glowing amber with a check mark.
void PaintPickedTile(QPainter& p) {
  const QColor base(255, 174, 20);
  FillBody(p, base, TFinish::Gem);
  const QPainterPath check = CheckGlyph(QPointF(16, 16.5), 16, 3.6);
  p.setBrush(QColor(120, 60, 0, 130));
  p.drawPath(check.translated(0, 1.1));
  p.setBrush(QColor(255, 255, 255));
  p.setPen(QPen(QColor(150, 74, 0, 200), 0.8));
  p.drawPath(check);
  p.setPen(Qt::NoPen);
}

// The builder's border: a sheet of blueprint paper.
void PaintBlueprint(QPainter& p) {
  QLinearGradient paper(0, 0, 0, kTile);
  paper.setColorAt(0.0, QColor(44, 104, 178));
  paper.setColorAt(1.0, QColor(28, 74, 140));
  PlateEdge(p, QColor(14, 40, 84), paper);
  p.save();
  p.setClipPath(RoundRect(QRectF(2, 2, kTile - 4, kTile - 4), 2));
  for (int i = 0; i <= 8; ++i) {
    const qreal at = 4.5 + i * 4 - 0.5 * (i == 8);
    const bool major = (i % 4) == 0;
    p.setPen(QPen(QColor(220, 236, 255, major ? 110 : 45), major ? 0.9 : 0.6));
    p.drawLine(QPointF(at - 0.5, 0), QPointF(at - 0.5, kTile));
    p.drawLine(QPointF(0, at - 0.5), QPointF(kTile, at - 0.5));
  }
  p.restore();
  // A compass circle with a centre cross, drawn in chalk.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(236, 246, 255, 210), 1.1));
  p.drawEllipse(QPointF(16, 16), 6.5, 6.5);
  p.setPen(QPen(QColor(236, 246, 255, 170), 0.9));
  p.drawLine(QPointF(16, 7.5), QPointF(16, 24.5));
  p.drawLine(QPointF(7.5, 16), QPointF(24.5, 16));
  p.setPen(Qt::NoPen);
}

// A row's colour as the side border shows it: the empty slot its pieces go to, sunk into
// the frame, flat and dimmed, with the mark only outlined, so that it reads as the
// row's target and never as one more piece.
void PaintTarget(QPainter& p, const TColourSet& set, int row) {
  const QColor base = set.rows[row];
  const QColor flat = Mix(base, QColor(150, 150, 150), 0.45);
  const QRectF body(0, 0, kTile, kTile);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(Shade(flat, -0.55), 150));
  p.drawPath(RoundRect(body.adjusted(2, 2, -2, -2), 5));
  p.setBrush(flat);
  p.drawPath(RoundRect(body.adjusted(3, 3, -3, -3), 4));
  // Sunken: the shade along the top and left, the light along the bottom and right.
  QLinearGradient hollow(0, 0, kTile, kTile);
  hollow.setColorAt(0.0, QColor(0, 0, 0, 120));
  hollow.setColorAt(0.5, QColor(0, 0, 0, 0));
  hollow.setColorAt(1.0, QColor(255, 255, 255, 130));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(hollow), 1.4));
  p.drawPath(RoundRect(body.adjusted(3.7, 3.7, -3.7, -3.7), 3.4));
  p.setPen(QPen(WithAlpha(Shade(base, -0.5), 210), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(RowMark(row, QPointF(16, 16.2), 13));
  p.setPen(Qt::NoPen);
}

using TPaintRow = void (*)(QPainter&, const TColourSet&, int);

// Tile index: set * 8 + k for the three colour sets (k 0..5 the rows painted by paintRow,
// 6 and 7 the top and bottom plates), then the builder's three; the rest is shared.
QPixmap PaintTile(int index, TPaintRow paintRow) {
  constexpr int kSetTiles = 8;
  if (index >= 3 * kSetTiles) {
    void (*const builder[3])(QPainter&) = {PaintBuilderTile, PaintPickedTile, PaintBlueprint};
    return Canvas(kTile, kTile, builder[index - 3 * kSetTiles]);
  }
  const TColourSet& set = kSets[index / kSetTiles];
  const int k = index % kSetTiles;
  if (k < 6) return Canvas(kTile, kTile, [&](QPainter& p) { paintRow(p, set, k); });
  return Canvas(kTile, kTile, [&](QPainter& p) { PaintPlate(p, set.finish, k == 6); });
}

}  // namespace

QPixmap PaintGameTile(int index) {
  return PaintTile(index, PaintFace);
}

QPixmap PaintTargetTile(int index) {
  return PaintTile(index, PaintTarget);
}

void PaintGameTiles(TImageList& list) {
  AddPainted(list, GameTileCount, PaintGameTile);
}

void PaintTargetTiles(TImageList& list) {
  AddPainted(list, GameTileCount, PaintTargetTile);
}
