#pragma once
// The zoom steps of the board and the choices made from the screen and the window.
// Zooms are whole percentages: 100 draws the board at its designed size.
#include <QSize>
#include <functional>

inline constexpr int MinZoom = 100, MaxZoom = 400;

// The size something takes at a zoom (the window, the board).
using TSizeAt = std::function<QSize(int percent)>;

// The largest zoom at which sizeAt fits in area; MinZoom when not even that fits.
int FitZoom(const TSizeAt& sizeAt, QSize area);
// The step above and below percent (100, 125 ... 200, 250 ... 400); percent itself past
// the ends. A zoom between two steps goes to the nearer step in that direction.
int ZoomStepUp(int percent);
int ZoomStepDown(int percent);
// The zoom a player who has not chosen one gets: the step of 25 whose window height comes
// nearest to half of the screen's, but never a window larger than the screen.
int AutoZoom(const TSizeAt& windowAt, QSize screen);
