/*
 * Draws the preview of a ring's turn and a cursor around a button, on a transparent widget laid
 * over a panel. ShowState takes over what to show, fits the overlay to the panel, puts it in its
 * place among the panel's children and asks for a repaint, or hides it when there is neither
 * outline nor cursor. The paint event then draws the ring first and the cursor over it. The panel
 * must not be null, since size and stacking are taken from it.
 */
#include "ui/ringoverlay.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "ui/ctls.h"

namespace {

// An arrow shaft with a filled head at its To end.
void PaintArrow(QPainter& painter, const TRingArrow& arrow, const QPen& pen, double head) {
  const QLineF shaft(arrow.From, arrow.To);
  // An arrow without length has no direction for its head.
  if (shaft.length() <= 0) return;
  painter.setPen(pen);
  painter.drawLine(shaft);
  // A step of length one from the tip back along the shaft. For an arrow from (0, 0) to (10, 0)
  // with head 4, the head's back corners are (6, -2.4) and (6, 2.4).
  const QLineF back = QLineF(arrow.To, arrow.From).unitVector();
  const QPointF dir = back.p2() - back.p1();
  const QPointF side(-dir.y(), dir.x());
  QPolygonF tip;
  tip << arrow.To << arrow.To + dir * head + side * head * 0.6 << arrow.To + dir * head - side * head * 0.6;
  painter.setPen(Qt::NoPen);
  painter.setBrush(pen.color());
  painter.drawPolygon(tip);
  painter.setBrush(Qt::NoBrush);
}

// A small round mark with a letter naming the mouse button of a turn.
void PaintMark(QPainter& painter, QPointF centre, const QColor& colour, const QString& letter,
               double radius) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
  QFont font = painter.font();
  font.setBold(true);
  // Never below 7 pixels: radius 4.5 would give 6, while radius 9 gives 13.
  font.setPixelSize(std::max(7, static_cast<int>(radius * 1.5)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                   letter);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

TRingOverlay::TRingOverlay(QWidget* panel) : QWidget(panel) {
  setObjectName("RingOverlay");
  // Clicks go through to the widgets underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TRingOverlay::ShowState(TRingPreview preview, QRect cursor) {
  FPreview = std::move(preview);
  FCursor = cursor;
  // Arrows alone do not bring the overlay up, because PaintRing draws nothing without an outline.
  const bool shown = !FPreview.Outline.empty() || !FCursor.isNull();
  if (shown) {
    // Fitted anew each time, as the panel may have changed size. Covering it from its corner makes
    // panel coordinates valid here unchanged.
    setGeometry(parentWidget()->rect());
    Restack();
    update();
  }
  setVisible(shown);
}

void TRingOverlay::Restack() {
  // Above the pieces, below every rotor button, so the buttons stay visible and
  // keep their looks.
  raise();
  for (QWidget* button : parentWidget()->findChildren<TCustBtn*>(Qt::FindDirectChildrenOnly)) button->raise();
}

void TRingOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintRing(painter);
  PaintCursor(painter);
}

void TRingOverlay::PaintRing(QPainter& painter) const {
  const auto& outline = FPreview.Outline;
  if (outline.empty()) return;
  // Line widths follow the cell size, read back from the outline's own spacing.
  double pitch = 0;
  // The largest gap between neighbours; the closing edge is not measured, and a single point
  // leaves 0.
  for (std::size_t i = 0; i + 1 < outline.size(); ++i)
    pitch = std::max(pitch, QLineF(outline[i], outline[i + 1]).length());
  // A pitch of 44 gives unit 2. Up to 22 it stays 1, and from 60 on it grows no further.
  const double unit = std::max(1.0, std::min(pitch, 60.0) / 22.0);
  QPolygonF ring(QList<QPointF>(outline.begin(), outline.end()));
  // The wide dark line goes first, so that the narrower light one leaves a dark edge one unit wide
  // on both sides.
  painter.setPen(QPen(QColor(0, 0, 0, 150), 3.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(ring);
  painter.setPen(QPen(QColor(255, 255, 255, 230), 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(ring);
  for (QPointF dot : outline) {
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(dot, 2.5 * unit, 2.5 * unit);
  }
  // Otherwise the cursor's rounded rectangle would be filled white when no mark follows.
  painter.setBrush(Qt::NoBrush);
  const QPen back(BackColour, 2 * unit, Qt::DashLine, Qt::FlatCap);
  const QPen forward(ForwardColour, 2 * unit, Qt::SolidLine, Qt::FlatCap);
  for (const TRingArrow& arrow : FPreview.Back) PaintArrow(painter, arrow, back, 4 * unit);
  for (const TRingArrow& arrow : FPreview.Forward) PaintArrow(painter, arrow, forward, 4 * unit);
  if (outline.size() < 2) return;
  // A hint keeps the arrows of one turn only, and so its mark.
  if (!FPreview.Back.empty()) PaintMark(painter, FPreview.BackMark, BackColour, "L", 4.5 * unit);
  if (!FPreview.Forward.empty()) PaintMark(painter, FPreview.ForwardMark, ForwardColour, "R", 4.5 * unit);
}

void TRingOverlay::PaintCursor(QPainter& painter) const {
  if (FCursor.isNull()) return;
  // Close around the button, clear of the ring's marks.
  const double margin = std::max(2.0, FCursor.width() / 9.0);
  const QRectF around = QRectF(FCursor).adjusted(-margin, -margin, margin, margin);
  // Half as wide again as the coloured line drawn over it, which leaves a black rim. At margin 4
  // it reaches from 1 to 7 pixels outside the button, so it does not touch it.
  painter.setPen(QPen(Qt::black, margin * 1.5));
  painter.drawRoundedRect(around, margin * 2, margin * 2);
  painter.setPen(QPen(CursorColour, margin));
  painter.drawRoundedRect(around, margin * 2, margin * 2);
}
