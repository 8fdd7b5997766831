#include "frame.h"

#include <cmath>

#include "pictures.h"

namespace pictures {
namespace {

// Which side of the frame a pixel belongs to; the nearest edge wins, which gives mitred corners.
struct SidePoint {
  int depth;      // pixels from the outer edge
  double along;   // position along the side
  double nx, ny;  // unit vector pointing inward, toward the board
  bool lit;       // top and left sides face the light
};

SidePoint Locate(int x, int y, int w, int h) {
  const int top = y, bottom = h - 1 - y, left = x, right = w - 1 - x;
  const int d = std::min(std::min(top, bottom), std::min(left, right));
  if (d == top) return {d, double(x), 0, 1, true};
  if (d == left) return {d, double(y), 1, 0, true};
  if (d == bottom) return {d, double(x), 0, -1, false};
  return {d, double(y), -1, 0, false};
}

// Height of the moulding in pixels at depth d (from the outside) and position s along it:
// a rounded torus, a carved row of beads or rivet heads on it, and a small step inside.
double MouldingHeight(const FrameStyle& st, double d, double s) {
  const double m = st.moulding;
  const double t = d / m;
  double hgt = 0;
  if (t < 0.78)
    hgt = std::pow(std::sin(M_PI * t / 0.78), 0.6) * m * 0.45;
  else
    hgt = 0.10 * m * std::sin(M_PI * (t - 0.78) / 0.22);
  if (st.beads > 0) {
    const double p = st.beadPitch;
    const double u = (std::fmod(s + 1000 * p, p) - p / 2) / (p * 0.45);
    const double v = (t - 0.39) / 0.2;
    const double r = 1 - u * u - v * v;
    if (r > 0) hgt += st.beads * m * 0.25 * std::sqrt(r);
  }
  if (st.rivets) {
    const double p = 33;
    const double u = (std::fmod(s + 1000 * p, p) - p / 2) / 3.2;
    const double v = (d - m * 0.39) / 3.2;
    const double r = 1 - u * u - v * v;
    if (r > 0) hgt += 3.0 * std::sqrt(r);
  }
  return hgt;
}

double SurfaceTexture(const FrameStyle& st, const SidePoint& p, int x, int y) {
  const double side = p.nx * 3 + p.ny * 7;  // a different grain per side
  switch (st.surface) {
    case FrameStyle::Surface::Wood: {
      const double g = Fbm(p.along * 0.012, p.depth * 0.22 + side, 4, st.seed);
      return 0.78 + 0.22 * (0.5 + 0.5 * std::sin(g * 38.0)) + 0.08 * (Hash01(x, y, st.seed) - 0.5);
    }
    case FrameStyle::Surface::Gilt:
      return 0.86 + 0.22 * Fbm(x * 0.25, y * 0.25, 3, st.seed) + 0.06 * (Hash01(x, y, st.seed) - 0.5);
    case FrameStyle::Surface::Metal:
      return 0.88 + 0.16 * Fbm(p.along * 0.04, p.depth * 1.7 + side, 3, st.seed);
    case FrameStyle::Surface::Stone:
      return 0.8 + 0.3 * Fbm(x * 0.09, y * 0.09, 5, st.seed) + 0.1 * (Hash01(x, y, st.seed) - 0.5);
  }
  return 1;
}

Rgb ShadeMoulding(const FrameStyle& st, const SidePoint& p, int x, int y) {
  const double d = p.depth + 0.5;
  const double e = 0.5;
  const double dd = (MouldingHeight(st, d + e, p.along) - MouldingHeight(st, d - e, p.along)) / (2 * e);
  const double ds = (MouldingHeight(st, d, p.along + e) - MouldingHeight(st, d, p.along - e)) / (2 * e);
  // Along-side unit vector: the inward vector turned a quarter.
  const double ax = -p.ny, ay = p.nx;
  double nx = -(dd * p.nx + ds * ax), ny = -(dd * p.ny + ds * ay), nz = 1;
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= len, ny /= len, nz /= len;
  // Light from the upper left, in front of the picture.
  const double lx = -0.5, ly = -0.6, lz = 0.62;
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  const double hx = lx, hy = ly, hz = lz + 1;
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double nh = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl);
  const bool shiny = st.surface == FrameStyle::Surface::Gilt || st.surface == FrameStyle::Surface::Metal;
  const double glint = shiny ? 0.55 * std::pow(nh, 24) : 0.12 * std::pow(nh, 8);
  Rgb c = Mix(st.dark, st.light, Clamp01(diffuse * 1.15)) * SurfaceTexture(st, p, x, y);
  c = c + Rgb(glint, glint * 0.95, glint * 0.85);
  if (p.depth == 0) c = c * 0.45;  // a crisp outer edge
  return c;
}

Rgb ShadeMount(const FrameStyle& st, const SidePoint& p, const Rgb& scene) {
  Rgb c = Mix(scene, st.mountTint, st.mountTintAmount) * (1 - st.mountShade);
  // The raised moulding throws a short shadow on the mount, deepest below and right of it.
  const double away = p.depth - st.moulding;
  const double shadow = (p.lit ? 0.55 : 0.25) * std::exp(-away / 3.5);
  c = c * (1 - shadow);
  // The bevelled lip around the board: lit on the sides that face the light.
  const int lipStart = kSquare - 4;
  if (p.depth >= lipStart) {
    const double k = p.lit ? 0.72 : 1.08;
    c = st.lip * k * (p.depth == kSquare - 1 ? 0.8 : 1.0);
  }
  return c;
}

}  // namespace

void DrawFrame(QImage& img, const FrameStyle& st) {
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const SidePoint p = Locate(x, y, w, h);
      if (p.depth >= kSquare) continue;
      const Rgb c =
          p.depth < st.moulding ? ShadeMoulding(st, p, x, y) : ShadeMount(st, p, Rgb::From(line[x]));
      line[x] = c.ToQRgb();
    }
  }
}

}  // namespace pictures
