// Drawing helpers shared by the artwork files.
#include "ui/artwork_kit.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Shared by the whole process and not locked, so a TRatioScale and the painting it is meant for
// belong on the same thread.
qreal ExtraScale = 1.0;
}  // namespace

qreal Ratio() {
  // Without an application object there is no screen to ask, so the base counts as 1.
  if (qGuiApp == nullptr) return ExtraScale;
  // Only the screen's part is held at 1 or more: a screen at 1.5 with a scale of 2 gives 3, while
  // a scale below 1 can still bring the result under 1.
  return std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) * ExtraScale;
}

// Keeps the previous factor instead of assuming 1, so scopes can nest. The inner scale replaces
// the outer one and does not multiply it: 2 inside 1.5 paints at 2, then goes back to 1.5. Scopes
// have to end in the reverse order of their creation.
TRatioScale::TRatioScale(qreal scale) : FOld(ExtraScale) {
  ExtraScale = scale;
}
TRatioScale::~TRatioScale() {
  ExtraScale = FOld;
}

QPixmap Canvas(int w, int h, const std::function<void(QPainter&)>& paint, qreal ratio) {
  // A scale such as 26 / 19 comes back a hair above the whole number of pixels it stands for.
  constexpr qreal slack = 1e-6;
  // Rounding up gives a partly covered last row or column its own pixel: 19 at a ratio of 1.25 is
  // 23.75, so 24. Without the slack, a product a hair above 26 would become 27 and leave an empty
  // edge.
  QPixmap pixmap(QSize(qCeil(w * ratio - slack), qCeil(h * ratio - slack)));
  // Set before the painter opens, so that paint works in device-independent units from its first
  // call.
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap holds undefined pixels, so it has to be cleared before anything is painted.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setPen(Qt::NoPen);
  paint(p);
  return pixmap;
}

// A straight blend of each channel, without premultiplying by alpha. t is not clamped here, so
// callers keep it within 0..1.
QColor Mix(const QColor& a, const QColor& b, qreal t) {
  const qreal u = 1.0 - t;
  return QColor::fromRgbF(
      static_cast<float>(a.redF() * u + b.redF() * t), static_cast<float>(a.greenF() * u + b.greenF() * t),
      static_cast<float>(a.blueF() * u + b.blueF() * t), static_cast<float>(a.alphaF() * u + b.alphaF() * t));
}

QColor Shade(const QColor& c, qreal amount) {
  // The target takes the alpha of c, so the mix changes the colour but not the transparency. An
  // amount of -0.3 keeps 70 percent of each channel, turning 200 into 140; amounts beyond 1 either
  // way stop at plain white or black.
  QColor target = amount >= 0 ? QColor(255, 255, 255, c.alpha()) : QColor(0, 0, 0, c.alpha());
  return Mix(c, target, std::min<qreal>(1.0, std::abs(amount)));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

qreal Luminance(const QColor& c) {
  // Undoes the sRGB curve, which is straight near black and a power above that. The weights below
  // apply to linear light only: a channel of 0.5 counts as about 0.21. Alpha plays no part.
  auto linear = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QPainterPath RoundRect(const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

QPainterPath Circle(const QPointF& centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

QPainterPath Polygon(const QPointF& centre, qreal radius, int corners, qreal rotation) {
  QPolygonF poly;
  for (int i = 0; i < corners; ++i) {
    // Angles run clockwise from straight up, because y grows downwards and the cosine is negated.
    // Four corners land at the top, right, bottom and left, which makes a diamond.
    const qreal a = qDegreesToRadians(rotation + 360.0 * i / corners);
    poly << centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
  }
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

QPainterPath Star(const QPointF& centre, qreal outer, qreal inner, int points, qreal rotation) {
  QPolygonF poly;
  // Outer and inner corners alternate, starting with an outer one, at half the spacing of the
  // points. Five points give ten corners 36 degrees apart.
  for (int i = 0; i < 2 * points; ++i) {
    const qreal r = (i % 2 == 0) ? outer : inner;
    const qreal a = qDegreesToRadians(rotation + 180.0 * i / points);
    poly << centre + QPointF(r * std::sin(a), -r * std::cos(a));
  }
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

QPainterPath Gear(const QPointF& centre, qreal outer, qreal inner, qreal hole, int teeth) {
  QPolygonF poly;
  const int steps = teeth * 4;
  for (int i = 0; i < steps; ++i) {
    // Each tooth: a rising flank, a flat top, a falling flank and a flat valley.
    const qreal base = 360.0 * (i / 4) / teeth;
    const qreal w = 360.0 / teeth;
    static const qreal kAt[4] = {0.0, 0.18, 0.5, 0.68};
    static const bool kTop[4] = {false, true, true, false};
    const qreal a = qDegreesToRadians(base + kAt[i % 4] * w);
    const qreal r = kTop[i % 4] ? outer : inner;
    poly << centre + QPointF(r * std::sin(a), -r * std::cos(a));
  }
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  if (hole > 0) path.addEllipse(centre, hole, hole);
  // The hole depends on this rule: a point inside both the wheel and the circle is enclosed twice
  // and so stays unfilled.
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

namespace {

// Measures like the arcs of QPainterPath, anticlockwise from three o'clock, so 90 is straight
// above c. Polygon, Star and Gear go clockwise from the top instead.
QPointF OnCircle(const QPointF& c, qreal r, qreal degrees) {
  const qreal a = qDegreesToRadians(degrees);
  return c + QPointF(r * std::cos(a), -r * std::sin(a));
}

QPainterPath Stroked(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // A stroke that crosses itself yields overlapping outlines; simplified merges them, so the
  // result fills without gaps and can be outlined without inner lines.
  return stroker.createStroke(line).simplified();
}

// An arrowhead whose tip is at tip, pointing along dir (unit vector).
QPainterPath Head(const QPointF& tip, const QPointF& dir, qreal head) {
  // A quarter turn of dir. The wings reach 0.62 of head to each side, so the base is 1.24 times as
  // wide as the head is long; this holds only while dir has length 1.
  const QPointF normal(-dir.y(), dir.x());
  const QPointF back = tip - dir * head;
  QPolygonF poly;
  poly << tip << back + normal * (head * 0.62) << back - normal * (head * 0.62);
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

}  // namespace

QPainterPath ArcArrowPath(const QPointF& centre, qreal radius, qreal start, qreal sweep, qreal width,
                          qreal head) {
  // Lets the same formulas serve both turning directions. The radius is a divisor below and has to
  // be above zero.
  const qreal sign = sweep >= 0 ? 1.0 : -1.0;
  // Stop the line a little before the tip so that the head keeps its point.
  const qreal headDegrees = qRadiansToDegrees(head * 0.7 / radius);
  // The cut is 0.7 of the head, measured along the arc. A head of 4.2 at radius 8.4 takes 0.35
  // radians, about 20 degrees, so a sweep of 130 draws a line of about 110.
  const qreal lineSweep = sweep - sign * headDegrees;
  QPainterPath arc;
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Without this move, arcTo would first draw a straight line from the path's origin to the start
  // of the arc.
  arc.arcMoveTo(box, start);
  arc.arcTo(box, start, lineSweep);
  QPainterPath shape = Stroked(arc, width, Qt::FlatCap);

  const qreal endDeg = start + sweep;
  // The direction is taken a little before the end rather than at it, so that the straight head
  // leans with the curve it covers.
  const qreal a = qDegreesToRadians(endDeg - sign * headDegrees * 0.5);
  // Moving anticlockwise on screen the direction is (-sin, -cos); clockwise its opposite.
  const QPointF dir = QPointF(-std::sin(a), -std::cos(a)) * sign;
  // The tip goes a quarter of the head past the nominal end, which puts the head's back edge about
  // 0.75 of its length before that end. The line stops at 0.7, so the two overlap slightly and
  // unite without a seam.
  const QPointF tip = OnCircle(centre, radius, endDeg) + dir * (head * 0.25);
  return shape.united(Head(tip, dir, head));
}

void DrawArcArrow(QPainter& p, const QPointF& centre, qreal radius, qreal start, qreal sweep, qreal width,
                  qreal head, const QColor& colour) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(ArcArrowPath(centre, radius, start, sweep, width, head));
  p.restore();
}

void DrawArrow(QPainter& p, const QPointF& a, const QPointF& b, qreal width, qreal head,
               const QColor& colour) {
  QPointF d = b - a;
  const qreal len = std::hypot(d.x(), d.y());
  // Two equal points give no direction, and the division below would be by zero; nothing is drawn.
  if (len <= 0) return;
  d /= len;
  QPainterPath line;
  line.moveTo(a);
  // The head reaches back its full length from b, so stopping at 0.8 of it leaves an overlap of
  // 0.2 for the union.
  line.lineTo(b - d * (head * 0.8));
  QPainterPath shape = Stroked(line, width, Qt::FlatCap).united(Head(b, d, head));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(shape);
  p.restore();
}

QPainterPath QuestionGlyph(const QPointF& c, qreal s) {
  QPainterPath hook;
  const QRectF bowl(c.x() - 0.24 * s, c.y() - 0.46 * s, 0.48 * s, 0.44 * s);
  hook.arcMoveTo(bowl, 165);
  // From 165 degrees, just above nine o'clock, the arc runs clockwise over the top to -60 at the
  // lower right. The curve after it leads back to the centre line, where the stem begins.
  hook.arcTo(bowl, 165, -225);
  hook.quadTo(c + QPointF(0.0, -0.05 * s), c + QPointF(0.0, 0.08 * s));
  hook.lineTo(c + QPointF(0.0, 0.13 * s));
  QPainterPath glyph = Stroked(hook, 0.17 * s);
  // The stem's round cap ends at 0.215 s and the dot starts at 0.25 s, so a narrow gap keeps them
  // apart.
  glyph.addEllipse(c + QPointF(0.0, 0.35 * s), 0.1 * s, 0.1 * s);
  return glyph.simplified();
}

QPainterPath InfoGlyph(const QPointF& c, qreal s) {
  QPainterPath glyph;
  glyph.setFillRule(Qt::WindingFill);
  glyph.addEllipse(c + QPointF(0.0, -0.32 * s), 0.105 * s, 0.105 * s);
  glyph.addRoundedRect(QRectF(c.x() - 0.09 * s, c.y() - 0.13 * s, 0.18 * s, 0.55 * s), 0.04 * s, 0.04 * s);
  return glyph.simplified();
}

QPainterPath ExclamationGlyph(const QPointF& c, qreal s) {
  QPainterPath bar;
  bar.moveTo(c + QPointF(-0.11 * s, -0.42 * s));
  bar.lineTo(c + QPointF(0.11 * s, -0.42 * s));
  bar.lineTo(c + QPointF(0.06 * s, 0.14 * s));
  bar.lineTo(c + QPointF(-0.06 * s, 0.14 * s));
  bar.closeSubpath();
  // The stroke alone covers just a band along the edge. Uniting it with the bar fills the middle,
  // and the outer half of the band rounds the corners.
  QPainterPath glyph = Stroked(bar, 0.05 * s).united(bar);
  glyph.addEllipse(c + QPointF(0.0, 0.33 * s), 0.1 * s, 0.1 * s);
  return glyph.simplified();
}

// s measures the centre lines; the round caps add half of t beyond them. With s = 10 and t = 2 the
// glyph reaches 6 from the centre in each direction.
QPainterPath CrossGlyph(const QPointF& c, qreal s, qreal t) {
  QPainterPath lines;
  lines.moveTo(c + QPointF(-0.5 * s, -0.5 * s));
  lines.lineTo(c + QPointF(0.5 * s, 0.5 * s));
  lines.moveTo(c + QPointF(0.5 * s, -0.5 * s));
  lines.lineTo(c + QPointF(-0.5 * s, 0.5 * s));
  return Stroked(lines, t);
}

QPainterPath CheckGlyph(const QPointF& c, qreal s, qreal t) {
  QPainterPath line;
  line.moveTo(c + QPointF(-0.42 * s, 0.0));
  line.lineTo(c + QPointF(-0.14 * s, 0.3 * s));
  line.lineTo(c + QPointF(0.44 * s, -0.32 * s));
  return Stroked(line, t);
}

QPainterPath PlusGlyph(const QPointF& c, qreal s, qreal t) {
  QPainterPath glyph;
  // The bars share a square of side t in the middle, which the odd-even rule would leave empty.
  glyph.setFillRule(Qt::WindingFill);
  glyph.addRect(QRectF(c.x() - 0.5 * s, c.y() - t / 2, s, t));
  glyph.addRect(QRectF(c.x() - t / 2, c.y() - 0.5 * s, t, s));
  return glyph.simplified();
}

void DrawBadge(QPainter& p, const QPointF& c, qreal r, const QColor& base) {
  p.save();
  p.setPen(Qt::NoPen);
  QLinearGradient fill(c + QPointF(0, -r), c + QPointF(0, r));
  fill.setColorAt(0.0, Shade(base, 0.22));
  fill.setColorAt(1.0, Shade(base, -0.18));
  // The dark disc goes down first; the smaller gradient disc on top leaves its edge showing as the
  // rim.
  p.setBrush(Shade(base, -0.35));
  p.drawEllipse(c, r, r);
  p.setBrush(fill);
  // The rim is 6 percent of the radius but at least 0.8, so it stays visible on small badges: 0.8
  // at radius 10, 1.2 at radius 20.
  p.drawEllipse(c, r - std::max<qreal>(0.8, r * 0.06), r - std::max<qreal>(0.8, r * 0.06));
  QLinearGradient gloss(c + QPointF(0, -r), c + QPointF(0, 0.1 * r));
  gloss.setColorAt(0.0, QColor(255, 255, 255, 90));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(gloss);
  // The ellipse ends at 0.08 r below the centre, where the gradient has almost faded out, so its
  // lower edge does not show.
  p.drawEllipse(QRectF(c.x() - 0.78 * r, c.y() - 0.92 * r, 1.56 * r, 1.0 * r));
  p.restore();
}

QPainterPath RowMark(int row, const QPointF& c, qreal s) {
  QPainterPath path;
  switch (row) {
    case 0:
      path.addEllipse(c, 0.42 * s, 0.42 * s);
      break;
    case 1:
      // The corners reach 0.56 s up but the base only 0.28 s down, so the centre is moved down to
      // balance the mark: it then spans -0.48 s to 0.36 s.
      path = Polygon(c + QPointF(0.0, 0.08 * s), 0.56 * s, 3);
      break;
    case 2:
      path.addRoundedRect(QRectF(c.x() - 0.36 * s, c.y() - 0.36 * s, 0.72 * s, 0.72 * s), 0.07 * s, 0.07 * s);
      break;
    case 3:
      path = Polygon(c, 0.53 * s, 4);
      break;
    case 4:
      path = Star(c + QPointF(0.0, 0.04 * s), 0.56 * s, 0.24 * s, 5);
      break;
    // Any row outside 0..4 ends up here, not just 5.
    default: {
      const qreal t = 0.3 * s, l = 0.86 * s;
      path.setFillRule(Qt::WindingFill);
      path.addRect(QRectF(c.x() - l / 2, c.y() - t / 2, l, t));
      path.addRect(QRectF(c.x() - t / 2, c.y() - l / 2, t, l));
      path = path.simplified();
      break;
    }
  }
  return path;
}

void DrawKnob(QPainter& p, const QPointF& c, qreal r, bool bright) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 34, 42, 230));
  p.drawEllipse(c, r, r);
  // The light centre sits up and to the left, so the shading darkens towards the lower right.
  QRadialGradient body(c + QPointF(-0.35 * r, -0.45 * r), 1.5 * r);
  body.setColorAt(0.0, bright ? QColor(255, 255, 255) : QColor(246, 248, 250));
  body.setColorAt(0.45, bright ? QColor(214, 224, 236) : QColor(196, 204, 214));
  body.setColorAt(1.0, bright ? QColor(120, 136, 158) : QColor(98, 108, 122));
  p.setBrush(body);
  // At radius 4.4 the 12 percent would be about 0.5, so the minimum of 1 applies and the body gets
  // radius 3.4.
  const qreal inner = r - std::max<qreal>(1.0, 0.12 * r);
  p.drawEllipse(c, inner, inner);
  // The hub: a shallow dimple in the middle of the knob.
  QRadialGradient hub(c + QPointF(0.15 * r, 0.2 * r), 0.45 * r);
  // The bright spot lies on the side opposite the body's light, which makes the hub look hollow
  // instead of raised.
  hub.setColorAt(0.0, QColor(255, 255, 255, 150));
  hub.setColorAt(1.0, QColor(90, 100, 116, 120));
  p.setBrush(hub);
  p.drawEllipse(c, 0.36 * r, 0.36 * r);
  p.restore();
}

void DrawEmblem(QPainter& p, const QRectF& rect, int pixels) {
  p.save();
  p.translate(rect.topLeft());
  // The drawing is laid out on a grid of 32 units. Only the width sets the scale, so rect has to
  // be square; pixels chooses the detail and never the size.
  const qreal u = rect.width() / 32.0;
  p.scale(u, u);
  // Below 24 pixels only the plate, tiles and knob remain; from 24 gloss and ring join them, and
  // from 48 the row marks and finer strokes.
  const bool tiny = pixels < 24;
  const bool detailed = pixels >= 48;

  // The frame: a dark rounded plate with a soft rim.
  const QRectF plate(0.5, 0.5, 31, 31);
  QLinearGradient frame(0, 0, 0, 32);
  frame.setColorAt(0.0, QColor(66, 82, 112));
  frame.setColorAt(1.0, QColor(26, 34, 52));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 22, 34));
  p.drawPath(RoundRect(plate, 6));
  p.setBrush(frame);
  p.drawPath(RoundRect(plate.adjusted(0.8, 0.8, -0.8, -0.8), 5.3));

  static const QColor kTile[4] = {QColor(214, 48, 62), QColor(240, 190, 40), QColor(36, 170, 96),
                                  QColor(44, 104, 214)};
  const qreal gap = tiny ? 1.6 : 1.4;
  // Two tiles and the gap share what the margins of 3 leave: (32 - 6 - 1.4) / 2 = 12.3 units a
  // side.
  const qreal side = (32 - 2 * 3.0 - gap) / 2;
  for (int i = 0; i < 4; ++i) {
    // i % 2 is the column and i / 2 the row, so tile 2 is at the lower left.
    const QRectF tile(3.0 + (i % 2) * (side + gap), 3.0 + (i / 2) * (side + gap), side, side);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0.0, Shade(kTile[i], 0.28));
    g.setColorAt(0.55, kTile[i]);
    g.setColorAt(1.0, Shade(kTile[i], -0.3));
    p.setBrush(g);
    p.drawPath(RoundRect(tile, tiny ? 1.5 : 2.2));
    if (!tiny) {
      QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
      gloss.setColorAt(0.0, QColor(255, 255, 255, 130));
      gloss.setColorAt(1.0, QColor(255, 255, 255, 10));
      p.setBrush(gloss);
      p.drawPath(RoundRect(tile.adjusted(1, 1, -1, -tile.height() / 2), 1.6));
    }
    if (detailed) {
      // Keep the mark out of the corner the knob covers.
      const QPointF towardsCorner((i % 2 == 0) ? -1.6 : 1.6, (i / 2 == 0) ? -1.6 : 1.6);
      const QPointF mc = tile.center() + towardsCorner;
      p.setBrush(QColor(0, 0, 0, 70));
      // A dark copy slightly lower, painted first, acts as a shadow that lifts the white mark off
      // its tile.
      p.drawPath(RowMark(i, mc + QPointF(0, 0.35), 5.2));
      p.setBrush(QColor(255, 255, 255, 225));
      p.drawPath(RowMark(i, mc, 5.2));
    }
  }

  const QPointF centre(16, 16);
  if (!tiny) {
    // The turning ring: two arrows chasing each other around the knob.
    const qreal ringR = 8.4;
    // Small icons get fewer, bolder strokes.
    const qreal w = detailed ? 1.7 : 2.7;
    for (int k = 0; k < 2; ++k) {
      // The arrows start at 100 and 280 degrees and sweep 130 each, leaving 50 degrees between
      // one's nominal end and the other's start.
      const QPainterPath arrow = ArcArrowPath(centre, ringR, 100 + 180 * k, 130, w, detailed ? 4.2 : 5.4);
      p.setPen(QPen(QColor(12, 18, 30, detailed ? 210 : 170), detailed ? 0.9 : 0.7, Qt::SolidLine,
                    Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::white);
      p.drawPath(arrow);
    }
    p.setPen(Qt::NoPen);
  }
  DrawKnob(p, centre, tiny ? 4.6 : 4.4, false);
  p.restore();
}

}  // namespace art
