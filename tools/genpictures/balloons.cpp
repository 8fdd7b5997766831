// "Hot-air balloons": a morning sky full of balloons, each with its own pattern, drifting over
// a patchwork of fields, hedges and a village with a church.
#include <QPainter>
#include <QPainterPath>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kW = 352, kH = 264;
constexpr double kHorizon = 150;

Rgb SkyAt(double x, double y) {
  static const Rgb stops[] = {Rgb::Hex(0x2f6cb8), Rgb::Hex(0x5f9ad8), Rgb::Hex(0x9cc8ea), Rgb::Hex(0xf2e0c4)};
  Rgb c = Ramp(stops, y / kHorizon);
  // Fair-weather clouds: bright tops, blue-grey bellies.
  const double n = Fbm(x * 0.018, y * 0.035, 6, 201);
  const double band = 1 - SmoothStep(110, 148, y);
  const double density = SmoothStep(0.5, 0.68, n) * band;
  if (density > 0) {
    const double lift = Fbm(x * 0.018, (y - 4) * 0.035, 6, 201);
    const double lit = Clamp01(0.55 + (n - lift) * 10);
    const Rgb cloud = Mix(Rgb::Hex(0xa8b8d4), Rgb::Hex(0xfffcf4), lit);
    c = Mix(c, cloud, density);
  }
  return c;
}

// Rolling blue hills on the horizon, nearer ones greener.
Rgb HillsAt(double x, double y, const Rgb& sky, bool& hit) {
  hit = true;
  const double far = kHorizon - 8 - 10 * Fbm1(x * 0.012, 4, 211);
  const double mid = kHorizon + 2 - 9 * Fbm1(x * 0.02 + 5, 4, 212);
  const double tex = Fbm(x * 0.1, y * 0.1, 3, 213);
  if (y >= mid)
    return Mix(Rgb::Hex(0x5e8a5a), Rgb::Hex(0x7ea070), tex) * (0.9 + 0.1 * SmoothStep(mid, mid + 6, y));
  if (y >= far) return Mix(Mix(Rgb::Hex(0x7c98a8), Rgb::Hex(0x98b0b8), tex), sky, 0.3);
  hit = false;
  return sky;
}

// Fields running off to the horizon: a warped grid of plots, each with its own crop, hedged with dark green.
Rgb FieldsAt(double x, double y) {
  const double dy = y - kHorizon + 4;
  const double fx = (x - 176) / dy * 9 + 2 * Fbm(x * 0.01, y * 0.02, 2, 221);
  const double fz = 420 / dy + 0.6 * Fbm(x * 0.02, y * 0.01, 2, 222);
  const int cx = int(std::floor(fx / 3.2)), cz = int(std::floor(fz / 1.4));
  const double ux = fx / 3.2 - cx, uz = fz / 1.4 - cz;
  static const Rgb crops[] = {Rgb::Hex(0x6f9a3c), Rgb::Hex(0xa6b44a), Rgb::Hex(0xd8c060), Rgb::Hex(0x4c7a34),
                              Rgb::Hex(0x8aa84a), Rgb::Hex(0xb48a50), Rgb::Hex(0x5e8c46), Rgb::Hex(0xc8b070)};
  const double pick = Hash01(cx, cz, 223);
  Rgb c = crops[int(pick * 8)];
  // Rows of the crop, running a different way in each field.
  const double angle = Hash01(cx, cz, 224) * 3.14;
  const double rows = std::sin((ux * std::cos(angle) + uz * std::sin(angle)) * 40);
  c = c * (0.9 + 0.1 * rows * (pick > 0.5 ? 1 : 0.3));
  c = c * (0.85 + 0.25 * Fbm(x * 0.15, y * 0.15, 3, 225));
  // Hedges along the plot edges, thicker toward the viewer.
  const double hedge =
      std::min(std::min(ux, 1 - ux) * 3.2 * dy / 9 * 0.7, std::min(uz, 1 - uz) * 1.4 * dy * dy / 420);
  const double hw = 0.45 + dy * 0.012;
  if (hedge < hw) c = Mix(Rgb::Hex(0x2a4a22), Rgb::Hex(0x3e6030), Hash01(int(x), int(y), 226));
  // Morning haze over the distance.
  return Mix(c, Rgb::Hex(0xb8c8c0), 0.45 * (1 - SmoothStep(0, 60, dy)));
}

struct Balloon {
  double cx, cy, r;
  int style;
  Rgb a, b, c;
};

// Half-width of the envelope at height t (in radii from its centre): a sphere on top,
// narrowing to the mouth at t = 1.3.
double EnvelopeHalfWidth(double t) {
  if (t < -1) return 0;
  if (t <= 0) return std::sqrt(1 - t * t);
  if (t <= 1.3) return 1 - (1 - 0.28) * std::pow(t / 1.3, 1.7);
  return 0;
}

Rgb Pattern(const Balloon& bl, int gore, int gores, double lon, double v) {
  switch (bl.style) {
    case 0:  // two-colour gores
      return gore % 2 ? bl.a : bl.b;
    case 1: {  // bands around the balloon
      const int band = int(v * 7);
      return band % 3 == 0 ? bl.a : (band % 3 == 1 ? bl.b : bl.c);
    }
    case 2: {  // a zigzag ring across the gores
      const double zig = std::fabs(std::fmod(lon * gores / M_PI * 2 + 100, 2.0) - 1) * 0.12;
      if (v > 0.42 + zig && v < 0.6 + zig) return bl.b;
      return v < 0.42 + zig ? bl.a : bl.c;
    }
    case 3:  // a rainbow of gores
      return Hsv(gore / double(gores) + bl.a.r, 0.75, 0.95);
    case 4: {  // chequers
      const int band = int(v * 8);
      return (gore + band) % 2 ? bl.a : bl.b;
    }
    default: {  // a crown, then diamonds round the middle
      if (v < 0.3) return bl.a;
      const double d =
          std::fabs(std::fmod(lon * gores / M_PI + 100, 1.0) - 0.5) * 2 + std::fabs(v - 0.55) * 6;
      return d < 1 ? bl.b : bl.c;
    }
  }
}

// The envelope's colour at (x, y), or false when the point is not on it.
bool EnvelopeAt(const Balloon& bl, double x, double y, Rgb& out) {
  const double t = (y - bl.cy) / bl.r;
  const double hw = EnvelopeHalfWidth(t);
  const double u = (x - bl.cx) / bl.r;
  if (hw <= 0 || std::fabs(u) > hw) return false;
  const int gores = 12;
  const double lon = std::asin(std::clamp(u / hw, -1.0, 1.0));  // -pi/2 .. pi/2 across the visible half
  const double gf = (lon + M_PI / 2) / (M_PI / gores);
  const int gore = int(gf);
  const double v = (t + 1) / 2.3;  // 0 at the crown, 1 at the mouth
  Rgb c = Pattern(bl, gore, gores, lon, v);
  // Round shading lit from the upper left, dark seams between the gores, a sheen on top.
  const double nx = u / std::max(hw, 1e-3), ny = std::clamp(t, -1.0, 1.0);
  const double light = Clamp01(0.75 - 0.45 * nx - 0.25 * ny);
  const double seam = std::fabs(gf - gore - 0.5) > 0.44 ? 0.72 : 1.0;
  c = c * (0.35 + 0.8 * light) * seam;
  const double sheen = std::exp(-(std::pow(nx + 0.45, 2) + std::pow(ny + 0.5, 2)) * 9);
  c = c + Rgb(1, 1, 1) * (0.35 * sheen);
  if (t > 1.22) c = c * 0.55;  // the scorched skirt round the mouth
  out = c;
  return true;
}

void DrawBalloon(QImage& img, const Balloon& bl) {
  // Envelope, with 3 x 3 samples per pixel for clean edges.
  const int x0 = std::max(0, int(bl.cx - bl.r) - 1), x1 = std::min(kW - 1, int(bl.cx + bl.r) + 1);
  const int y0 = std::max(0, int(bl.cy - bl.r) - 1), y1 = std::min(kH - 1, int(bl.cy + 1.35 * bl.r) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Rgb sum;
      int hits = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          Rgb c;
          if (EnvelopeAt(bl, x + (sx + 0.5) / 3, y + (sy + 0.5) / 3, c)) sum = sum + c, ++hits;
        }
      if (!hits) continue;
      const Rgb under = Rgb::From(img.pixel(x, y));
      img.setPixel(x, y, Mix(under, sum * (1.0 / hits), hits / 9.0).ToQRgb());
    }
  }
  // Ropes and the wicker basket.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double mouthY = bl.cy + 1.3 * bl.r, mouthW = 0.28 * bl.r;
  const double basketTop = bl.cy + 1.62 * bl.r, bw = 0.2 * bl.r, bh = 0.22 * bl.r;
  p.setPen(QPen(QColor(60, 45, 40), std::max(0.6, bl.r * 0.03)));
  p.drawLine(QPointF(bl.cx - mouthW, mouthY), QPointF(bl.cx - bw, basketTop));
  p.drawLine(QPointF(bl.cx + mouthW, mouthY), QPointF(bl.cx + bw, basketTop));
  p.drawLine(QPointF(bl.cx - mouthW * 0.3, mouthY), QPointF(bl.cx - bw * 0.3, basketTop));
  p.drawLine(QPointF(bl.cx + mouthW * 0.3, mouthY), QPointF(bl.cx + bw * 0.3, basketTop));
  QLinearGradient wicker(bl.cx - bw, 0, bl.cx + bw, 0);
  wicker.setColorAt(0, QColor(0xb0, 0x80, 0x48));
  wicker.setColorAt(1, QColor(0x5a, 0x3a, 0x20));
  p.setPen(Qt::NoPen);
  p.setBrush(wicker);
  p.drawRect(QRectF(bl.cx - bw, basketTop, 2 * bw, bh));
  if (bl.r > 14) {
    p.setPen(QPen(QColor(0x4a, 0x2c, 0x18), 0.6));
    for (double yy = basketTop + 2; yy < basketTop + bh; yy += 2.2)
      p.drawLine(QPointF(bl.cx - bw, yy), QPointF(bl.cx + bw, yy));
  }
}

void DrawVillage(QImage& img) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(231);
  // Trees dotted along the hedges and round the village.
  for (int i = 0; i < 130; ++i) {
    const double y = kHorizon + 4 + (kH - kHorizon - 4) * std::pow(rng.Unit(), 1.4);
    const double x = rng.Range(0, kW);
    const double s = 1.0 + (y - kHorizon) * 0.04 * rng.Range(0.6, 1.3);
    QRadialGradient g(x - s * 0.3, y - s * 0.4, s * 1.3);
    g.setColorAt(0, QColor(0x4e, 0x80, 0x3a));
    g.setColorAt(1, QColor(0x1c, 0x38, 0x1a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), s, s * 0.9);
  }
  // A lane winding out of the village toward the viewer.
  QPainterPath lane;
  lane.moveTo(218, 178);
  lane.cubicTo(190, 196, 250, 214, 150, 264);
  QPen lanePen(QColor(0xd8, 0xc8, 0xa0), 3.2);
  p.setPen(lanePen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(lane);
  QPainterPath laneNear;
  laneNear.moveTo(200, 226);
  laneNear.cubicTo(180, 240, 160, 252, 150, 264);
  lanePen.setWidthF(6);
  p.setPen(lanePen);
  p.drawPath(laneNear);
  p.setPen(Qt::NoPen);
  // Houses with red roofs, and a church with a spire.
  const double vx = 214, vy = 176;
  for (int i = 0; i < 9; ++i) {
    const double x = vx + rng.Range(-26, 30), y = vy + rng.Range(-5, 7);
    const double w = rng.Range(6, 9), h = rng.Range(4, 6);
    p.fillRect(QRectF(x, y - h, w, h), QColor(0xf0, 0xe4, 0xcc));
    p.fillRect(QRectF(x + w * 0.6, y - h, w * 0.4, h), QColor(0xc8, 0xb8, 0xa0));
    QPainterPath roof;
    roof.moveTo(x - 1, y - h);
    roof.lineTo(x + w * 0.3, y - h - 3.5);
    roof.lineTo(x + w * 0.9, y - h - 3.5);
    roof.lineTo(x + w + 1, y - h);
    roof.closeSubpath();
    p.fillPath(roof, QColor(0xb0 + rng.Int(0, 40), 0x40, 0x30));
    p.fillRect(QRectF(x + 1.5, y - h + 1.5, 1.5, 1.5), QColor(0x50, 0x40, 0x40));
  }
  p.fillRect(QRectF(vx + 2, vy - 12, 9, 12), QColor(0xe8, 0xdc, 0xc4));
  p.fillRect(QRectF(vx + 10, vy - 20, 5, 20), QColor(0xd8, 0xcc, 0xb4));
  QPainterPath spire;
  spire.moveTo(vx + 9.5, vy - 20);
  spire.lineTo(vx + 12.5, vy - 34);
  spire.lineTo(vx + 15.5, vy - 20);
  spire.closeSubpath();
  p.fillPath(spire, QColor(0x50, 0x5a, 0x6a));
  p.fillRect(QRectF(vx + 11.5, vy - 17, 2, 3), QColor(0x40, 0x30, 0x30));
}

}  // namespace

QImage RenderBalloons() {
  QImage img = NewCanvas(kW, kH);
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    const double fx = x + 0.5, fy = y + 0.5;
    bool hill = false;
    c = HillsAt(fx, fy, SkyAt(fx, fy), hill);
    // The fields start under the hills, and right at the horizon wherever no hill stands.
    if (fy >= kHorizon + 10 || (!hill && fy >= kHorizon + 2)) c = FieldsAt(fx, fy);
  });
  DrawVillage(img);

  // Far balloons first, so nearer ones pass in front.
  const Balloon balloons[] = {
      {300, 112, 6, 0, Rgb::Hex(0xe0a030), Rgb::Hex(0x3050a0), {}},
      {152, 132, 5, 4, Rgb::Hex(0xf0f0f0), Rgb::Hex(0xd03030), {}},
      {262, 42, 8, 1, Rgb::Hex(0x40a0c0), Rgb::Hex(0xf0e040), Rgb::Hex(0xe05030)},
      {66, 126, 10, 5, Rgb::Hex(0xf08030), Rgb::Hex(0x3a2a6a), Rgb::Hex(0xf8e0a0)},
      {168, 58, 11, 5, Rgb::Hex(0x204080), Rgb::Hex(0xf0d040), Rgb::Hex(0x4080d0)},
      {296, 160, 12, 2, Rgb::Hex(0x2e8a4a), Rgb::Hex(0xf4f0e0), Rgb::Hex(0xe07020)},
      {80, 62, 17, 4, Rgb::Hex(0x7a3aa0), Rgb::Hex(0xf0c040), {}},
      {206, 118, 18, 1, Rgb::Hex(0xf06a9a), Rgb::Hex(0xfaf0f0), Rgb::Hex(0x40b0b0)},
      {282, 84, 24, 3, Rgb(0.1, 0, 0), {}, {}},
      {124, 104, 30, 0, Rgb::Hex(0xe83a2a), Rgb::Hex(0xf8c830), {}},
      {30, 180, 14, 2, Rgb::Hex(0x3060c0), Rgb::Hex(0xf8f8f8), Rgb::Hex(0xd03040)},
  };
  for (const Balloon& b : balloons) DrawBalloon(img, b);
  AddGrain(img, 0.025, 241);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Wood;
  frame.light = Rgb::Hex(0xf0e8d8);
  frame.dark = Rgb::Hex(0x8a8478);
  frame.moulding = 15;
  frame.beads = 0;
  frame.mountTint = Rgb::Hex(0x30404c);
  frame.mountTintAmount = 0.3;
  frame.mountShade = 0.12;
  frame.lip = Rgb::Hex(0x6a88a8);
  frame.seed = 5;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
