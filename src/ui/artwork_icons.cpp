// Dialog pictures, menu images and the program's icons: flat shapes with soft
// gradients, so that they sit well beside the desktop's own icons.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "ui/artwork.h"
#include "ui/artwork_kit.h"

using namespace art;

namespace {

// These colours are shared between pictures: ruby, gold and sapphire make the rows of the board
// icon and three cells of the menu grid, and green marks add, play, exit and restart. Changing one
// here recolours all its users together.
const QColor kRuby(214, 48, 62), kGold(240, 190, 40), kEmerald(36, 170, 96), kSapphire(44, 104, 214);
const QColor kGreen(46, 170, 79), kRed(218, 68, 83), kBlue(47, 128, 237);

// Top and bottom are in the painter's own units, not fractions of the shape, so a caller passes
// roughly the y range of what it fills. Outside that range the end colours simply continue.
QLinearGradient Vertical(qreal top, qreal bottom, const QColor& a, const QColor& b) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0.0, a);
  g.setColorAt(1.0, b);
  return g;
}

// Fills a path and draws its line in one go. It leaves the painter without a pen, a state the bare
// drawPath and drawEllipse calls after it count on, but the given fill stays behind as the current
// brush. Code that then wants a line alone has to set Qt::NoBrush first.
void FillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line,
                  qreal width) {
  p.setBrush(fill);
  // A Qt pen of width 0 is not invisible but a hairline one pixel wide at any scale, so width 0 is
  // turned into no pen here. PaintHelpBook uses this for its small sizes.
  p.setPen(width > 0 ? QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
}

// Sets no pen of its own, so the caller must have none active, or both the shadow and the glyph
// would get an outline. The shadow is the same path moved down by the given distance and goes
// first, to lie under the glyph; 0 leaves it out.
void Glyph(QPainter& p, const QPainterPath& glyph, const QColor& colour, qreal shadow) {
  if (shadow > 0) {
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(glyph.translated(0, shadow));
  }
  p.setBrush(colour);
  p.drawPath(glyph);
}

// Turns a line into a closed shape that can be filled with a brush, united with other shapes or
// outlined in turn, which a pen stroke can't. Half the width falls on each side of the line.
// Simplifying merges the parts that overlap, so a later outline shows no edges inside the shape.
QPainterPath Stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(line).simplified();
}

// ---- Pictures (32 x 32) -------------------------------------------------------------

void PaintQuestion(QPainter& p) {
  DrawBadge(p, QPointF(16, 16), 14.5, QColor(84, 104, 214));
  Glyph(p, QuestionGlyph(QPointF(16, 16.5), 20), Qt::white, 0.8);
}

void PaintInformation(QPainter& p) {
  DrawBadge(p, QPointF(16, 16), 14.5, QColor(38, 140, 224));
  Glyph(p, InfoGlyph(QPointF(16, 16.5), 20), Qt::white, 0.8);
}

void PaintIdea(QPainter& p) {
  const QPointF glass(16, 12.2);
  // The gradient reaches alpha 0 at 15.5, the radius of the ellipse it fills, so the glow fades
  // out with no visible rim. Keep the two radii equal.
  QRadialGradient halo(glass, 15.5);
  halo.setColorAt(0.0, QColor(255, 230, 90, 150));
  halo.setColorAt(1.0, QColor(255, 230, 90, 0));
  p.setBrush(halo);
  p.drawEllipse(glass, 15.5, 15.5);

  QPainterPath bulb = Circle(glass, 8.6);
  QPainterPath neck;
  neck.moveTo(10.0, 16.0);
  neck.lineTo(22.0, 16.0);
  neck.lineTo(19.6, 21.6);
  neck.lineTo(12.4, 21.6);
  neck.closeSubpath();
  // Uniting glass and neck gives one silhouette, so the outline doesn't cut across the bulb where
  // they meet. The neck's top corners lie inside the glass: at y 16 the circle is about 7.7 wide
  // to either side and the neck 6.
  bulb = bulb.united(neck);
  QRadialGradient light(glass + QPointF(-2, -2.5), 11);
  light.setColorAt(0.0, QColor(255, 253, 220));
  light.setColorAt(0.55, QColor(255, 214, 64));
  light.setColorAt(1.0, QColor(238, 160, 16));
  FillOutlined(p, bulb, light, QColor(170, 110, 0), 0.9);

  // The glowing filament.
  QPainterPath filament;
  filament.moveTo(13.6, 20.5);
  filament.lineTo(13.6, 14.5);
  filament.lineTo(14.8, 12.6);
  filament.lineTo(16.0, 14.5);
  filament.lineTo(17.2, 12.6);
  filament.lineTo(18.4, 14.5);
  filament.lineTo(18.4, 20.5);
  // The filament is an open path, and Qt fills an open path as if it were closed. Without this the
  // bulb's gradient, still set as the brush, would fill the zigzag.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 100, 0, 220), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(filament);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(12.6, 8.6), 2.0, 2.6);

  // The screw base.
  QLinearGradient metal(12, 0, 20, 0);
  metal.setColorAt(0.0, QColor(120, 128, 140));
  metal.setColorAt(0.4, QColor(226, 230, 236));
  metal.setColorAt(1.0, QColor(100, 108, 120));
  // The base starts at y 21.4, slightly above the neck's end at 21.6, and is drawn later, so it
  // hides the outline at the bottom of the neck.
  FillOutlined(p, RoundRect(QRectF(12.2, 21.4, 7.6, 5.6), 1.2), metal, QColor(70, 76, 88), 0.8);
  p.setPen(QPen(QColor(70, 76, 88), 0.8));
  p.drawLine(QPointF(12.6, 23.3), QPointF(19.4, 23.3));
  p.drawLine(QPointF(12.6, 25.1), QPointF(19.4, 25.1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 64, 74));
  p.drawPath(RoundRect(QRectF(14.2, 27.0, 3.6, 2.2), 1.0));
}

void PaintWarning(QPainter& p) {
  const QPainterPath triangle = Polygon(QPointF(16, 18.2), 15.0, 3);
  // The round joins of the stroke soften the three corners and push the edge out by 1.6, half of
  // 3.2. The stroke alone would be a hollow band, so the triangle is united with it to fill the
  // middle.
  QPainterPath rounded = Stroke(triangle, 3.2).united(triangle);
  FillOutlined(p, rounded, Vertical(2, 30, QColor(255, 214, 80), QColor(240, 156, 20)), QColor(176, 106, 0),
               0.9);
  Glyph(p, ExclamationGlyph(QPointF(16, 19.8), 14.5), QColor(60, 40, 0), 0);
}

void PaintError(QPainter& p) {
  DrawBadge(p, QPointF(16, 16), 14.5, QColor(222, 58, 52));
  Glyph(p, CrossGlyph(QPointF(16, 16), 10, 3.4), Qt::white, 0.8);
}

void PaintPuzzlePiece(QPainter& p) {
  // One outline is built from a square body, two tabs and a notch. The top tab reaches down to y
  // 11.2 and the right tab back to x 22.8, each 1.2 inside the body, so they fuse with it instead
  // of just touching. The notch reaches x 8.2, cutting 3.2 into the left side.
  QPainterPath piece = RoundRect(QRectF(5, 10, 19, 19), 2);
  piece = piece.united(Circle(QPointF(14.5, 7.2), 4.0));
  piece = piece.united(Circle(QPointF(26.8, 19.5), 4.0));
  piece = piece.subtracted(Circle(QPointF(4.6, 19.5), 3.6));
  FillOutlined(p, piece, Vertical(3, 29, QColor(128, 210, 96), QColor(48, 140, 52)), QColor(30, 96, 36), 1.0);
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawPath(RoundRect(QRectF(8, 12.5, 13, 5), 2.5));
}

void PaintStar(QPainter& p) {
  const QPainterPath star = Star(QPointF(16, 17), 14.8, 6.4, 5);
  // As with the warning triangle, a stroke united with its own shape rounds the points, here by
  // 0.8.
  FillOutlined(p, Stroke(star, 1.6).united(star), Vertical(2, 30, QColor(255, 234, 130), QColor(246, 170, 0)),
               QColor(176, 110, 0), 0.9);
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawPath(Star(QPointF(16, 17), 7.0, 3.0, 5));
}

void PaintGear(QPainter& p) {
  const QPainterPath gear = Gear(QPointF(16, 16), 14.8, 11.4, 4.8, 10);
  FillOutlined(p, gear, Vertical(1, 31, QColor(176, 188, 204), QColor(88, 102, 124)), QColor(52, 62, 80),
               1.0);
  // Without this the ring would be filled with the gear's gradient and cover the middle of the
  // wheel.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
  p.drawEllipse(QPointF(16, 16), 8.0, 8.0);
  p.setPen(Qt::NoPen);
}

// The select game icon: a small sorted board with two rotors.
void PaintBoardIcon(QPainter& p) {
  FillOutlined(p, RoundRect(QRectF(1.5, 1.5, 29, 29), 4),
               Vertical(1, 31, QColor(72, 86, 112), QColor(36, 44, 62)), QColor(20, 26, 38), 1.0);
  const QColor rows[3] = {kRuby, kGold, kSapphire};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Tiles are 7.5 wide at a step of 8.5, which leaves gaps of 1: they start at 3.5, 12 and
      // 20.5, and the last ends at 28 inside the frame.
      const QRectF tile(3.5 + c * 8.5, 3.5 + r * 8.5, 7.5, 7.5);
      p.setBrush(Vertical(tile.top(), tile.bottom(), Shade(rows[r], 0.3), Shade(rows[r], -0.2)));
      p.drawPath(RoundRect(tile, 1.6));
      p.setBrush(QColor(255, 255, 255, 90));
      // The gloss is the tile drawn in by 1 at the sides, 0.8 at the top and 4 at the bottom,
      // which leaves a strip of 5.5 x 2.7 in the upper half.
      p.drawPath(RoundRect(tile.adjusted(1, 0.8, -1, -4), 1.2));
    }
  }
  // The knobs lie across the corners where four tiles meet, on the falling diagonal, so they have
  // to come after the whole grid.
  DrawKnob(p, QPointF(11.75, 11.75), 3.9, false);
  DrawKnob(p, QPointF(20.25, 20.25), 3.9, false);
}

// The add picture icon: a landscape photo with a plus badge.
void PaintAddPicture(QPainter& p) {
  FillOutlined(p, RoundRect(QRectF(1.5, 4.5, 26, 21), 1.5), QColor(250, 250, 252), QColor(110, 120, 136),
               1.0);
  const QRectF view(4, 7, 21, 16);
  // The clip keeps sun and hills inside the photo and off its white border. It must be gone before
  // the badge is drawn, because the badge reaches past the view's right edge at 25 and lower edge
  // at 23 and would be cut off there.
  p.save();
  p.setClipRect(view);
  p.setBrush(Vertical(view.top(), view.bottom(), QColor(96, 176, 246), QColor(206, 236, 255)));
  p.drawRect(view);
  p.setBrush(QColor(255, 210, 60));
  p.drawEllipse(QPointF(19.5, 11), 2.6, 2.6);
  // The scene is painted from back to front, the paler far hill before the darker near one. Both
  // paths start and end on the view's lower corners, so no sky shows beneath them.
  QPainterPath far;
  far.moveTo(4, 23);
  far.lineTo(4, 18);
  far.quadTo(10, 11, 16, 17);
  far.quadTo(20, 15, 25, 18);
  far.lineTo(25, 23);
  far.closeSubpath();
  p.setBrush(QColor(96, 168, 90));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(4, 23);
  near.lineTo(4, 21);
  near.quadTo(14, 16, 25, 21.5);
  near.lineTo(25, 23);
  near.closeSubpath();
  p.setBrush(QColor(52, 128, 56));
  p.drawPath(near);
  p.restore();
  DrawBadge(p, QPointF(24.5, 24.5), 6.8, kGreen);
  Glyph(p, PlusGlyph(QPointF(24.5, 24.5), 7.4, 2.2), Qt::white, 0);
}

// ---- Menu images (16 x 16) ------------------------------------------------------------

void MenuShuffle(QPainter& p) {
  // Green and orange keep both arrows clear on a blue menu highlight.
  const QColor kOrange(236, 128, 24);
  QPainterPath rising;
  rising.moveTo(1.0, 12.0);
  rising.cubicTo(6.0, 12.0, 6.5, 4.5, 11.0, 4.5);
  QPainterPath falling;
  falling.moveTo(1.0, 4.5);
  falling.cubicTo(6.0, 4.5, 6.5, 12.0, 11.0, 12.0);
  // The falling arrow goes first and the rising one passes over it at the crossing. The strokes
  // end flat at x 11 and the straight arrows begin at 10.5, so half a pixel of overlap hides the
  // joint.
  p.setBrush(kGreen);
  p.drawPath(Stroke(falling, 2.0, Qt::FlatCap));
  DrawArrow(p, QPointF(10.5, 12.0), QPointF(15.5, 12.0), 2.0, 4.6, kGreen);
  p.setBrush(kOrange);
  p.drawPath(Stroke(rising, 2.0, Qt::FlatCap));
  DrawArrow(p, QPointF(10.5, 4.5), QPointF(15.5, 4.5), 2.0, 4.6, kOrange);
}

void MenuGrid(QPainter& p) {
  const QColor colours[4] = {kRuby, kGold, kEmerald, kSapphire};
  for (int i = 0; i < 4; ++i) {
    // The remainder gives the column and the quotient the row: i = 2 is column 0, row 1, so its
    // cell starts at (1.5, 8.5). Cells of 6 at a step of 7 leave a gap of one pixel.
    const QRectF cell(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6);
    FillOutlined(p, RoundRect(cell, 1.2),
                 Vertical(cell.top(), cell.bottom(), Shade(colours[i], 0.3), colours[i]),
                 Shade(colours[i], -0.45), 1.0);
  }
}

// The outline of a sheet with its top right corner cut off between (9.5, 1.5) and (13.5, 5.5).
// MenuNewPage repeats those two points for its fold, so they have to move together. Lines one
// pixel wide centred on half coordinates cover whole pixels, which keeps the straight edges sharp
// at this size.
QPainterPath Page() {
  QPainterPath page;
  page.moveTo(2.5, 1.5);
  page.lineTo(9.5, 1.5);
  page.lineTo(13.5, 5.5);
  page.lineTo(13.5, 14.5);
  page.lineTo(2.5, 14.5);
  page.closeSubpath();
  return page;
}

void MenuNewPage(QPainter& p) {
  FillOutlined(p, Page(), Vertical(1, 15, Qt::white, QColor(226, 232, 240)), QColor(106, 116, 132), 1.0);
  QPainterPath fold;
  fold.moveTo(9.5, 1.5);
  fold.lineTo(9.5, 5.5);
  fold.lineTo(13.5, 5.5);
  // The fold is left open: the fill closes it into a triangle, while the pen follows the two drawn
  // sides. The slanted side already has its line from the page.
  FillOutlined(p, fold, QColor(210, 218, 228), QColor(106, 116, 132), 1.0);
  DrawBadge(p, QPointF(11.5, 11.5), 4.5, kGreen);
  Glyph(p, PlusGlyph(QPointF(11.5, 11.5), 5.0, 1.6), Qt::white, 0);
}

void MenuBin(QPainter& p) {
  const QColor dark = Shade(kRed, -0.45);
  // The handle is an outline without fill, and its lower edge at 3.5 disappears under the lid,
  // which starts at 3.0 and is drawn next.
  FillOutlined(p, RoundRect(QRectF(6, 1, 4, 2.5), 0.8), Qt::NoBrush, dark, 1.0);
  FillOutlined(p, RoundRect(QRectF(1.5, 3.0, 13, 2.2), 0.8), Vertical(3, 5, Shade(kRed, 0.2), kRed), dark,
               1.0);
  QPainterPath body;
  body.moveTo(3.0, 6.0);
  body.lineTo(13.0, 6.0);
  body.lineTo(12.0, 14.5);
  body.lineTo(4.0, 14.5);
  body.closeSubpath();
  FillOutlined(p, body, Vertical(6, 15, Shade(kRed, 0.15), Shade(kRed, -0.15)), dark, 1.0);
  p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
  for (qreal x : {6.0, 8.0, 10.0}) p.drawLine(QPointF(x, 7.8), QPointF(x, 12.8));
  p.setPen(Qt::NoPen);
}

void MenuPencil(QPainter& p) {
  p.save();
  p.translate(8, 8);
  // The pencil is laid out flat along the x axis round the origin, with its point at -9.5. A
  // negative angle turns anticlockwise on screen, so the point ends up at the lower left, near
  // (1.3, 14.7), and the rubber at the upper right.
  p.rotate(-45);
  const QColor ink(80, 62, 30);
  QPainterPath tip;
  tip.moveTo(-9.5, 0);
  tip.lineTo(-5, -2.3);
  tip.lineTo(-5, 2.3);
  tip.closeSubpath();
  FillOutlined(p, tip, QColor(244, 214, 164), ink, 0.8);
  // The lead follows the slope of the wood: the tip widens by 2.3 over 4.5, which makes about 1.0
  // at 1.9 behind the point.
  QPainterPath lead;
  lead.moveTo(-9.5, 0);
  lead.lineTo(-7.6, -1.0);
  lead.lineTo(-7.6, 1.0);
  lead.closeSubpath();
  p.setBrush(QColor(50, 50, 56));
  p.drawPath(lead);
  // This gradient is turned along with the painter, so it shades the shaft across its thickness
  // and not from the top to the bottom of the image.
  QLinearGradient body(0, -2.3, 0, 2.3);
  body.setColorAt(0.0, QColor(255, 222, 110));
  body.setColorAt(1.0, QColor(232, 160, 20));
  QPainterPath shaft;
  shaft.addRect(QRectF(-5, -2.3, 10, 4.6));
  FillOutlined(p, shaft, body, ink, 0.8);
  FillOutlined(p, RoundRect(QRectF(5, -2.3, 1.8, 4.6), 0.3), QColor(196, 204, 214), ink, 0.8);
  FillOutlined(p, RoundRect(QRectF(6.8, -2.3, 2.6, 4.6), 1.0), QColor(240, 130, 150), ink, 0.8);
  p.restore();
}

void MenuRename(QPainter& p) {
  FillOutlined(p, RoundRect(QRectF(0.5, 3.5, 15, 9), 1.5), Qt::white, QColor(106, 116, 132), 1.0);
  QPainterPath letter;
  letter.moveTo(2.6, 10.6);
  letter.lineTo(5.3, 5.2);
  letter.lineTo(8.0, 10.6);
  // The second moveTo starts the crossbar as a separate line. Its ends lie on the legs, and Stroke
  // melts the pieces into one letter.
  letter.moveTo(3.7, 8.7);
  letter.lineTo(6.9, 8.7);
  p.setBrush(QColor(40, 48, 62));
  p.drawPath(Stroke(letter, 1.5));
  p.setPen(QPen(kBlue, 1.1));
  p.drawLine(QPointF(11.5, 5.0), QPointF(11.5, 11.0));
  p.drawLine(QPointF(10.2, 4.6), QPointF(12.8, 4.6));
  p.drawLine(QPointF(10.2, 11.4), QPointF(12.8, 11.4));
  p.setPen(Qt::NoPen);
}

void MenuUndo(QPainter& p) {
  const QColor orange(232, 104, 36);
  QPainterPath hook;
  hook.moveTo(13.0, 13.5);
  // The last control point has the same y as the end, so the curve arrives level and runs straight
  // into the arrow. The arrow begins at 6.5, half a pixel back on the hook, to leave no seam.
  hook.cubicTo(14.8, 8.0, 11.5, 5.2, 6.0, 5.2);
  p.setBrush(orange);
  p.drawPath(Stroke(hook, 2.2));
  DrawArrow(p, QPointF(6.5, 5.2), QPointF(0.8, 5.2), 2.2, 5.4, orange);
}

void MenuSave(QPainter& p) {
  const QColor blue(58, 112, 196);
  FillOutlined(p, RoundRect(QRectF(1.5, 1.5, 13, 13), 1.5),
               Vertical(1, 15, Shade(blue, 0.2), Shade(blue, -0.1)), Shade(blue, -0.5), 1.0);
  p.setBrush(QColor(220, 226, 234));
  p.drawRect(QRectF(4.5, 2, 7, 4));
  p.setBrush(QColor(60, 70, 90));
  p.drawRect(QRectF(9, 2.6, 1.5, 2.8));
  p.setBrush(QColor(250, 250, 252));
  p.drawPath(RoundRect(QRectF(3.5, 8.5, 9, 6), 0.8));
  p.setPen(QPen(QColor(150, 160, 176), 0.8));
  p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
  p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
  p.setPen(Qt::NoPen);
}

void MenuGear(QPainter& p) {
  FillOutlined(p, Gear(QPointF(8, 8), 7.5, 5.5, 2.3, 8),
               Vertical(0, 16, QColor(160, 172, 188), QColor(92, 104, 124)), QColor(50, 60, 76), 0.9);
}

void MenuExit(QPainter& p) {
  const QColor wood(168, 104, 58), ink(88, 52, 26);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 1.0));
  p.drawRect(QRectF(1.5, 1.5, 8, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 36, 34));
  // The dark opening begins at 2, where the inner edge of the frame's line lies (a width of 1
  // centred on 1.5). The open door is drawn after it and covers its left part.
  p.drawRect(QRectF(2, 2, 7, 12));
  QPainterPath door;
  door.moveTo(1.5, 1.5);
  // The free edge of the door is lower than the hinge edge, by 1.5 at the top and 0.5 at the
  // bottom, which makes the leaf seem to swing towards the viewer.
  door.lineTo(6.5, 3.0);
  door.lineTo(6.5, 15.0);
  door.lineTo(1.5, 14.5);
  door.closeSubpath();
  FillOutlined(p, door, Vertical(1, 15, Shade(wood, 0.2), wood), ink, 1.0);
  p.setBrush(QColor(250, 220, 120));
  p.drawEllipse(QPointF(5.2, 8.6), 0.8, 0.8);
  DrawArrow(p, QPointF(8.0, 8.0), QPointF(15.5, 8.0), 2.2, 5.2, kGreen);
}

void MenuPlay(QPainter& p) {
  DrawBadge(p, QPointF(8, 8), 7.5, kGreen);
  QPainterPath play;
  play.moveTo(6.2, 4.6);
  play.lineTo(11.6, 8.0);
  play.lineTo(6.2, 11.4);
  play.closeSubpath();
  // The thin stroke rounds the triangle's corners by 0.4, half its width.
  Glyph(p, Stroke(play, 0.8).united(play), Qt::white, 0);
}

void MenuNote(QPainter& p) {
  const QColor violet(142, 68, 173);
  p.setBrush(violet);
  for (const QPointF c : {QPointF(4.2, 12.6), QPointF(11.8, 11.0)}) {
    // Each head is tilted about its own centre, hence move first, then turn. The state is restored
    // on every pass, or the second head would be placed relative to the first and tilted twice.
    p.save();
    p.translate(c);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 2.6, 1.9);
    p.restore();
  }
  p.drawRect(QRectF(5.8, 3.2, 1.3, 9.2));
  p.drawRect(QRectF(13.4, 1.6, 1.3, 9.2));
  QPainterPath beam;
  // The beam runs from the left side of the first stem, 5.8, to the right side of the second, 13.4
  // + 1.3 = 14.7. A stem that moves takes the beam's corners with it.
  beam.moveTo(5.8, 3.2);
  beam.lineTo(14.7, 1.6);
  beam.lineTo(14.7, 4.2);
  beam.lineTo(5.8, 5.8);
  beam.closeSubpath();
  p.drawPath(beam);
}

// The page block is the cover moved by one unit right and down, so the book needs that much room
// beyond r, plus half a line. The cover of MenuHelpBook ends at y 14.5, which puts the pages at
// 15.5 and still inside 16.
void SmallBook(QPainter& p, const QRectF& r) {
  // r is the cover; the page block peeks out on the right and at the bottom.
  const QColor blue(52, 110, 200);
  FillOutlined(p, RoundRect(r.translated(1, 1), 1.2), QColor(248, 244, 230), QColor(120, 114, 96), 0.9);
  FillOutlined(p, RoundRect(r, 1.2), Vertical(r.top(), r.bottom(), Shade(blue, 0.2), Shade(blue, -0.15)),
               Shade(blue, -0.5), 0.9);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() * 0.16, r.height() - 1));
}

void MenuHelpBook(QPainter& p) {
  SmallBook(p, QRectF(2.5, 1.0, 10.5, 13.5));
  Glyph(p, QuestionGlyph(QPointF(8.2, 7.8), 9.5), Qt::white, 0);
}

void MenuInfo(QPainter& p) {
  DrawBadge(p, QPointF(8, 8), 7.5, QColor(38, 140, 224));
  Glyph(p, InfoGlyph(QPointF(8, 8.3), 10.5), Qt::white, 0);
}

void MenuHouse(QPainter& p) {
  const QColor roof(212, 76, 60), wall(244, 230, 200), ink(96, 70, 50);
  FillOutlined(p, RoundRect(QRectF(11, 2.5, 2, 4), 0.3), QColor(150, 96, 70), ink, 0.8);
  FillOutlined(p, RoundRect(QRectF(3.5, 7.0, 9, 7.5), 0.5), wall, ink, 1.0);
  QPainterPath top;
  top.moveTo(1.0, 8.0);
  top.lineTo(8.0, 1.5);
  top.lineTo(15.0, 8.0);
  // The roof is an open line drawn twice with a pen: 3.2 wide in the dark shade, then 1.8 in the
  // roof colour, leaving an edge of 0.7 on both sides. With a brush set, the space under the gable
  // would be filled too.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Shade(roof, -0.4), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(top);
  p.setPen(QPen(roof, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(top);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(140, 84, 48));
  p.drawRect(QRectF(6.8, 10.0, 2.6, 4.5));
}

// Sizes follow from s, so the same code serves the menu image and LinkIcon. At s = 16 the centre
// is (8, 8) and the radius 7.2, which leaves 0.8 to each side for the outer half of the outline.
void DrawGlobe(QPainter& p, qreal s) {
  // s: the globe's box side; drawn around (s / 2, s / 2).
  const QPointF c(s / 2, s / 2);
  const qreal r = s * 0.45;
  QRadialGradient sea(c + QPointF(-0.3 * r, -0.35 * r), 1.4 * r);
  sea.setColorAt(0.0, QColor(150, 214, 255));
  sea.setColorAt(0.5, QColor(52, 138, 222));
  sea.setColorAt(1.0, QColor(22, 72, 150));
  // The width grows with the globe but never falls below 0.8: at 16 the division would give 0.5,
  // too faint to see well. It takes over above a size of 25.6.
  FillOutlined(p, Circle(c, r), sea, QColor(20, 60, 120), std::max<qreal>(0.8, s / 32));
  p.save();
  // The lines end at the rim, and the clip stops their pen width from sticking out beyond the
  // disc.
  p.setClipPath(Circle(c, r));
  const qreal w = std::max<qreal>(0.8, s / 26);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 170), w));
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
  p.drawEllipse(c, r * 0.5, r);
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  for (qreal k : {-0.52, 0.52}) {
    const qreal y = c.y() + k * r;
    // Half the length of a chord at height k on a circle, by Pythagoras, so the parallels end on
    // the rim. For k = 0.52 and r = 7.2 this is about 6.15.
    const qreal half = r * std::sqrt(1 - k * k);
    p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
  }
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  // The highlight fits within the disc by its own measures, so it can be drawn after the clip has
  // been dropped.
  p.drawEllipse(QRectF(c.x() - 0.7 * r, c.y() - 0.9 * r, 0.9 * r, 0.6 * r));
}

void DrawEnvelope(QPainter& p, qreal s) {
  // s: the envelope's box side; the envelope is wider than high.
  const qreal u = s / 16.0;
  const QRectF body(1.0 * u, 3.5 * u, 14.0 * u, 9.5 * u);
  const QColor ink(104, 112, 128);
  // The line stays at least 0.9 wide: at 16 the factor would give 0.7, at 32 it gives 1.4.
  const qreal w = std::max<qreal>(0.9, u * 0.7);
  FillOutlined(p, RoundRect(body, 1.0 * u),
               Vertical(body.top(), body.bottom(), Qt::white, QColor(228, 232, 240)), ink, w);
  QPainterPath folds;
  folds.moveTo(body.bottomLeft() + QPointF(0.6 * u, -0.4 * u));
  folds.lineTo(body.center() + QPointF(-1.6 * u, 0.4 * u));
  folds.moveTo(body.bottomRight() + QPointF(-0.6 * u, -0.4 * u));
  folds.lineTo(body.center() + QPointF(1.6 * u, 0.4 * u));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(ink, 110), w * 0.8));
  p.drawPath(folds);
  QPainterPath flap;
  flap.moveTo(body.topLeft() + QPointF(0.3 * u, 0.3 * u));
  flap.lineTo(body.center().x(), body.top() + 5.6 * u);
  flap.lineTo(body.topRight() + QPointF(-0.3 * u, 0.3 * u));
  flap.closeSubpath();
  FillOutlined(p, flap,
               Vertical(body.top(), body.top() + 5.6 * u, QColor(238, 242, 248), QColor(214, 220, 230)), ink,
               w);
  // Below 24 the seal would be a blot of under three pixels in the smallest, 16 pixel case. Its
  // centre lies 0.4 units above the flap's tip and its radius is 1.4, so it covers the tip.
  if (s >= 24) {
    // A little red seal where the flap meets.
    p.setBrush(QColor(208, 56, 56));
    p.drawEllipse(QPointF(body.center().x(), body.top() + 5.2 * u), 1.4 * u, 1.4 * u);
  }
}

void MenuEnvelope(QPainter& p) {
  DrawEnvelope(p, 16);
}

void MenuGlobe(QPainter& p) {
  DrawGlobe(p, 16);
}

void MenuGamepad(QPainter& p) {
  QPainterPath pad = RoundRect(QRectF(0.5, 4.5, 15, 8), 4);
  // The two circles reach y 14.2, below the body's edge at 12.5, and so form the grips. Uniting
  // them first gives the pad a single outline.
  pad = pad.united(Circle(QPointF(3.8, 11.2), 3.0)).united(Circle(QPointF(12.2, 11.2), 3.0));
  FillOutlined(p, pad, Vertical(4, 15, QColor(96, 106, 126), QColor(48, 54, 68)), QColor(28, 32, 42), 1.0);
  p.setBrush(QColor(236, 240, 246));
  p.drawPath(PlusGlyph(QPointF(4.4, 8.6), 4.6, 1.5));
  p.setBrush(kRed);
  p.drawEllipse(QPointF(11.2, 7.6), 1.2, 1.2);
  p.setBrush(kGreen);
  p.drawEllipse(QPointF(13.0, 9.6), 1.2, 1.2);
}

void MenuTrophy(QPainter& p) {
  const QColor ink(150, 96, 0);
  QPainterPath cup;
  cup.moveTo(3.5, 1.5);
  cup.lineTo(12.5, 1.5);
  cup.cubicTo(12.5, 7.5, 10.5, 9.5, 8.0, 9.5);
  cup.cubicTo(5.5, 9.5, 3.5, 7.5, 3.5, 1.5);
  cup.closeSubpath();
  // The handles are full circles without fill. The cup is painted over them later and hides their
  // inner parts, which leaves the two ears.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 1.2));
  p.drawEllipse(QRectF(1.0, 2.5, 4.0, 4.0));
  p.drawEllipse(QRectF(11.0, 2.5, 4.0, 4.0));
  p.setPen(Qt::NoPen);
  // One gradient over the full height is shared by cup, stem and foot, so the shading runs on from
  // part to part instead of starting again in each.
  const QBrush gold = Vertical(1, 15, QColor(255, 232, 120), QColor(230, 160, 10));
  FillOutlined(p, cup, gold, ink, 1.0);
  FillOutlined(p, RoundRect(QRectF(7.0, 9.0, 2.0, 3.0), 0.3), gold, ink, 0.8);
  FillOutlined(p, RoundRect(QRectF(4.5, 12.0, 7.0, 2.5), 0.6), gold, ink, 1.0);
}

// The turn arrows of the game in play: a blue hook whose arrow points back (undo) or,
// mirrored, forward (redo); distinct from the builder's orange drop arrow.
void TurnHook(QPainter& p, bool forward) {
  const QColor blue(40, 112, 214);
  p.save();
  if (forward) {
    // Together these two steps map x to 16 - x, so the arrow's tip moves from 0.6 to 15.4. The
    // order matters: scaling first would reverse the shift too and put the hook outside the image.
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  QPainterPath hook;
  hook.moveTo(12.5, 14.0);
  hook.cubicTo(16.0, 9.5, 12.5, 4.8, 6.8, 5.6);
  p.setBrush(blue);
  p.drawPath(Stroke(hook, 2.4));
  DrawArrow(p, QPointF(7.4, 5.6), QPointF(0.6, 5.8), 2.4, 6.0, blue);
  p.restore();
}

void MenuUndoTurn(QPainter& p) {
  TurnHook(p, false);
}

void MenuRedoTurn(QPainter& p) {
  TurnHook(p, true);
}

// Back to the start: a green ring arrow round a small board cell.
void MenuRestart(QPainter& p) {
  const QRectF box(2.2, 2.2, 11.6, 11.6);
  QPainterPath ring;
  // Qt counts arc angles anticlockwise from three o'clock. The ring starts at 70 degrees, near the
  // top, and runs 290 on to 360, so the upper right stays open for the arrowhead. Without
  // arcMoveTo, arcTo would first draw a line from the path's origin to the ring.
  ring.arcMoveTo(box, 70);
  ring.arcTo(box, 70, 290);
  p.setBrush(kGreen);
  p.drawPath(Stroke(ring, 2.2));
  DrawArrow(p, QPointF(8.4, 2.2), QPointF(13.6, 2.6), 2.2, 5.2, kGreen);
  FillOutlined(p, RoundRect(QRectF(5.6, 5.6, 4.8, 4.8), 1.0), Vertical(5.6, 10.4, Shade(kRuby, 0.3), kRuby),
               Shade(kRuby, -0.45), 0.8);
}

void MenuPause(QPainter& p) {
  DrawBadge(p, QPointF(8, 8), 7.5, QColor(236, 150, 20));
  p.setBrush(Qt::white);
  p.drawPath(RoundRect(QRectF(5.0, 4.4, 2.3, 7.2), 0.6));
  p.drawPath(RoundRect(QRectF(8.7, 4.4, 2.3, 7.2), 0.6));
}

// A code label: a tag with three short lines of text on it.
void CodeTag(QPainter& p, const QRectF& r) {
  QPainterPath tag = RoundRect(r, 1.2);
  FillOutlined(p, tag, Vertical(r.top(), r.bottom(), Qt::white, QColor(226, 232, 240)), QColor(106, 116, 132),
               1.0);
  p.setPen(QPen(kBlue, 1.0));
  for (int i = 0; i < 3; ++i) {
    // The lines lie at fixed distances of 2.5, 4.7 and 6.9 below the top, whatever the height, so
    // a tag must be clearly higher than 6.9; the callers use 8.5 and 9. The last line stops 2
    // units earlier, like the end of a paragraph.
    const qreal y = r.top() + 2.5 + 2.2 * i;
    p.drawLine(QPointF(r.left() + 2.0, y), QPointF(r.right() - (i == 2 ? 4.0 : 2.0), y));
  }
  p.setPen(Qt::NoPen);
}

void MenuCopyCode(QPainter& p) {
  CodeTag(p, QRectF(1.5, 1.5, 9.5, 9.0));
  // The second tag is opaque and lies 4 units right and down, so it covers part of the first, as a
  // copy on top of its original.
  CodeTag(p, QRectF(5.5, 5.5, 9.5, 9.0));
}

void MenuEnterCode(QPainter& p) {
  const QColor wood(176, 120, 64);
  FillOutlined(p, RoundRect(QRectF(2.0, 2.5, 12.0, 12.5), 1.5), Vertical(2, 15, Shade(wood, 0.2), wood),
               Shade(wood, -0.5), 1.0);
  FillOutlined(p, RoundRect(QRectF(5.5, 1.0, 5.0, 3.0), 0.8), QColor(196, 204, 214), QColor(90, 98, 112),
               0.8);
  // The sheet goes on after the board and below the clip, whose lower edge is at y 4.
  CodeTag(p, QRectF(4.0, 5.0, 8.0, 8.5));
}

// A magnifying glass with its lens at the upper left and the handle to the lower right,
// and what the lens shows: a plus, a minus, or a square at its true size.
void Magnifier(QPainter& p, int sign) {
  const QPointF lens(6.5, 6.5);
  const qreal r = 4.6;
  const QColor rim(70, 78, 92);
  p.save();
  p.translate(lens);
  p.rotate(45);
  // The handle is laid along the x axis and turned by 45 degrees, clockwise on screen, so it
  // points to the lower right. It starts 0.4 inside the lens radius, and the lens painted over it
  // afterwards hides that end.
  FillOutlined(p, RoundRect(QRectF(r - 0.4, -1.5, 6.6, 3.0), 1.2), QColor(150, 92, 44),
               Shade(QColor(150, 92, 44), -0.5), 0.8);
  p.restore();
  FillOutlined(p, Circle(lens, r), Vertical(1.5, 11.5, QColor(236, 246, 255), QColor(170, 206, 238)), rim,
               1.4);
  p.setBrush(QColor(30, 60, 120));
  if (sign > 0) {
    p.drawPath(PlusGlyph(lens, 5.4, 1.6));
  } else if (sign < 0) {
    p.drawRect(QRectF(lens.x() - 2.7, lens.y() - 0.8, 5.4, 1.6));
  } else {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 60, 120), 1.2));
    p.drawRect(QRectF(lens.x() - 2.2, lens.y() - 2.2, 4.4, 4.4));
    // The square is the one symbol drawn with a pen, so this branch takes the pen away again, as
    // the other two never set one.
    p.setPen(Qt::NoPen);
  }
}

void MenuZoomIn(QPainter& p) {
  Magnifier(p, 1);
}
void MenuZoomOut(QPainter& p) {
  Magnifier(p, -1);
}
// A light bulb: the next good turn.
void MenuHint(QPainter& p) {
  const QColor glass(255, 214, 64);
  FillOutlined(p, Circle(QPointF(8, 6.4), 4.6), Vertical(1.8, 11, Shade(glass, 0.45), glass),
               QColor(176, 120, 0), 1.0);
  // The socket starts at 10.6, a little above the glass's lowest point at 11, so the two overlap
  // without a gap.
  FillOutlined(p, RoundRect(QRectF(5.6, 10.6, 4.8, 3.6), 0.8), QColor(176, 184, 196), QColor(88, 96, 110),
               0.8);
  p.setBrush(QColor(88, 96, 110));
  p.drawRect(QRectF(6.8, 14.2, 2.4, 1.2));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(6.4, 4.8), 1.2, 1.6);
}

// A turning arrow round a check: the whole solution played.
void MenuSolve(QPainter& p) {
  DrawArcArrow(p, QPointF(8, 8), 5.6, 110, 290, 1.6, 3.0, kBlue);
  // The check comes after the arrow and has its own dark edge, which keeps it clear of the blue
  // ring round it.
  const QPainterPath check = CheckGlyph(QPointF(8, 8.4), 7.0, 2.0);
  FillOutlined(p, check, kGreen, Shade(kGreen, -0.5), 0.6);
}

void MenuActualSize(QPainter& p) {
  Magnifier(p, 0);
}

// ---- Builder menu images (16 x 16) ------------------------------------------------------

void BuilderDefine(QPainter& p) {
  // The ring, drawn most of the way round, and the pencil drawing it along its edge.
  const QPointF c(6.6, 8.4);
  const qreal r = 5.2;
  QPainterPath ring;
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  ring.arcMoveTo(box, 20);
  // From 20 degrees, 295 more lead to 315, the lower right of the ring. The pencil's point is
  // placed at that same angle.
  ring.arcTo(box, 20, 295);
  p.setBrush(QColor(240, 132, 30));
  p.drawPath(Stroke(ring, 2.0));
  p.save();
  // 0.707 is the sine and cosine of 45 degrees, so this is the point where the ring ends, about
  // (10.3, 12.1). The pencil has its point at the origin here and is turned to lean to the upper
  // right. If the ring's end angle changes, this offset has to follow.
  p.translate(c + QPointF(r * 0.707, r * 0.707));
  p.rotate(-45);
  const QColor ink(80, 62, 30);
  QPainterPath tip;
  tip.moveTo(0, 0);
  tip.lineTo(3.0, -1.8);
  tip.lineTo(3.0, 1.8);
  tip.closeSubpath();
  FillOutlined(p, tip, QColor(244, 214, 164), ink, 0.7);
  p.setBrush(QColor(50, 50, 56));
  p.drawEllipse(QPointF(0.6, 0), 0.7, 0.5);
  QPainterPath shaft;
  shaft.addRect(QRectF(3.0, -1.8, 4.6, 3.6));
  FillOutlined(p, shaft, QColor(250, 196, 60), ink, 0.7);
  FillOutlined(p, RoundRect(QRectF(7.6, -1.8, 1.8, 3.6), 0.6), QColor(240, 130, 150), ink, 0.7);
  p.restore();
}

void BuilderComplete(QPainter& p) {
  const QPainterPath check = CheckGlyph(QPointF(8, 8.6), 13.5, 3.0);
  FillOutlined(p, check, kGreen, Shade(kGreen, -0.5), 0.9);
}

void BuilderDelete(QPainter& p) {
  const QPainterPath cross = CrossGlyph(QPointF(8, 8), 9.5, 3.0);
  FillOutlined(p, cross, kRed, Shade(kRed, -0.5), 0.9);
}

// ---- Icons ------------------------------------------------------------------------------

void PaintHelpBook(QPainter& p, int pixels) {
  const bool small = pixels < 24;
  const QColor blue(52, 110, 200);
  const QRectF cover(5.0, 1.5, 20.5, 25.5);
  // Widths are in units of the 32 box, so a small icon needs a larger number: 1.6 at 16 pixels
  // comes to 0.8 on screen, where 0.9 would shrink to 0.45.
  const qreal line = small ? 1.6 : 0.9;
  // The page block, seen along the right and bottom edges.
  const QRectF pages = cover.translated(1.8, 1.8);
  FillOutlined(p, RoundRect(pages, 2), QColor(250, 246, 232), QColor(150, 140, 116), line);
  if (!small) {
    p.setPen(QPen(QColor(200, 190, 160), 0.5));
    for (qreal k : {0.6, 1.2})
      p.drawLine(QPointF(cover.left() + 2.5, cover.bottom() + k),
                 QPointF(cover.right() + k, cover.bottom() + k));
    p.setPen(Qt::NoPen);
    // The bookmark ribbon hanging out at the bottom.
    QPainterPath ribbon;
    ribbon.moveTo(19.5, pages.bottom() - 1.0);
    ribbon.lineTo(22.5, pages.bottom() - 1.0);
    ribbon.lineTo(22.5, 31.5);
    // The middle point is 1.5 higher than the two ends, which cuts the swallow tail into the
    // ribbon.
    ribbon.lineTo(21.0, 30.0);
    ribbon.lineTo(19.5, 31.5);
    ribbon.closeSubpath();
    p.setBrush(QColor(206, 44, 56));
    p.drawPath(ribbon);
  }
  FillOutlined(p, RoundRect(cover, 2),
               Vertical(cover.top(), cover.bottom(), Shade(blue, 0.25), Shade(blue, -0.2)),
               Shade(blue, -0.55), line);
  p.setBrush(QColor(0, 0, 0, 55));
  p.drawPath(RoundRect(QRectF(cover.left() + 0.6, cover.top() + 0.6, 3.4, cover.height() - 1.2), 1.5));
  if (!small) {
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawPath(RoundRect(QRectF(cover.left() + 5, cover.top() + 1.2, cover.width() - 6.5, 6), 2));
  }
  const QPointF mid(cover.center().x() + 1.6, cover.center().y() + 0.4);
  // At small sizes the question mark is larger and, through width 0 below, has no outline, which
  // would otherwise eat up its thin strokes.
  const QPainterPath glyph = QuestionGlyph(mid, small ? 19 : 17);
  if (!small) {
    p.setBrush(QColor(20, 40, 90, 110));
    p.drawPath(glyph.translated(0, 0.8));
  }
  FillOutlined(p, glyph, QColor(255, 222, 90), QColor(170, 120, 0), small ? 0 : 0.5);
}

// Paints on a QImage with the state the helpers here expect: smooth edges and no pen.
QImage PaintIconImage(int size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared, or stray data would show round the
  // shape.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  paint(p);
  return image;
}

// Both icons are painted anew at each of these sizes instead of being scaled from one image, so
// the small ones can use bolder lines and fewer details.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

QPixmap PaintPicture(int index) {
  // The position in this table is the picture's index, and the index isn't checked, so it must lie
  // from 0 to PictureCount - 1. If the count grows without a new entry, the language fills the
  // rest with null pointers; too many entries don't compile.
  void (*const paint[PictureCount])(QPainter&) = {PaintQuestion,  PaintInformation, PaintIdea, PaintWarning,
                                                  PaintError,     PaintPuzzlePiece, PaintStar, PaintGear,
                                                  PaintBoardIcon, PaintAddPicture};
  return Canvas(32, 32, paint[index]);
}

void PaintPictures(TImageList& list) {
  AddPainted(list, PictureCount, PaintPicture);
}

QPixmap PaintMenuImage(int index) {
  // The same scheme as in PaintPicture: position is index. A function inserted in the middle
  // shifts the index of all that follow, so the numbering used by callers must change with it.
  void (*const paint[MenuImageCount])(QPainter&) = {
      MenuShuffle,   MenuGrid,     MenuNewPage,  MenuBin,        MenuPencil, MenuRename,
      MenuUndo,      MenuSave,     MenuGear,     MenuExit,       MenuPlay,   MenuNote,
      MenuHelpBook,  MenuInfo,     MenuHouse,    MenuEnvelope,   MenuGlobe,  MenuGamepad,
      MenuTrophy,    MenuUndoTurn, MenuRedoTurn, MenuRestart,    MenuPause,  MenuCopyCode,
      MenuEnterCode, MenuZoomIn,   MenuZoomOut,  MenuActualSize, MenuHint,   MenuSolve};
  return Canvas(16, 16, paint[index]);
}

void PaintMenuImages(TImageList& list) {
  AddPainted(list, MenuImageCount, PaintMenuImage);
}

void PaintBuilderMenuImages(TImageList& list) {
  // These three have no table or index function; the order in this loop is the order in which they
  // are added to the list.
  for (auto paint : {BuilderDefine, BuilderComplete, BuilderDelete}) list.Add(Canvas(16, 16, paint));
}

QImage ApplicationIconImage(int size) {
  return PaintIconImage(size, [size](QPainter& p) { DrawApplicationIcon(p, size); });
}

// Unlike the help book, the emblem is given its box in real pixels and the painter isn't scaled
// here. Being separate from ApplicationIconImage, it can also draw with a painter the caller
// already has.
void DrawApplicationIcon(QPainter& p, int size) {
  DrawEmblem(p, QRectF(0, 0, size, size), size);
}

QImage HelpBookIconImage(int size) {
  return PaintIconImage(size, [size](QPainter& p) {
    // The divisor is a floating point number on purpose: with whole numbers 16 / 32 would be 0 and
    // the book would vanish. At 16 the factor is 0.5.
    p.scale(size / 32.0, size / 32.0);
    PaintHelpBook(p, size);
  });
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : kIconSizes) icon.addPixmap(QPixmap::fromImage(ApplicationIconImage(size)));
  return icon;
}

QIcon HelpBookIcon() {
  QIcon icon;
  for (int size : kIconSizes) icon.addPixmap(QPixmap::fromImage(HelpBookIconImage(size)));
  return icon;
}

// The size is both the canvas and the box side for the drawing, so the envelope and globe adapt
// their line widths to it, and the envelope shows its seal from 24 upwards.
QPixmap LinkIcon(bool mail, int size) {
  return Canvas(size, size, [mail, size](QPainter& p) {
    if (mail)
      DrawEnvelope(p, size);
    else
      DrawGlobe(p, size);
  });
}
