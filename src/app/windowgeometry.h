#pragma once
// The main window's size and place: the zoom the board is drawn at (the player's
// choice, stored as ZOOM, or else one that suits the screen), the window that just
// fits the board and stays on the screen, the position modes, and what of all that
// is kept at close.
#include <QSize>
#include <functional>

class QMainWindow;
class TBoard;

// Which of the View menu's commands can be given.
struct TZoomStates {
  bool ZoomIn = false, ZoomOut = false, ActualSize = false;
};

class TWindowGeometry {
 public:
  using TBoardOnScreen = std::function<const TBoard*()>;
  TWindowGeometry(QMainWindow& window, TBoardOnScreen board);

  int ZoomPercent() const;
  // The window's size with the board on screen drawn at percent.
  QSize WindowSizeAt(int percent) const;
  // The zoom for a new board: a maximised window keeps its size and the board fills
  // it; otherwise the player's choice or the screen's.
  void ZoomForNewBoard();
  // The player chose percent: a maximised window is restored first. The board is laid
  // out anew by the caller, then the window fitted to it.
  void Choose(int percent);
  // The window just fits the board and stays on the screen.
  void FitWindowToBoard();
  // The window's size after a resize; true when the board must be laid out anew at the
  // zoom that fits it (the player's resize) or that was asked for.
  bool FollowResize(QSize size);
  TZoomStates States() const;
  // Where the position mode of the options puts the window.
  void ApplyPosition();
  // Keeps the window's place, maximised state and zoom in the store.
  void Save() const;

 private:
  // Where the window's frame may stand, its decoration taken off.
  QSize ScreenRoom() const;
  // The session's zoom and the board's images for percent.
  void SetZoom(int percent);

  QMainWindow& FWindow;
  TBoardOnScreen FBoard;
  // The zoom the player chose in percent, 0 while the screen chooses; stored as ZOOM.
  int FZoomChoice = 0;
  // The size the window last asked for itself: a resize to any other is the player's.
  QSize FAskedSize;
  int FAskedZoom = 0;
};
