#pragma once
// Where windows stand on the screen. Every point here is the top-left corner of a
// window's frame, title bar and borders included, as the window manager draws it.
//
// Qt takes a position given before the window's platform window exists as the frame's.
// Once the platform window exists, and until the window manager has framed it, a new
// position or size makes Qt take the position as the client area's, which puts the frame
// a title bar higher. So a window is given its final size first and its position last,
// both before it is first shown; PlaceFrameAt moves it again, once framed, when that
// order could not be kept.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

// Puts the frame's top-left corner of the top-level window at topLeft: a window not yet
// shown, or one on the screen. (A window hidden again is best placed once shown: until
// the window manager has let go of its frame, Qt may place it from the old one.)
void PlaceFrameAt(QWidget* window, QPoint topLeft);

// Calls then once the window manager has framed window, or after two seconds without a
// frame (no window manager, offscreen, a window without decoration). Nothing is called
// when the window goes away first.
void WhenFramed(QWidget* window, std::function<void()> then);

// The centre of control on the screen, halves truncated: where a menu that belongs to a
// button opens.
QPoint CentreOnScreen(const QWidget* control);

// What the frame adds to the size of window: its own frame once it has one, until then
// the frame of another framed window of the program, and nothing without either.
QSize FrameDecoration(const QWidget* window);

// The frame's top-left corner that centres a frame of frameSize in area, halves truncated.
// Never left of or above area, so that a frame larger than area keeps its title bar on it.
QPoint CentredFrame(QSize frameSize, QRect area);

// The frame's top-left corner that puts a frame of frameSize gap pixels beside the frame
// beside, all of it in area: right of it, else left of it (both top-aligned with it as
// far as area allows), else below it (left-aligned likewise); nullopt when it fits
// nowhere.
std::optional<QPoint> FrameBeside(QRect beside, QSize frameSize, QRect area, int gap);
