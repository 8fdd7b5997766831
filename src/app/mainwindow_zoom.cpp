// Zoom: the board drawn larger than designed, by the player's choice or to suit the screen.
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <cmath>

#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "store/session.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/placement.h"
#include "ui/tipbanner.h"
#include "ui/uitext.h"
#include "ui/zoom.h"

int TPuz1::ZoomPercent() const {
  return static_cast<int>(std::lround(Session().Zoom * 100));
}

QSize TPuz1::WindowSizeAt(int percent) const {
  if (!Board()) return size();
  const QSize board = TBoardFrame::ContentSize(Board()->Rows, Board()->Cols, percent / 100.0);
  return {board.width(), MenuBarHeight(this) + board.height() + statusBar()->sizeHint().height()};
}

QSize TPuz1::ScreenRoom() const {
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!shown) return {};
  return shown->availableGeometry().size() - FrameDecoration(this);
}

int TPuz1::ZoomForNewBoard() const {
  if (FZoomChoice > 0) return FZoomChoice;
  return AutoZoom([this](int percent) { return WindowSizeAt(percent); },
                  ScreenRoom() + FrameDecoration(this));
}

void TPuz1::SetZoom(int percent) {
  Session().Zoom = std::clamp(percent, MinZoom, MaxZoom) / 100.0;
  SetBoardMetrics();
  // Cheap even while the window is being resized: each image is painted when first shown.
  ZoomBoardImages(Session().Zoom);
}

void TPuz1::RelayoutBoard() {
  if (!Board()) return;
  FFrame->Relayout();
  RelayoutBoardView(*Board(), BoardPanel(), FFrame->Picture());
  GiveFrameItsRoom();
  LayoutStatusBar();
  ViewMenuStates();
  // What is drawn over the board follows it.
  UpdateRingPreview();
  ShowBuilderMarks();
}

void TPuz1::ZoomTo(int percent) {
  FZoomChoice = std::clamp(percent, MinZoom, MaxZoom);
  if (isMaximized() || isFullScreen()) showNormal();
  SetZoom(FZoomChoice);
  RelayoutBoard();
  FitWindowToBoard();
}

void TPuz1::FitWindowToBoard() {
  FAskedZoom = ZoomPercent();
  FAskedSize = WindowSizeAt(FAskedZoom);
  resize(FAskedSize);
  if (!isVisible()) return;
  // A window grown past the screen's edge comes back onto it, its title bar first.
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect room = shown->availableGeometry();
  const QRect frame(frameGeometry().topLeft(), FAskedSize + FrameDecoration(this));
  QPoint corner = frame.topLeft();
  corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())));
  corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
  if (corner != frame.topLeft()) PlaceFrameAt(this, corner);
}

void TPuz1::ViewMenuStates() {
  const int percent = ZoomPercent();
  const int up = ZoomStepUp(percent);
  const QSize room = ScreenRoom();
  const QSize bigger = WindowSizeAt(up);
  FMenus->Action(TCommand::ZoomIn)
      ->setEnabled(Board() && up > percent && bigger.width() <= room.width() &&
                   bigger.height() <= room.height());
  FMenus->Action(TCommand::ZoomOut)->setEnabled(Board() && percent > MinZoom);
  FMenus->Action(TCommand::ActualSize)->setEnabled(Board() && percent != MinZoom);
}

void TPuz1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutStatusBar();
  if (TipBanner()->isVisible()) TipBanner()->Cover(FStatus->HintArea(*this));
  if (!Board() || !isVisible()) return;
  // The window's own resizes come back here too: only one to another size is the
  // player's choice. (Back from maximised, the window has its own size again.)
  const bool own = event->size() == FAskedSize;
  if (own && ZoomPercent() == FAskedZoom) return;
  const auto sizeAt = [this](int percent) { return WindowSizeAt(percent); };
  const int fit = own ? FAskedZoom : FitZoom(sizeAt, event->size());
  if (!own) FZoomChoice = fit;
  if (sizeAt(fit) == sizeAt(ZoomPercent())) return;
  SetZoom(fit);
  RelayoutBoard();
}
