// "Mountain lake": a lake under snowy peaks at sunset, the sky mirrored in the water,
// a cabin with a lit window on the shore and a canoe out on the lake.
#include <QPainter>
#include <QPainterPath>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kW = 352, kH = 264;
constexpr double kShore = 160;  // the water line
constexpr double kSunX = 236, kSunY = 117, kSunR = 11;

double CloudField(double x, double y) {
  return Fbm(x * 0.010 + 3.1, y * 0.045, 6, 11);
}

Rgb SkyAt(double x, double y) {
  static const Rgb stops[] = {Rgb::Hex(0x141842), Rgb::Hex(0x34286a), Rgb::Hex(0x7e3a78),
                              Rgb::Hex(0xd05a62), Rgb::Hex(0xf59a58), Rgb::Hex(0xffd68a)};
  Rgb c = Ramp(stops, (y + 6) / (kShore - 10));
  const double dx = x - kSunX, dy = (y - kSunY) * 1.5;
  const double dist = std::sqrt(dx * dx + dy * dy);
  c = c + Rgb(1.0, 0.6, 0.28) * (0.6 * std::exp(-dist / 50.0));
  // Streaky evening clouds; the edges that face the sun are lit gold, the rest stay violet.
  const double n = CloudField(x, y);
  const double band = SmoothStep(4, 30, y) * (1 - SmoothStep(96, 122, y));
  const double density = SmoothStep(0.42, 0.62, n) * band;
  if (density > 0) {
    const double tx = -dx / (dist + 1e-6), ty = -(y - kSunY) / (dist + 1e-6);
    const double edge = Clamp01(0.5 + (n - CloudField(x + 5 * tx, y + 5 * ty)) * 9);
    const double nearSun = std::exp(-dist / 110.0);
    const Rgb shade = Mix(Rgb::Hex(0x3a2656), Rgb::Hex(0x7a3c6e), y / 120.0);
    const Rgb lit = Mix(Rgb::Hex(0xf07a78), Rgb::Hex(0xffe2a0), nearSun);
    const Rgb cloud = Mix(shade, lit, Clamp01(0.15 + 0.45 * nearSun + 0.7 * edge * (0.4 + y / 160.0)));
    c = Mix(c, cloud, density * 0.92);
  }
  // The first stars in the darkest part of the sky.
  const double starZone = 1 - SmoothStep(16, 64, y);
  const double h = Hash01(int(x), int(y), 5);
  if (h > 0.993) c = Mix(c, Rgb(1, 0.97, 0.9), starZone * (0.4 + 0.6 * (h - 0.993) / 0.007) * (1 - density));
  // A thin crescent moon high on the left.
  const double mx = x - 74, my = y - 58;
  const double moon = SmoothStep(7.5, 6.5, std::sqrt(mx * mx + my * my)) *
                      SmoothStep(6.0, 7.0, std::sqrt((mx - 3.2) * (mx - 3.2) + (my + 1.8) * (my + 1.8)));
  c = c + Rgb(0.35, 0.3, 0.4) * (0.25 * std::exp(-std::sqrt(mx * mx + my * my) / 14));
  c = Mix(c, Rgb::Hex(0xfff4d8), moon);
  // The sun's disc, sinking into a notch between the peaks.
  const double sd = std::sqrt((x - kSunX) * (x - kSunX) + (y - kSunY) * (y - kSunY));
  c = Mix(c, Rgb::Hex(0xfff6d8), SmoothStep(kSunR + 1, kSunR - 1, sd));
  return c;
}

double FarRidge(double x) {
  // Sharp peaks from folded noise, with a low saddle where the sun goes down.
  const double r = 1 - std::fabs(2 * Fbm1(x * 0.009 + 1.7, 5, 21) - 1);
  const double saddle = 1 - 0.7 * std::exp(-std::pow((x - kSunX) / 30.0, 2));
  return 144 - 80 * std::pow(r, 1.5) * saddle - 7 * Fbm1(x * 0.05, 3, 22);
}

double NearRidge(double x) {
  return 157 - 24 * Fbm1(x * 0.014 + 9.0, 5, 31) + 5 * std::sin(x * 0.02);
}

// Rock facets: folded noise whose left-right slope decides whether a face turns to the sun.
double Facets(double x, double y) {
  return 1 - std::fabs(2 * Fbm(x * 0.035 + y * 0.02, y * 0.03, 5, 43) - 1);
}

Rgb MountainsAt(double x, double y, const Rgb& sky) {
  const double far = FarRidge(x), near = NearRidge(x);
  if (y >= near) {
    const double tex = Fbm(x * 0.08, y * 0.08, 4, 33);
    Rgb c = Mix(Rgb::Hex(0x2a2240), Rgb::Hex(0x4e3858), tex);
    const double slope = NearRidge(x + 1) - NearRidge(x - 1);
    c = c + Rgb(0.3, 0.12, 0.03) * Clamp01(-slope * 0.25) * (1 - SmoothStep(near, near + 8, y));
    return c;
  }
  if (y < far) return sky;
  const double below = y - far;
  // Faces right of a summit look toward the sun; facets break them into crags and gullies.
  const double ridgeSlope = (FarRidge(x + 2) - FarRidge(x - 2)) / 4;  // > 0: falling to the right
  const double facet = (Facets(x + 1, y) - Facets(x - 1, y)) * 14;
  const double light = Clamp01(0.45 + ridgeSlope * 0.8 * std::exp(-below / 40) + facet);
  const double grain = Fbm(x * 0.12, y * 0.2, 3, 44);
  const Rgb rock = Mix(Rgb::Hex(0x3a3168), Rgb::Hex(0xb87488), light) * (0.85 + 0.3 * grain);
  // Snow on the high ground, running down the gullies in streaks.
  const double snowLine = 96 + 14 * Fbm(x * 0.04, 0.5, 3, 42);
  const double streak = Facets(x * 1.7, y * 0.5);
  const double snow =
      SmoothStep(snowLine + 8, snowLine - 10, y - 10 * streak) * SmoothStep(0.35, 0.6, streak + 0.3 * grain);
  const Rgb snowColour = Mix(Rgb::Hex(0x8886c4), Rgb::Hex(0xffdcca), light) * (0.92 + 0.12 * grain);
  Rgb c = Mix(rock, snowColour, snow);
  // Haze toward the foot of the range, warm from the sky behind.
  return Mix(c, sky * Rgb(0.85, 0.7, 0.8), 0.5 * SmoothStep(105, 152, y));
}

void DrawPine(QPainter& p, double x, double base, double height, const QColor& colour) {
  QPainterPath path;
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    const double top = base - height + height * i / (tiers + 0.5);
    const double bottom = base - height * (tiers - 1 - i) / (tiers + 1.5) * 0.5;
    const double half = height * (0.16 + 0.07 * i);
    path.moveTo(x, top);
    path.lineTo(x + half, bottom);
    path.lineTo(x - half, bottom);
    path.closeSubpath();
  }
  path.addRect(QRectF(x - 0.7, base - height * 0.15, 1.4, height * 0.15));
  p.fillPath(path, colour);
}

void DrawShore(QImage& img) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(77);
  // A dark band of forest along the far shore, with single pines standing above it.
  QPainterPath woods;
  woods.moveTo(0, kShore + 1);
  for (int x = 0; x <= kW; x += 4) woods.lineTo(x, kShore - 4 - 5 * Fbm1(x * 0.05, 3, 51));
  woods.lineTo(kW, kShore + 1);
  woods.closeSubpath();
  p.fillPath(woods, QColor(0x1a, 0x20, 0x2a));
  for (double x = 2; x < kW; x += rng.Range(3.5, 7.5)) {
    const double hgt = rng.Range(9, 24) * (x > 190 && x < 280 ? 0.6 : 1.0);
    const int g = rng.Int(26, 44);
    DrawPine(p, x, kShore - 2, hgt, QColor(g / 2, g, g - 6));
  }
  // The cabin: log walls, a roof and one lit window, smoke drifting up.
  const double cx = 92, cy = kShore - 1;
  p.fillRect(QRectF(cx - 11, cy - 11, 22, 11), QColor(0x4a, 0x2e, 0x22));
  for (int i = 0; i < 4; ++i)
    p.fillRect(QRectF(cx - 11, cy - 10 + i * 2.6, 22, 0.8), QColor(0x2e, 0x1c, 0x16));
  QPainterPath roof;
  roof.moveTo(cx - 14, cy - 10);
  roof.lineTo(cx, cy - 20);
  roof.lineTo(cx + 14, cy - 10);
  roof.closeSubpath();
  p.fillPath(roof, QColor(0x3a, 0x22, 0x30));
  p.fillRect(QRectF(cx + 6, cy - 25, 3, 8), QColor(0x30, 0x22, 0x22));
  p.fillRect(QRectF(cx - 6, cy - 8, 5, 5), QColor(0xff, 0xc8, 0x58));
  p.fillRect(QRectF(cx - 4, cy - 8, 0.8, 5), QColor(0x5a, 0x30, 0x10));
  p.fillRect(QRectF(cx + 2, cy - 8, 5, 8), QColor(0x2a, 0x16, 0x10));
  for (int i = 0; i < 14; ++i) {
    const double t = i / 13.0;
    p.setBrush(QColor(200, 170, 190, int(90 * (1 - t))));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx + 7.5 + 14 * t * t + 2 * std::sin(i), cy - 27 - 26 * t), 2 + 4 * t, 1.5 + 3 * t);
  }
  // Birds heading home.
  p.setPen(QPen(QColor(40, 20, 40), 1.1));
  p.setBrush(Qt::NoBrush);
  const QPointF birds[] = {{128, 72}, {140, 80}, {151, 68}, {118, 84}, {163, 77}};
  for (size_t i = 0; i < std::size(birds); ++i) {
    const double s = 3.5 - 0.3 * i;
    QPainterPath b;
    b.moveTo(birds[i] + QPointF(-s, -s * 0.5));
    b.quadTo(birds[i] + QPointF(-s * 0.4, -s * 0.6), birds[i]);
    b.quadTo(birds[i] + QPointF(s * 0.4, -s * 0.6), birds[i] + QPointF(s, -s * 0.5));
    p.drawPath(b);
  }
}

void DrawCanoe(QPainter& p, QPointF at, bool reflected) {
  const double k = reflected ? -1 : 1;
  QPainterPath hull;
  hull.moveTo(at + QPointF(-20, -2 * k));
  hull.quadTo(at + QPointF(0, 5 * k), at + QPointF(20, -2 * k));
  hull.quadTo(at + QPointF(0, 0.5 * k), at + QPointF(-20, -2 * k));
  const int a = reflected ? 110 : 255;
  p.fillPath(hull, QColor(0x7a, 0x2a, 0x1a, a));
  // The paddler: body, head, and the paddle dipping in the water.
  p.fillRect(QRectF(at.x() - 2, at.y() - (reflected ? -1 : 10), 5, 9), QColor(0x22, 0x18, 0x24, a));
  p.setBrush(QColor(0x22, 0x18, 0x24, a));
  p.setPen(Qt::NoPen);
  p.drawEllipse(at + QPointF(0.5, -12.5 * k), 2.6, 2.6);
  p.setPen(QPen(QColor(0x30, 0x20, 0x18, a), 1.2));
  p.drawLine(at + QPointF(-7, -13 * k), at + QPointF(6, 2 * k));
}

}  // namespace

QImage RenderMountainLake() {
  QImage img = NewCanvas(kW, kH);
  // Sky and mountains.
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    if (y >= kShore + 2) return;
    c = MountainsAt(x + 0.5, y + 0.5, SkyAt(x + 0.5, y + 0.5));
  });
  DrawShore(img);

  // The lake mirrors what stands above it, broken up by ripples, darker toward the viewer.
  const QImage above = img.copy();
  ForEachPixel(img, [&](int x, int y, Rgb& c) {
    if (y < kShore) return;
    const double depth = y - kShore;
    const double wave = Fbm(x * 0.035, y * 0.45, 4, 61);
    const double swell = std::sin(y * 0.9 + wave * 7);
    const double my = kShore - depth * 0.95 - 1.5 - swell * (0.6 + depth * 0.04);
    const double mx = x + 2.5 * (wave - 0.5) * (1 + depth * 0.05);
    Rgb r = Sample(above, mx, std::min(my, kShore - 1));
    const double fade = depth / (kH - kShore);
    r = Mix(r * Rgb(0.78, 0.8, 0.95), Rgb::Hex(0x1a1a3a), 0.2 + 0.45 * fade);
    // A glitter path under the sun.
    const double spread = 6 + depth * 0.55;
    const double glitter =
        std::exp(-std::pow((x - kSunX) / spread, 2)) * SmoothStep(0.55, 0.85, swell * 0.5 + wave);
    r = r + Rgb(1.0, 0.75, 0.4) * (0.8 * glitter);
    // Fine light ripple lines everywhere else.
    const double line = SmoothStep(0.75, 0.95, std::sin(y * 2.1 + wave * 11 + x * 0.02));
    r = r + Rgb(0.12, 0.08, 0.1) * line * (1 - fade * 0.5);
    c = r;
  });

  // A canoe out on the lake, and reeds and stones in the near corner.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCanoe(p, {150, 197}, false);
  DrawCanoe(p, {150, 203}, true);
  Rng rng(91);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.Range(0, 70) + (i % 3 == 0 ? rng.Range(250, 300) : 0);
    const double base = kH - rng.Range(0, 30);
    const double hgt = rng.Range(20, 55);
    const double lean = rng.Range(-6, 6);
    QPainterPath reed;
    reed.moveTo(x, base);
    reed.quadTo(x + lean * 0.3, base - hgt * 0.6, x + lean, base - hgt);
    p.setPen(QPen(QColor(20 + rng.Int(0, 20), 28 + rng.Int(0, 24), 22), rng.Range(0.8, 1.8)));
    p.drawPath(reed);
    if (rng.Chance(0.25)) {
      p.setPen(QPen(QColor(0x3a, 0x22, 0x16), 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(x + lean, base - hgt), QPointF(x + lean * 1.05, base - hgt + 6));
    }
  }
  p.end();
  AddGrain(img, 0.03, 97);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Wood;
  frame.light = Rgb::Hex(0xb07a48);
  frame.dark = Rgb::Hex(0x3a2014);
  frame.moulding = 17;
  frame.beads = 0.6;
  frame.mountTint = Rgb::Hex(0x201830);
  frame.mountTintAmount = 0.3;
  frame.mountShade = 0.3;
  frame.lip = Rgb::Hex(0xd8b070);
  frame.seed = 3;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
