/*
 * Paints the builder's marks on a transparent child widget of the board panel. Show takes the
 * picks and rings, fits the overlay to the panel and asks for a repaint; paintEvent then works out
 * the tile centres afresh from the frames. Frames are held by guarded pointers, so one destroyed
 * in the meantime simply drops out of the drawing.
 */
#include "app/builderoverlay.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// Strong colours that stay apart from each other and from the builder's grey tiles.
constexpr std::array<QRgb, 6> kPalette{0xffd62828, 0xff1f77d0, 0xff2a9d3f,
                                       0xffe07b00, 0xff8e44ad, 0xff00a6a6};
const QColor kPickColour(240, 120, 0);

}  // namespace

TBuilderOverlay::TBuilderOverlay(QWidget* panel) : QWidget(panel) {
  setObjectName(QStringLiteral("BuilderOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // Qt does not resize a child with its parent, so the overlay watches the panel's resize events.
  panel->installEventFilter(this);
  setGeometry(panel->rect());
}

QColor TBuilderOverlay::RingColour(int index) {
  // The palette repeats after six: index 7 gives 7 % 6 = 1, the second colour.
  return QColor::fromRgb(kPalette[static_cast<std::size_t>(index) % kPalette.size()]);
}

void TBuilderOverlay::Show(std::vector<QPointer<QWidget>> picks, std::vector<TRing> rings) {
  FPicks = std::move(picks);
  FRings = std::move(rings);
  setGeometry(parentWidget()->rect());
  // Tiles created after the overlay would otherwise lie above it and hide the marks.
  raise();
  setVisible(!FPicks.empty() || !FRings.empty());
  update();
}

void TBuilderOverlay::Clear() {
  Show({}, {});
}

// geometry() is relative to a frame's parent, so the centres fit the overlay's coordinates for
// frames placed directly on the panel.
std::vector<QPointF> TBuilderOverlay::Centres(const std::vector<QPointer<QWidget>>& frames) {
  std::vector<QPointF> centres;
  for (const QPointer<QWidget>& frame : frames)
    if (frame) centres.push_back(QRectF(frame->geometry()).center());
  return centres;
}

// ring is not checked: it must be from 0 to RingCount() - 1.
QPolygonF TBuilderOverlay::Outline(int ring) const {
  const std::vector<QPointF> centres = Centres(FRings[ring].Frames);
  return QPolygonF(QList<QPointF>(centres.begin(), centres.end()));
}

std::vector<QPointF> TBuilderOverlay::PickCentres() const {
  return Centres(FPicks);
}

bool TBuilderOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // Returning false lets the panel still handle the event itself.
  return false;
}

void TBuilderOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Sizes follow the tiles, so the marks keep their proportions on any board scale.
  const QWidget* anyFrame = nullptr;
  for (const TRing& ring : FRings)
    for (const QPointer<QWidget>& f : ring.Frames)
      if (f && !anyFrame) anyFrame = f;
  for (const QPointer<QWidget>& f : FPicks)
    if (f && !anyFrame) anyFrame = f;
  // The first live frame sets the scale, ring frames before picks; 40 stands in when there is
  // none.
  const qreal cell = anyFrame ? anyFrame->height() : 40;
  // A tile 48 pixels high gives a line of 4; below 24 the minimum of 2 holds.
  const qreal line = std::max<qreal>(2.0, cell / 12);

  for (int i = 0; i < RingCount(); ++i) {
    const QPolygonF outline = Outline(i);
    // The wider white line goes down first and leaves a rim of one pixel on either side of the
    // coloured one.
    p.setPen(QPen(QColor(255, 255, 255, 200), line + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    p.setPen(QPen(FRings[i].Colour, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(outline);
    // The first tile of the ring, where its order starts.
    if (!outline.isEmpty()) {
      p.setPen(Qt::NoPen);
      p.setBrush(FRings[i].Colour);
      p.drawEllipse(outline.first(), line * 1.6, line * 1.6);
    }
  }

  const std::vector<QPointF> picks = PickCentres();
  // The dashed path needs two picks; a single one gets just its badge.
  if (picks.size() > 1) {
    p.setPen(QPen(kPickColour, line * 0.75, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(picks.data(), static_cast<int>(picks.size()));
  }
  QFont font = p.font();
  font.setBold(true);
  // Tiles 40 pixels high give 12 pixel digits, and small tiles never less than 8.
  font.setPixelSize(std::max(8, static_cast<int>(cell * 0.32)));
  p.setFont(font);
  const qreal radius = cell * 0.24;
  for (std::size_t i = 0; i < picks.size(); ++i) {
    // Drawn after the outlines and the path, so the numbers stay readable on top.
    const QRectF badge(picks[i] - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(kPickColour);
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
  }
}
