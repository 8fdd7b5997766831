#pragma once
// What the builder shows over the board while a puzzle is edited: the order in which
// the tiles of the ring being defined were picked (1, 2, 3 ...), and every finished
// ring as an outline through its tiles in ring order, each rotor in a colour of its
// own. It lies over the board panel, takes no clicks, and finds the tiles where their
// frames stand at each paint, so it follows the board however it is laid out.
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QWidget>
#include <vector>

class TBuilderOverlay : public QWidget {
 public:
  // One finished ring: the frames of its tiles in ring order.
  struct TRing {
    std::vector<QPointer<QWidget>> Frames;
    QColor Colour;
  };

  explicit TBuilderOverlay(QWidget* panel);

  // picks: the frames of the picked tiles in picking order.
  void Show(std::vector<QPointer<QWidget>> picks, std::vector<TRing> rings);
  void Clear();

  // The colour of the rotor that is index-th on its board, in reading order.
  static QColor RingColour(int index);

  // Where the drawing goes, for the tests: the outline of ring i (tile centres in ring
  // order) and the centre of the tile that shows pick number i + 1.
  int RingCount() const { return static_cast<int>(FRings.size()); }
  QPolygonF Outline(int ring) const;
  QColor Colour(int ring) const { return FRings[ring].Colour; }
  std::vector<QPointF> PickCentres() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static std::vector<QPointF> Centres(const std::vector<QPointer<QWidget>>& frames);

  std::vector<QPointer<QWidget>> FPicks;
  std::vector<TRing> FRings;
};
