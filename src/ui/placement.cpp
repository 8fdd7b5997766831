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
