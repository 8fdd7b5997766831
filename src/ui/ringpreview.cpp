#include "ui/ringpreview.h"

#include <QLineF>
#include <cmath>

#include "model/tile.h"

namespace {

// The arrow beside segment a -> b, shifted sideways by offset (to the left of the
// direction of travel for a positive one) and shortened so it stays between the centres.
TRingArrow ArrowBeside(QPointF a, QPointF b, double offset) {
  const QLineF segment(a, b);
  if (segment.length() <= 0) return {a, b};
  const QLineF normal = segment.normalVector().unitVector();
  const QPointF shift = (normal.p2() - normal.p1()) * offset;
  return {segment.pointAt(0.3) + shift, segment.pointAt(0.7) + shift};
}

// How far point lies from the nearest cell corner.
double CornerDistance(QPointF point, int pitch) {
  // The corners lie on the gaps between the frames, half a pixel before each multiple
  // of the pitch.
  const double dx = std::remainder(point.x() + 0.5, pitch), dy = std::remainder(point.y() + 0.5, pitch);
  return std::hypot(dx, dy);
}

QPointF MarkPlace(const std::vector<TRingArrow>& arrows, int pitch) {
  QPointF best = arrows.front().From;
  for (const TRingArrow& arrow : arrows)
    if (CornerDistance(arrow.From, pitch) > CornerDistance(best, pitch) + 0.01) best = arrow.From;
  return best;
}

}  // namespace

QPointF CellCentre(QPoint cell, int pitch) {
  // The frame fills the cell but its last pixel row and column.
  const double half = (pitch - 1) / 2.0;
  return {(cell.x() - 1) * pitch + half, (cell.y() - 1) * pitch + half};
}

TRingPreview RingPreview(const std::vector<QPoint>& cells, int pitch) {
  TRingPreview preview;
  for (QPoint cell : cells) preview.Outline.push_back(CellCentre(cell, pitch));
  const std::size_t n = preview.Outline.size();
  if (n < 2) return preview;
  const double offset = pitch * 0.12;
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF here = preview.Outline[i];
    preview.Forward.push_back(ArrowBeside(here, preview.Outline[(i + 1) % n], offset));
    preview.Back.push_back(ArrowBeside(here, preview.Outline[(i + n - 1) % n], offset));
  }
  preview.BackMark = MarkPlace(preview.Back, pitch);
  preview.ForwardMark = MarkPlace(preview.Forward, pitch);
  return preview;
}

std::vector<QPoint> RingCells(const TBtn& rotor) {
  std::vector<QPoint> cells;
  for (const TPnt* tile : rotor.Tiles) cells.emplace_back(tile->X, tile->Y);
  return cells;
}
