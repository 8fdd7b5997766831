#pragma once
// Small drawing helpers shared by the artwork files. Everything here paints in
// device-independent pixels; Canvas() takes care of the device pixel ratio.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace art {

// The ratio the images are painted at: the highest of the screens, 1 without a GUI,
// times the scale of a living TRatioScale.
qreal Ratio();

// While one lives, Ratio() is scale times larger: images painted then have that many
// more device pixels, for a board drawn larger than designed.
class TRatioScale {
 public:
  explicit TRatioScale(qreal scale);
  ~TRatioScale();
  TRatioScale(const TRatioScale&) = delete;
  TRatioScale& operator=(const TRatioScale&) = delete;

 private:
  qreal FOld;
};

// A transparent pixmap of w x h device-independent pixels, painted by paint with
// antialiasing on, at ratio device pixels per pixel.
QPixmap Canvas(int w, int h, const std::function<void(QPainter&)>& paint, qreal ratio = Ratio());

// Mixes a and b: t = 0 gives a, t = 1 gives b (alpha included).
QColor Mix(const QColor& a, const QColor& b, qreal t);
// Moves c towards white (amount > 0) or black (amount < 0), amount in -1..1.
QColor Shade(const QColor& c, qreal amount);
QColor WithAlpha(QColor c, int alpha);
// Relative luminance 0..1 of an sRGB colour.
qreal Luminance(const QColor& c);

QPainterPath RoundRect(const QRectF& r, qreal radius);
QPainterPath Circle(const QPointF& centre, qreal radius);
// A regular polygon or star around centre; rotation in degrees, 0 puts a corner straight up.
QPainterPath Polygon(const QPointF& centre, qreal radius, int corners, qreal rotation = 0);
QPainterPath Star(const QPointF& centre, qreal outer, qreal inner, int points, qreal rotation = 0);
// A cog wheel with teeth around centre and a round hole in the middle.
QPainterPath Gear(const QPointF& centre, qreal outer, qreal inner, qreal hole, int teeth);

// An open arc around centre from start to start + sweep (degrees from three o'clock,
// positive sweep anticlockwise on the screen) with an arrowhead at its end, as a filled
// outline of line width width; DrawArcArrow fills it in colour.
QPainterPath ArcArrowPath(const QPointF& centre, qreal radius, qreal start, qreal sweep, qreal width,
                          qreal head);
void DrawArcArrow(QPainter& p, const QPointF& centre, qreal radius, qreal start, qreal sweep, qreal width,
                  qreal head, const QColor& colour);
// A straight arrow from a to b with its head at b.
void DrawArrow(QPainter& p, const QPointF& a, const QPointF& b, qreal width, qreal head,
               const QColor& colour);

// The glyphs drawn on icons, in a box of side size around centre: "?", "i", "!" and "x".
QPainterPath QuestionGlyph(const QPointF& centre, qreal size);
QPainterPath InfoGlyph(const QPointF& centre, qreal size);
QPainterPath ExclamationGlyph(const QPointF& centre, qreal size);
QPainterPath CrossGlyph(const QPointF& centre, qreal size, qreal thickness);
QPainterPath CheckGlyph(const QPointF& centre, qreal size, qreal thickness);
QPainterPath PlusGlyph(const QPointF& centre, qreal size, qreal thickness);

// A round flat badge (message icons, menu accents): a vertical gradient of base with a
// darker rim and a soft highlight on the upper half.
void DrawBadge(QPainter& p, const QPointF& centre, qreal radius, const QColor& base);

// The mark that tells the rows apart besides their colour: 0 circle, 1 triangle,
// 2 square, 3 diamond, 4 star, 5 cross; size is the side of the box it fills.
QPainterPath RowMark(int row, const QPointF& centre, qreal size);

// One steel rotor knob as drawn on the board and in the icons, scaled to radius.
void DrawKnob(QPainter& p, const QPointF& centre, qreal radius, bool bright);

// The board emblem: a 2 x 2 block of coloured tiles with a rotor and its turning ring,
// filling the square rect; detail drops away at small sizes (pixels = rendered side).
void DrawEmblem(QPainter& p, const QRectF& rect, int pixels);

}  // namespace art
