#pragma once
// The layer over the board panel that draws the ring a rotor button turns and the
// keyboard cursor. It lies above the pieces and below the rotor buttons, and the
// mouse goes through it: it never changes what a click or the pointer hits.
#include <QColor>
#include <QRect>
#include <QWidget>

#include "ui/ringpreview.h"

class TRingOverlay : public QWidget {
  Q_OBJECT

 public:
  // The colours that tell the two turns apart: back (the left button, dashed) and
  // forward (the right button, solid).
  static inline const QColor BackColour{40, 140, 255};
  static inline const QColor ForwardColour{255, 120, 0};
  static inline const QColor CursorColour{255, 230, 0};

  explicit TRingOverlay(QWidget* panel);

  // Shows the preview of a ring (an empty one shows none) and the cursor around a
  // button's rectangle (a null one shows none); hidden when there is neither.
  void ShowState(TRingPreview preview, QRect cursor);
  const TRingPreview& Preview() const { return FPreview; }
  QRect CursorRect() const { return FCursor; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintRing(QPainter& painter) const;
  void PaintCursor(QPainter& painter) const;
  void Restack();

  TRingPreview FPreview;
  QRect FCursor;
};
