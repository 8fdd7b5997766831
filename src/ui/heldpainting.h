#pragma once
// A window that holds its painting while it changes, and paints once at the end.
#include <QWidget>

// Holds a window's painting while its board is taken down and built again, then paints
// it once: a shown window would otherwise repaint the cells of every control it frees
// and builds, and show the board half built.
class THeldPainting {
 public:
  explicit THeldPainting(QWidget& window) : FWindow(window), FHeld(window.updatesEnabled()) {
    if (FHeld) FWindow.setUpdatesEnabled(false);
  }
  ~THeldPainting() {
    if (FHeld) FWindow.setUpdatesEnabled(true);
  }
  THeldPainting(const THeldPainting&) = delete;
  THeldPainting& operator=(const THeldPainting&) = delete;

 private:
  QWidget& FWindow;
  bool FHeld;
};
