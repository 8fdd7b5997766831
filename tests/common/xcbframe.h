#pragma once
// What the suites registered with XCB (cmake/Torvane.cmake) know about their display:
// Xvfb at 1280 x 1024 with openbox in its default theme (Clearlooks), which puts a
// 1-pixel border around every client and a 19-pixel title bar above it, inside the
// border: _NET_FRAME_EXTENTS 1, 1, 20, 1 (left, right, top, bottom). Tests of where a
// window stands and how big its frame is work their numbers out by hand from these.
//
// One more figure those numbers need: a main window's menu bar is 19 pixels high (the
// 14-pixel line of the 9-point DejaVu Sans default font and the Fusion style's 5 pixels
// around a menu bar item), and counts as frame for MessageAnchor.
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>

namespace xcbframe {

inline constexpr int Left = 1;
inline constexpr int Top = 20;  // border and title bar
inline constexpr int Right = 1;
inline constexpr int Bottom = 1;
// What the frame adds to a client's size.
inline constexpr QSize Decoration{Left + Right, Top + Bottom};
// Below a window that can be resized (the main window) openbox puts a 4-pixel grip
// inside the border.
inline constexpr int ResizableBottom = Bottom + 4;
inline constexpr QSize ResizableDecoration{Left + Right, Top + ResizableBottom};
inline constexpr QSize Screen{1280, 1024};
inline constexpr int MenuBar = 19;

// Waits until the window manager has framed w and the frame has stayed where it is for
// a moment (a window may still move itself once it knows its frame).
inline bool WaitFramed(QWidget* w) {
  // Generous: a loaded machine runs many displays at once. Once in a long while the first
  // window on a new display is framed without Qt hearing of it: shown again, it is framed anew.
  const auto framed = [w] { return w->frameGeometry().size() != w->size(); };
  if (!QTest::qWaitFor(framed, 7000)) {
    w->hide();
    w->show();
    if (!QTest::qWaitFor(framed, 8000)) return false;
  }
  QElapsedTimer still;
  still.start();
  QRect last = w->frameGeometry();
  return QTest::qWaitFor(
      [&] {
        if (w->frameGeometry() != last) {
          last = w->frameGeometry();
          still.restart();
        }
        return still.elapsed() >= 150;
      },
      15000);
}

}  // namespace xcbframe
