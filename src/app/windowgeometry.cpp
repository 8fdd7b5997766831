/*
 * Keeps the window's size and the board's zoom in step, both ways: a chosen or automatic zoom
 * sizes the window, and a resize by the player picks a zoom. Session().Zoom holds the factor in
 * use and FZoomChoice the player's percentage, or 0 for automatic. FitWindowToBoard records the
 * size and zoom it asks for, and FollowResize compares against them to tell the window's own
 * resizes from the player's. Choose only sets the zoom; the window takes its new size in
 * FitWindowToBoard.
 */
#include "app/windowgeometry.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "app/boardframe.h"
#include "model/board.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/placement.h"
#include "ui/uitext.h"
#include "ui/zoom.h"

TWindowGeometry::TWindowGeometry(QMainWindow& window, TBoardOnScreen board)
    : FWindow(window), FBoard(std::move(board)) {
  // Zero stands for no choice: a configured zoom of 0 or less stays automatic, and any other is
  // brought into MinZoom to MaxZoom.
  FZoomChoice = Session().Config.Zoom > 0 ? std::clamp(Session().Config.Zoom, MinZoom, MaxZoom) : 0;
}

int TWindowGeometry::ZoomPercent() const {
  // Rounded, not truncated: 1.15 * 100 can come out just under 115 in floating point, and
  // FollowResize compares whole percentages.
  return static_cast<int>(std::lround(Session().Zoom * 100));
}

QSize TWindowGeometry::WindowSizeAt(int percent) const {
  const TBoard* board = FBoard();
  if (!board) return FWindow.size();
  const QSize content = TBoardFrame::ContentSize(board->Rows, board->Cols, percent / 100.0);
  return {content.width(),
          MenuBarHeight(&FWindow) + content.height() + FWindow.statusBar()->sizeHint().height()};
}

QSize TWindowGeometry::ScreenRoom() const {
  const QScreen* shown = FWindow.screen() ? FWindow.screen() : QGuiApplication::primaryScreen();
  if (!shown) return {};
  return shown->availableGeometry().size() - FrameDecoration(&FWindow);
}

void TWindowGeometry::ZoomForNewBoard() {
  const auto sizeAt = [this](int percent) { return WindowSizeAt(percent); };
  // A maximised or full-screen window keeps its size, so the board is fitted to it even when there
  // is a choice, which FZoomChoice keeps.
  if (FWindow.isMaximized() || FWindow.isFullScreen())
    SetZoom(FitZoom(sizeAt, FWindow.size()));
  else if (FZoomChoice > 0)
    SetZoom(FZoomChoice);
  else
    SetZoom(AutoZoom(sizeAt, ScreenRoom() + FrameDecoration(&FWindow)));
}

void TWindowGeometry::SetZoom(int percent) {
  Session().Zoom = std::clamp(percent, MinZoom, MaxZoom) / 100.0;
  SetBoardMetrics();
  // Cheap even while the window is being resized: each image is painted when first shown.
  ZoomBoardImages(Session().Zoom);
}

void TWindowGeometry::Choose(int percent) {
  FZoomChoice = std::clamp(percent, MinZoom, MaxZoom);
  if (FWindow.isMaximized() || FWindow.isFullScreen()) FWindow.showNormal();
  SetZoom(FZoomChoice);
}

void TWindowGeometry::FitWindowToBoard() {
  // Both are recorded before resize(), whose event can arrive during the call: FollowResize must
  // already find them to know the size as the window's own.
  FAskedZoom = ZoomPercent();
  FAskedSize = WindowSizeAt(FAskedZoom);
  FWindow.resize(FAskedSize);
  if (!FWindow.isVisible()) return;
  // A window grown past the screen's edge comes back onto it, its title bar first.
  const QScreen* shown = FWindow.screen();
  if (!shown) return;
  const QRect room = shown->availableGeometry();
  const QRect frame(FWindow.frameGeometry().topLeft(), FAskedSize + FrameDecoration(&FWindow));
  QPoint corner = frame.topLeft();
  // QRect::right() is the last pixel inside, hence the + 1: with a room from 0 to 1919, a frame
  // 800 wide may start at 1120 at most. The outer max wins when the frame is wider than the room,
  // so the left edge stays in view.
  corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())));
  corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
  if (corner != frame.topLeft()) PlaceFrameAt(&FWindow, corner);
}

bool TWindowGeometry::FollowResize(QSize size) {
  if (!FBoard() || !FWindow.isVisible()) return false;
  // The window's own resizes come back here too: only one to another size is the
  // player's choice. (Back from maximised, the window has its own size again.)
  const bool own = size == FAskedSize;
  if (own && ZoomPercent() == FAskedZoom) return false;
  const auto sizeAt = [this](int percent) { return WindowSizeAt(percent); };
  const int fit = own ? FAskedZoom : FitZoom(sizeAt, size);
  if (!own) FZoomChoice = fit;
  // Sizes are compared, not percentages: a zoom that gives the same window size needs no new
  // layout, and the one in use stays.
  if (sizeAt(fit) == sizeAt(ZoomPercent())) return false;
  SetZoom(fit);
  return true;
}

TZoomStates TWindowGeometry::States() const {
  const bool board = FBoard() != nullptr;
  const int percent = ZoomPercent();
  const int up = ZoomStepUp(percent);
  const QSize room = ScreenRoom();
  const QSize bigger = WindowSizeAt(up);
  return {board && up > percent && bigger.width() <= room.width() && bigger.height() <= room.height(),
          board && percent > MinZoom, board && percent != MinZoom};
}

void TWindowGeometry::ApplyPosition() {
  switch (Session().Config.WinPos) {
    case 0:
      FWindow.move(0, 0);
      break;
    case 1:
      if (QScreen* screen = FWindow.screen() ? FWindow.screen() : QGuiApplication::primaryScreen())
        FWindow.move(CentredFrame(FWindow.size() + FrameDecoration(&FWindow), screen->availableGeometry()));
      break;
    case 2:
      FWindow.move(Session().Config.Left, Session().Config.Top);
      break;
    default:
      break;
  }
}

void TWindowGeometry::Save() const {
  TEncriptor& store = *Session().Store;
  const bool maximised = FWindow.isMaximized();
  // A maximised window stands at the screen's corner: the place it had before is kept.
  if (Session().Config.WinPos == 2 && !maximised) {
    store.WriteInteger("LEFT", FWindow.x());
    store.WriteInteger("TOP", FWindow.y());
  }
  // Written only for a maximised window, so a player who never maximises has no such entry.
  if (maximised)
    store.WriteFlag("MAXIMIZED", true);
  else if (!store.ReadString("MAXIMIZED").empty())
    store.DeleteKey("MAXIMIZED");
  // An automatic zoom is not written, or the next start would take it for the player's choice.
  if (FZoomChoice > 0) store.WriteInteger("ZOOM", FZoomChoice);
}
