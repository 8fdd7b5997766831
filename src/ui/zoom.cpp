#include "ui/zoom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<int, 9> Steps{100, 125, 150, 175, 200, 250, 300, 350, 400};

bool Fits(QSize size, QSize area) {
  return size.width() <= area.width() && size.height() <= area.height();
}

}  // namespace

int FitZoom(const TSizeAt& sizeAt, QSize area) {
  // Sizes only grow with the zoom, so the last zoom that fits is found by halving.
  int low = MinZoom, high = MaxZoom;
  if (!Fits(sizeAt(low), area)) return MinZoom;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (Fits(sizeAt(mid), area))
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

int ZoomStepUp(int percent) {
  for (int step : Steps)
    if (step > percent) return step;
  return std::max(percent, MinZoom);
}

int ZoomStepDown(int percent) {
  for (auto step = Steps.rbegin(); step != Steps.rend(); ++step)
    if (*step < percent) return *step;
  return std::min(percent, MaxZoom);
}

int AutoZoom(const TSizeAt& windowAt, QSize screen) {
  const int designed = windowAt(MinZoom).height();
  if (designed <= 0 || screen.height() <= 0) return MinZoom;
  // The menu and the status bar keep their height: only the rest grows with the zoom.
  const int bars = designed - (windowAt(2 * MinZoom).height() - designed);
  const double wanted = 100.0 * (screen.height() / 2.0 - bars) / std::max(1, designed - bars);
  int percent = std::clamp(static_cast<int>(std::lround(wanted / 25.0)) * 25, MinZoom, MaxZoom);
  while (percent > MinZoom && !Fits(windowAt(percent), screen)) percent -= 25;
  return percent;
}
