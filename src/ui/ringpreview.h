#pragma once
// Where a ring preview is drawn: a closed outline through the centres of the ring's
// cells in ring order, and the arrows of the two turns along it. Pure geometry in
// board panel coordinates, so it can be checked without a display.
#include <QPoint>
#include <QPointF>
#include <vector>

class TBtn;

// A short arrow, tail to head.
struct TRingArrow {
  QPointF From, To;
};

struct TRingPreview {
  // One point per tile, in ring order; the outline closes from the last to the first.
  std::vector<QPointF> Outline;
  // Where each content goes on a turn back (to the previous ring position, the left
  // button) and on a turn forward (to the next one, the right button): one arrow per
  // tile, Back beside the segment on one side, Forward on the other, so that the two
  // never overlap even on a two-tile ring.
  std::vector<TRingArrow> Back, Forward;
  // Where the marks naming the two mouse buttons go: at the tail of one arrow of each
  // kind, the one farthest from the corners of the cells, where rotor buttons stand.
  QPointF BackMark, ForwardMark;
};

// The centre of the frame of the cell at column x, row y (counted from 1).
QPointF CellCentre(QPoint cell, int pitch);
// The preview of a ring whose tiles stand on cells (x = column, y = row), in ring order.
TRingPreview RingPreview(const std::vector<QPoint>& cells, int pitch);
// The cells of a rotor's ring, in ring order.
std::vector<QPoint> RingCells(const TBtn& rotor);
