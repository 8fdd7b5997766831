#include "ui/placement.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {

// A window manager frames a window some time after it is mapped and tells the window
// nothing when it has; Qt's frame geometry shows it.
constexpr int FrameLookInterval = 20;
constexpr int FrameLooks = 100;

bool Framed(const QWidget* window) {
  return window->frameGeometry().size() != window->size();
}

}  // namespace

void PlaceFrameAt(QWidget* window, QPoint topLeft) {
  window->move(topLeft);
  if (window->testAttribute(Qt::WA_WState_Created) && !Framed(window))
    WhenFramed(window, [window, topLeft] { window->move(topLeft); });
}

void WhenFramed(QWidget* window, std::function<void()> then) {
  if (Framed(window)) {
    then();
    return;
  }
  // Owned by the window, so that it goes with it.
  auto* look = new QTimer(window);
  look->setInterval(FrameLookInterval);
  auto looks = std::make_shared<int>(0);
  QObject::connect(look, &QTimer::timeout, window, [window, look, looks, then = std::move(then)] {
    if (!Framed(window) && ++*looks < FrameLooks) return;
    look->stop();
    look->deleteLater();
    then();
  });
  look->start();
}

QPoint CentreOnScreen(const QWidget* control) {
  return control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2));
}

QSize FrameDecoration(const QWidget* window) {
  if (Framed(window)) return window->frameGeometry().size() - window->size();
  // One window manager draws the same frame around every dialog of the program.
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other->isVisible() && Framed(other))
      return other->frameGeometry().size() - other->size();
  return {};
}

QPoint CentredFrame(QSize frameSize, QRect area) {
  return {area.x() + std::max(0, (area.width() - frameSize.width()) / 2),
          area.y() + std::max(0, (area.height() - frameSize.height()) / 2)};
}

namespace {

// start, moved back as little as needed for length to end within [low, high], never before low.
int Fitted(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length + 1));
}

}  // namespace

std::optional<QPoint> FrameBeside(QRect beside, QSize frameSize, QRect area, int gap) {
  const int top = Fitted(beside.top(), frameSize.height(), area.top(), area.bottom());
  const bool fitsHeight = frameSize.height() <= area.height();
  const int right = beside.right() + 1 + gap;
  if (fitsHeight && right + frameSize.width() - 1 <= area.right()) return QPoint(right, top);
  const int left = beside.left() - gap - frameSize.width();
  if (fitsHeight && left >= area.left()) return QPoint(left, top);
  const int below = beside.bottom() + 1 + gap;
  if (frameSize.width() <= area.width() && below + frameSize.height() - 1 <= area.bottom())
    return QPoint(Fitted(beside.left(), frameSize.width(), area.left(), area.right()), below);
  return std::nullopt;
}
