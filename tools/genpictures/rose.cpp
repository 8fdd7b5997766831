// "Rose window": a round cathedral window of stained glass set in sandstone: a golden star at
// the heart, twelve lancets, twelve roundels with quatrefoils, a ring of small trefoils, and a
// small carved window in each corner of the wall.
#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kS = 352;
constexpr double kC = 176;
constexpr double kScale = 140.0 / 150.0;  // the window is laid out for a radius of 150
constexpr double kHalf = M_PI / 12;       // half a sector

const Rgb kGlass[] = {Rgb::Hex(0xb81a2c), Rgb::Hex(0x1c40b0), Rgb::Hex(0x1c8a4a), Rgb::Hex(0xe0a420),
                      Rgb::Hex(0x6c2ca0)};
const Rgb kLead = Rgb::Hex(0x16161a);

// The glass glows brighter toward the upper left, where the sun stands, and every pane has
// its own mottling and a slightly different tint.
Rgb Glass(const Rgb& base, int pane, double x, double y) {
  const double mottle = Fbm(x * 0.13, y * 0.13, 3, 400 + uint32_t(pane) * 7);
  const double tint = Hash01(pane, 3, 401) - 0.5;
  const double light = 0.82 + 0.32 * (-(x - kC) - (y - kC)) / 300;
  Rgb c = base * (0.62 + 0.55 * mottle + 0.2 * tint) * light;
  c = c + Rgb(1, 0.95, 0.85) * (0.22 * SmoothStep(0.62, 0.8, mottle));
  return c;
}

Rgb Stone(double x, double y, int block) {
  const double n = Fbm(x * 0.09, y * 0.09, 5, 410);
  const double tone = Hash01(block, 1, 411);
  const Rgb base = Mix(Rgb::Hex(0x9c8a6c), Rgb::Hex(0xcbb894), tone);
  const double light = 0.9 + 0.2 * (-(x - kC) - (y - kC)) / 350;
  return base * (0.75 + 0.4 * n) * light * (0.94 + 0.12 * Hash01(int(x), int(y), 412));
}

// The carved stone around the window: wedge-shaped arch stones, then courses of ashlar.
Rgb Wall(double x, double y, double r) {
  const double theta = std::atan2(x - kC, -(y - kC));
  if (r < 162) {
    const double pos = (theta + M_PI) / (2 * M_PI) * 40;
    const double joint = std::min(pos - std::floor(pos), std::ceil(pos) - pos) * (2 * M_PI * r / 40);
    if (joint < 0.9 || r < 150.9 || r > 161.1) return Rgb::Hex(0x4a4030);
    return Stone(x, y, int(pos) + 900) * 1.08;
  }
  const double course = 17, block = 27;
  const int row = int(std::floor(y / course));
  const double shift = (row % 2) * block / 2;
  const int col = int(std::floor((x + shift) / block));
  const double fy = y - row * course, fx = x + shift - col * block;
  if (fy < 1.3 || fx < 1.3) return Rgb::Hex(0x4a4030);
  return Stone(x, y, row * 31 + col);
}

// A small carved window in each corner of the wall, each with its own motif.
bool CornerWindow(double x, double y, Rgb& out) {
  const double off = 119;
  const int qx = x < kC ? 0 : 1, qy = y < kC ? 0 : 1;
  const double cx = kC + (qx ? off : -off), cy = kC + (qy ? off : -off);
  const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
  if (d > 13.5) return false;
  if (d > 10.5) {  // a raised moulded ring, lit from the upper left
    const double lit = 0.8 + 0.35 * (-(dx + dy) / d) * (d - 10.5 < 1.5 ? -1 : 1);
    out = Stone(x, y, 77) * lit;
    return true;
  }
  if (d > 9.5) return out = kLead, true;
  const int which = qy * 2 + qx;
  const double a = std::atan2(dy, dx);
  switch (which) {
    case 0: {  // a golden sun with rays on blue
      const double ray = 4.5 + 3.5 * std::pow(std::fabs(std::cos(a * 4)), 3);
      out = d < ray ? Glass(kGlass[3], 501, x, y) * 1.15 : Glass(kGlass[1], 502, x, y);
      if (std::fabs(d - ray) < 0.6) out = kLead;
      break;
    }
    case 1: {  // a silver crescent on deep blue
      const double d2 = std::sqrt((dx - 2.8) * (dx - 2.8) + (dy + 1.5) * (dy + 1.5));
      const bool moon = d < 6.5 && d2 > 5.2;
      out = moon ? Glass(Rgb::Hex(0xd8dce8), 503, x, y) : Glass(Rgb::Hex(0x142a70), 504, x, y);
      break;
    }
    case 2: {  // a green leaf with its vein
      const double along = (dx + dy) * M_SQRT1_2, across = (dx - dy) * M_SQRT1_2;
      const bool leaf = std::fabs(across) < 4.2 * (1 - along * along / 64) && std::fabs(along) < 8;
      out = leaf ? Glass(kGlass[2], 505, x, y) * 1.1 : Glass(Rgb::Hex(0xd8b040), 506, x, y);
      if (leaf && std::fabs(across) < 0.5) out = kLead;
      break;
    }
    default: {  // a red cross in a white field
      const bool cross = std::fabs(dx) < 2.6 || std::fabs(dy) < 2.6;
      out = cross ? Glass(kGlass[0], 507, x, y) : Glass(Rgb::Hex(0xe8e0d0), 508, x, y);
      if (std::fabs(std::fabs(dx) - 2.6) < 0.5 || std::fabs(std::fabs(dy) - 2.6) < 0.5) out = kLead;
    }
  }
  return true;
}

Rgb WindowAt(double x, double y) {
  const double dx = x - kC, dy = y - kC;
  const double rp = std::sqrt(dx * dx + dy * dy);
  const double r = rp / kScale;              // design radius
  const double theta = std::atan2(dx, -dy);  // 0 at the top, clockwise
  Rgb corner;
  if (CornerWindow(x, y, corner)) return corner;
  if (r >= 150) return Wall(x, y, r);

  const int k = ((int(std::floor(theta / (2 * kHalf) + 0.5)) % 12) + 12) % 12;
  const double a = theta - k * 2 * kHalf;
  const double a2 = std::remainder(a, 2 * kHalf);
  const double u = r * std::cos(a2), v = r * std::sin(a2);

  if (r < 20) {  // the golden star at the heart
    const double s = std::fabs(a2) / kHalf;
    const double star = 19 - 9 * s;
    if (std::fabs(r - star) < 0.9 || r > 19.2 || std::fabs(r - 4) < 0.7) return kLead;
    if (r < 4) return Glass(Rgb::Hex(0xf8f0d0), 1, x, y);
    if (r < star) return Glass(kGlass[3], 2 + (a2 > 0), x, y) * (a2 > 0 ? 1.15 : 0.9);
    return Glass(kGlass[0], 4, x, y);
  }
  if (r < 25) return Stone(x, y, 5);

  if (r < 80) {  // twelve lancets with medallions; stone between them, an oculus between the heads
    const double edge = u * std::tan(kHalf) - 1.7;
    double hw = edge;
    if (u > 62) hw = edge * (1 - std::pow(std::min(1.0, (u - 62) / 17), 1.6));
    if (std::fabs(v) < hw && u > 25) {
      if (hw - std::fabs(v) < 1.0 || u < 26.2) return kLead;
      const double dm = std::sqrt((u - 48) * (u - 48) + v * v);
      if (std::fabs(dm - 8) < 0.8) return kLead;
      if (dm < 8) {
        if (dm < 3) return Glass(kGlass[3], 100 + k, x, y);
        if (std::fabs(dm - 3) < 0.6) return kLead;
        return Glass(kGlass[(k * 2 + 3) % 5], 120 + k, x, y);
      }
      if (std::fabs(u - 36) < 0.6 || (u > 62 && std::fabs(v) < 0.6)) return kLead;
      const Rgb base = kGlass[k % 5];
      if (u < 36) return Glass(base * 0.85, 140 + k, x, y);
      if (u < 62) return Glass(base, 160 + k, x, y);
      return Glass(Mix(base, Rgb(1, 1, 1), 0.25), 180 + k * 2 + (v > 0), x, y);
    }
    // The oculus on the sector line, between two lancet heads.
    const double gap = kHalf - std::fabs(a2);
    const double dOc = std::sqrt(r * r + 71 * 71 - 2 * r * 71 * std::cos(gap));
    if (dOc < 5.5) {
      if (dOc > 4.6) return kLead;
      const int line = (k * 2 + (a2 > 0 ? 1 : -1) + 24) % 24;
      return Glass(kGlass[(line / 2 + 1) % 5] * 1.1, 210 + line, x, y);
    }
    return Stone(x, y, 6 + k);
  }
  if (r < 85) return Stone(x, y, 30);

  if (r < 128) {  // twelve roundels, each with a quatrefoil, on a ground of blue quarries
    const double dr = std::sqrt((u - 106.5) * (u - 106.5) + v * v);
    if (dr < 18.8) {
      if (dr > 16.6) return dr > 18 ? kLead : Stone(x, y, 40 + k);
      if (dr > 15.8) return kLead;
      double lobe = 1e9;
      for (int i = 0; i < 4; ++i) {
        const double la = i * M_PI / 2 + M_PI / 4;
        const double lx = 106.5 + 6.5 * std::cos(la), ly = 6.5 * std::sin(la);
        lobe = std::min(lobe, std::sqrt((u - lx) * (u - lx) + (v - ly) * (v - ly)));
      }
      if (std::fabs(lobe - 7.2) < 0.8) return kLead;
      if (lobe < 7.2) {
        if (dr < 3) return Glass(Rgb::Hex(0xf4eccc), 300 + k, x, y);
        if (std::fabs(dr - 3) < 0.6) return kLead;
        return Glass(kGlass[(k * 3 + 1) % 5], 320 + k, x, y);
      }
      return Glass(k % 2 ? kGlass[0] * 0.9 : kGlass[3] * 0.85, 340 + k, x, y);
    }
    const double qa = (x + y) / (9.5 * kScale), qb = (x - y) / (9.5 * kScale);
    const double fa = qa - std::floor(qa), fb = qb - std::floor(qb);
    if (std::min(fa, 1 - fa) < 0.08 || std::min(fb, 1 - fb) < 0.08) return kLead;
    const int quarry = int(std::floor(qa)) * 57 + int(std::floor(qb));
    const Rgb blue = Mix(Rgb::Hex(0x10287a), Rgb::Hex(0x2a50b8), Hash01(quarry, 7, 420));
    Rgb c = Glass(blue, 360 + quarry, x, y);
    if (Hash01(quarry, 8, 421) > 0.8) {  // a little gold star in some quarries
      const double sx = (fa - 0.5), sy = (fb - 0.5);
      if (std::fabs(sx) + std::fabs(sy) < 0.22) c = Glass(kGlass[3], 380 + quarry, x, y) * 1.2;
    }
    return c;
  }
  if (r < 133) return Stone(x, y, 50);

  // The outer ring of small trefoil lights.
  const double h24 = M_PI / 24;
  const int k2 = ((int(std::floor(theta / (2 * h24) + 0.5)) % 24) + 24) % 24;
  const double b2 = std::remainder(theta - k2 * 2 * h24, 2 * h24);
  const double u2 = r * std::cos(b2), v2 = r * std::sin(b2);
  const double dc = std::sqrt((u2 - 141.5) * (u2 - 141.5) + v2 * v2);
  if (dc > 7.2) return Stone(x, y, 60 + k2);
  if (dc > 6.3) return kLead;
  double lobe = 1e9;
  for (int i = 0; i < 3; ++i) {
    const double la = i * 2 * M_PI / 3;
    const double lx = 141.5 + 2.3 * std::cos(la), ly = 2.3 * std::sin(la);
    lobe = std::min(lobe, std::sqrt((u2 - lx) * (u2 - lx) + (v2 - ly) * (v2 - ly)));
  }
  if (std::fabs(lobe - 2.7) < 0.6) return kLead;
  if (lobe < 2.7) return Glass(kGlass[3] * 1.1, 500 + k2, x, y);
  return Glass(kGlass[(k2 + k2 / 5) % 3 == 0 ? 0 : ((k2 + k2 / 5) % 3 == 1 ? 2 : 4)], 530 + k2, x, y);
}

}  // namespace

QImage RenderRoseWindow() {
  QImage img = NewCanvas(kS, kS);
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    Rgb sum;
    for (int sy = 0; sy < 2; ++sy)
      for (int sx = 0; sx < 2; ++sx) sum = sum + WindowAt(x + 0.25 + 0.5 * sx, y + 0.25 + 0.5 * sy);
    c = sum * 0.25;
  });
  AddGrain(img, 0.02, 431);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Wood;
  frame.light = Rgb::Hex(0x8a5a34);
  frame.dark = Rgb::Hex(0x1e120a);
  frame.moulding = 16;
  frame.beads = 0.8;
  frame.beadPitch = 8;
  frame.mountTint = Rgb::Hex(0x1a140c);
  frame.mountTintAmount = 0.3;
  frame.mountShade = 0.3;
  frame.lip = Rgb::Hex(0xc8a060);
  frame.seed = 9;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
