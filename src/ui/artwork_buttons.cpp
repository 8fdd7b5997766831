// The rotor buttons: round knobs of 19 x 19 pixels sitting where four tiles meet.
// Each kind has four looks: normal, pointer over, pressed left, pressed right. The
// pressed looks carry the arrow of the turn that follows: the left button turns the
// ring back (anticlockwise), the right button forward (clockwise).
#include <QRadialGradient>

#include "ui/artwork.h"
#include "ui/artwork_kit.h"

using namespace art;

namespace {

constexpr int kSize = 19;
const QPointF kCentre(9.5, 9.5);
const QColor kAccent(61, 174, 233);

enum class TLook { Normal, Hover, PressLeft, PressRight };

// The turn arrow of a pressed look; anticlockwise for the left button.
void DrawTurnArrow(QPainter& p, bool anticlockwise, const QColor& colour, const QColor& outline) {
  const QPointF c = kCentre + QPointF(0, 0.4);
  const qreal start = anticlockwise ? 25 : 155;
  const qreal sweep = anticlockwise ? 285 : -285;
  const QPainterPath arrow = ArcArrowPath(c, 5.0, start, sweep, 1.8, 4.8);
  p.setPen(outline.alpha() > 0 ? QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                               : QPen(Qt::NoPen));
  p.setBrush(colour);
  p.drawPath(arrow);
  p.setPen(Qt::NoPen);
}

// A solid knob: rim, body lit from the top left, and a soft drop shadow. Pressed knobs
// are lit from below, as if pushed into the board.
struct TSolid {
  QColor light, mid, dark, rim;
};

void DrawSolid(QPainter& p, const TSolid& s, TLook look) {
  const bool pressed = look == TLook::PressLeft || look == TLook::PressRight;
  const bool hover = look == TLook::Hover;
  p.setBrush(QColor(0, 0, 0, pressed ? 40 : 70));
  p.drawEllipse(kCentre + QPointF(0, 0.5), 9.0, 9.0);
  p.setBrush(hover ? kAccent : s.rim);
  p.drawEllipse(kCentre, 9.0, 9.0);
  const qreal inner = hover ? 7.6 : 8.0;
  // Pressed knobs are lit evenly from below, so the two pressed looks mirror each other.
  QRadialGradient body(kCentre + (pressed ? QPointF(0.0, 3.0) : QPointF(-2.6, -3.4)), pressed ? 11.0 : 12.5);
  if (pressed) {
    body.setColorAt(0.0, s.mid);
    body.setColorAt(1.0, Mix(s.mid, s.dark, 0.75));
  } else {
    body.setColorAt(0.0, hover ? Shade(s.light, 0.5) : s.light);
    body.setColorAt(0.45, hover ? Shade(s.mid, 0.25) : s.mid);
    body.setColorAt(1.0, hover ? Shade(s.dark, 0.15) : s.dark);
  }
  p.setBrush(body);
  p.drawEllipse(kCentre, inner, inner);
  if (!pressed) {
    // The highlight that makes it look round.
    QRadialGradient spot(kCentre + QPointF(-2.4, -3.2), 3.6);
    spot.setColorAt(0.0, QColor(255, 255, 255, hover ? 230 : 190));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.drawEllipse(kCentre + QPointF(-2.4, -3.2), 3.6, 3.6);
  }
}

const TSolid kSteel{QColor(250, 251, 253), QColor(200, 207, 216), QColor(104, 114, 130), QColor(28, 32, 40)};
const TSolid kOrange{QColor(255, 222, 150), QColor(252, 150, 40), QColor(196, 76, 0), QColor(110, 44, 0)};
const TSolid kGreen{QColor(210, 250, 180), QColor(96, 200, 88), QColor(28, 124, 50), QColor(14, 70, 28)};

// The numbered puzzles' steel knob.
void PaintSteel(QPainter& p, TLook look) {
  DrawSolid(p, kSteel, look);
  if (look == TLook::PressLeft || look == TLook::PressRight) {
    DrawTurnArrow(p, look == TLook::PressLeft, QColor(16, 30, 52), QColor(0, 0, 0, 0));
    return;
  }
  // A shallow hub in the middle.
  QRadialGradient hub(kCentre + QPointF(0.6, 0.8), 2.8);
  hub.setColorAt(0.0, QColor(255, 255, 255, 120));
  hub.setColorAt(1.0, QColor(80, 90, 106, 140));
  p.setBrush(hub);
  p.drawEllipse(kCentre, 2.6, 2.6);
}

// A builder knob over a rotor without tiles: a hollow ring with a plus.
void PaintHollow(QPainter& p, TLook look) {
  const bool pressed = look == TLook::PressLeft || look == TLook::PressRight;
  const bool hover = look == TLook::Hover;
  p.setBrush(pressed ? QColor(168, 180, 196, 230) : QColor(255, 255, 255, hover ? 215 : 120));
  p.setPen(QPen(hover ? kAccent : QColor(72, 84, 104, pressed ? 240 : 190), hover ? 1.8 : 1.3));
  p.drawEllipse(kCentre, 8.2, 8.2);
  p.setPen(Qt::NoPen);
  const QColor plus = hover ? Shade(kAccent, -0.35) : QColor(60, 72, 92, pressed ? 255 : 200);
  p.setBrush(plus);
  p.drawPath(PlusGlyph(kCentre + QPointF(0, pressed ? 0.5 : 0), 8.0, 1.9));
}

// A builder knob whose ring is being defined: glowing orange with a target ring.
void PaintDefining(QPainter& p, TLook look) {
  DrawSolid(p, kOrange, look);
  const bool pressed = look == TLook::PressLeft || look == TLook::PressRight;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 245), 1.6));
  p.drawEllipse(kCentre + QPointF(0, pressed ? 0.5 : 0), 4.4, 4.4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 240));
  p.drawEllipse(kCentre + QPointF(0, pressed ? 0.5 : 0), 1.5, 1.5);
}

// A builder knob over a rotor with tiles: green, with a small turning ring.
void PaintFilled(QPainter& p, TLook look) {
  DrawSolid(p, kGreen, look);
  const bool pressed = look == TLook::PressLeft || look == TLook::PressRight;
  const QPointF c = kCentre + QPointF(0, pressed ? 0.5 : 0);
  DrawArcArrow(p, c, 4.3, 40, 280, 2.9, 4.9, QColor(10, 60, 20, 120));
  DrawArcArrow(p, c, 4.3, 40, 280, 1.6, 3.8, QColor(255, 255, 255));
}

// The picture games' knob: clear glass, so the picture shows through.
void PaintGlass(QPainter& p, TLook look) {
  const bool pressed = look == TLook::PressLeft || look == TLook::PressRight;
  const bool hover = look == TLook::Hover;
  QRadialGradient glass(kCentre + (pressed ? QPointF(0.0, 2.5) : QPointF(-2.5, -3.0)), 11.0);
  if (pressed) {
    glass.setColorAt(0.0, QColor(40, 48, 60, 130));
    glass.setColorAt(1.0, QColor(20, 24, 32, 170));
  } else {
    glass.setColorAt(0.0, QColor(255, 255, 255, hover ? 220 : 150));
    glass.setColorAt(1.0, QColor(255, 255, 255, hover ? 110 : 45));
  }
  p.setBrush(glass);
  p.setPen(QPen(hover ? kAccent : QColor(20, 24, 32, 170), hover ? 1.6 : 1.1));
  p.drawEllipse(kCentre, 8.4, 8.4);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, pressed ? 110 : 190), 0.8));
  p.drawEllipse(kCentre, 7.3, 7.3);
  p.setPen(Qt::NoPen);
  if (pressed) {
    DrawTurnArrow(p, look == TLook::PressLeft, QColor(255, 255, 255), QColor(10, 14, 20, 170));
    return;
  }
  p.setBrush(QColor(20, 24, 32, hover ? 170 : 120));
  p.drawEllipse(kCentre, 1.8, 1.8);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(kCentre + QPointF(-0.4, -0.5), 0.8, 0.8);
}

}  // namespace

QPixmap PaintButton(int index) {
  using TPainter = void (*)(QPainter&, TLook);
  const TPainter kinds[5] = {PaintSteel, PaintHollow, PaintDefining, PaintFilled, PaintGlass};
  const TLook looks[4] = {TLook::Normal, TLook::Hover, TLook::PressLeft, TLook::PressRight};
  return Canvas(kSize, kSize, [&](QPainter& p) { kinds[index / 4](p, looks[index % 4]); });
}

void PaintButtons(TImageList& list) {
  AddPainted(list, ButtonCount, PaintButton);
}
