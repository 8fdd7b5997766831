// "City at night": towers full of lit windows under a full moon, a TV mast with its red
// lights, a bridge strung with lamps, and all of it mirrored in the river.
#include <QPainter>
#include <QPainterPath>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kW = 352, kH = 264;
constexpr double kRiver = 188;  // the river bank
constexpr double kMoonX = 258, kMoonY = 66, kMoonR = 15;

Rgb SkyAt(double x, double y) {
  static const Rgb stops[] = {Rgb::Hex(0x060a22), Rgb::Hex(0x101a44), Rgb::Hex(0x2a2a5e), Rgb::Hex(0x6a3a62),
                              Rgb::Hex(0xb0604a)};
  Rgb c = Ramp(stops, y / kRiver);
  const double mx = x - kMoonX, my = y - kMoonY;
  const double md = std::sqrt(mx * mx + my * my);
  c = c + Rgb(0.35, 0.4, 0.55) * (0.5 * std::exp(-std::max(0.0, md - kMoonR) / 22.0));
  // Thin cloud drifting past, silvered by the moon.
  const double n = Fbm(x * 0.012, y * 0.06, 5, 301);
  const double cloud = SmoothStep(0.52, 0.72, n) * (1 - SmoothStep(70, 130, y));
  c = Mix(c, Mix(Rgb::Hex(0x30365c), Rgb::Hex(0x9aa4c8), std::exp(-md / 70.0)), cloud * 0.75);
  // Stars, fewer near the glow of the city.
  const double h = Hash01(int(x), int(y), 302);
  const double starZone = (1 - SmoothStep(60, 150, y)) * (1 - cloud);
  if (h > 0.988)
    c = Mix(c, Hsv(Hash01(int(x), int(y), 303) * 0.2 + 0.55, 0.25, 1.0), starZone * (h - 0.988) / 0.012);
  // The moon, with darker seas on its face.
  if (md < kMoonR + 1) {
    const double seas = Fbm(x * 0.18, y * 0.18, 4, 304);
    const double limb = std::sqrt(std::max(0.0, 1 - md * md / (kMoonR * kMoonR)));
    const Rgb face =
        Mix(Rgb::Hex(0xb8b4a8), Rgb::Hex(0xfff8e6), SmoothStep(0.35, 0.6, seas)) * (0.75 + 0.25 * limb);
    c = Mix(c, face, SmoothStep(kMoonR + 0.8, kMoonR - 0.8, md));
  }
  return c;
}

struct Building {
  double x, w, top;
  int style;  // 0 flat, 1 stepped with a spire, 2 slanted roof, 3 dome
  QColor body, lit;
  double litShare;
  int layer;  // 0 far, 1 middle, 2 near
};

// Window rows and columns, some lit, some dark, a few in another colour.
void DrawWindows(QPainter& p, const Building& b, Rng& rng) {
  const double ww = b.layer == 0 ? 1.0 : (b.layer == 1 ? 1.6 : 2.2);
  const double wh = b.layer == 0 ? 1.0 : (b.layer == 1 ? 2.0 : 2.6);
  const double gx = ww + (b.layer == 0 ? 1.4 : 1.6), gy = wh + (b.layer == 0 ? 1.6 : 2.0);
  for (double y = b.top + 4; y + wh < kRiver - 2; y += gy) {
    for (double x = b.x + 2; x + ww < b.x + b.w - 1.5; x += gx) {
      if (!rng.Chance(b.litShare)) continue;
      QColor c = b.lit;
      if (rng.Chance(0.12)) c = QColor(0xd8, 0xe8, 0xff);  // a cool office light
      if (rng.Chance(0.08)) c = QColor(0xff, 0x90, 0x50);  // a warm lamp behind a curtain
      c = c.darker(100 + rng.Int(0, 45));
      p.fillRect(QRectF(x, y, ww, wh), c);
    }
  }
}

void DrawBuilding(QPainter& p, const Building& b, Rng& rng) {
  QLinearGradient g(b.x, 0, b.x + b.w, 0);
  g.setColorAt(0, b.body.lighter(125));
  g.setColorAt(0.6, b.body);
  g.setColorAt(1, b.body.darker(140));
  QPainterPath shape;
  switch (b.style) {
    case 1: {  // stepped crown and a spire
      shape.addRect(QRectF(b.x, b.top, b.w, kRiver - b.top + 1));
      shape.addRect(QRectF(b.x + b.w * 0.15, b.top - 8, b.w * 0.7, 9));
      shape.addRect(QRectF(b.x + b.w * 0.3, b.top - 15, b.w * 0.4, 8));
      QPainterPath spire;
      spire.moveTo(b.x + b.w * 0.44, b.top - 15);
      spire.lineTo(b.x + b.w * 0.5, b.top - 38);
      spire.lineTo(b.x + b.w * 0.56, b.top - 15);
      shape.addPath(spire);
      break;
    }
    case 2: {  // slanted glass roof
      shape.moveTo(b.x, b.top + b.w * 0.5);
      shape.lineTo(b.x + b.w, b.top);
      shape.lineTo(b.x + b.w, kRiver + 1);
      shape.lineTo(b.x, kRiver + 1);
      shape.closeSubpath();
      break;
    }
    case 3: {  // a dome on a drum
      shape.addRect(QRectF(b.x, b.top, b.w, kRiver - b.top + 1));
      shape.addEllipse(QRectF(b.x + b.w * 0.1, b.top - b.w * 0.4, b.w * 0.8, b.w * 0.8));
      break;
    }
    default:
      shape.addRect(QRectF(b.x, b.top, b.w, kRiver - b.top + 1));
  }
  p.fillPath(shape.simplified(), g);
  DrawWindows(p, b, rng);
  if (b.style == 3) {  // the lit lantern on the dome
    p.setBrush(QColor(0xff, 0xe0, 0x90));
    p.drawEllipse(QPointF(b.x + b.w * 0.5, b.top - b.w * 0.42), 1.6, 2.2);
  }
  if (b.layer == 2 && b.style == 0 && b.w > 18 && rng.Chance(0.45)) {  // a lit sign on the roof
    p.fillRect(QRectF(b.x + 3, b.top - 5, b.w - 6, 4), QColor(0x20, 0x10, 0x20));
    for (double x = b.x + 4; x < b.x + b.w - 4; x += 3)
      p.fillRect(QRectF(x, b.top - 4, 2, 2), QColor::fromHsv(int(b.x * 7) % 360, 200, 255));
  }
}

void DrawMast(QPainter& p) {
  // The TV mast: a tapering shaft, an observation pod with a ring of windows, red lights.
  const double x = 112, base = kRiver, podY = 84;
  QPainterPath shaft;
  shaft.moveTo(x - 5, base);
  shaft.lineTo(x - 1.8, podY);
  shaft.lineTo(x + 1.8, podY);
  shaft.lineTo(x + 5, base);
  p.fillPath(shaft, QColor(0x2a, 0x2c, 0x48));
  p.setBrush(QColor(0x3a, 0x3c, 0x60));
  p.drawEllipse(QPointF(x, podY), 11, 6);
  p.setBrush(QColor(0x30, 0x32, 0x52));
  p.drawEllipse(QPointF(x, podY - 6), 6, 3);
  for (int i = -4; i <= 4; ++i)
    p.fillRect(QRectF(x + i * 2.2 - 0.7, podY - 1, 1.4, 2), QColor(0xff, 0xd8, 0x80));
  p.fillRect(QRectF(x - 0.7, podY - 42, 1.4, 36), QColor(0x40, 0x40, 0x60));
  for (double y : {podY - 42.0, podY - 24.0, podY + 40.0}) {
    QRadialGradient glow(x, y, 5);
    glow.setColorAt(0, QColor(255, 60, 50, 230));
    glow.setColorAt(1, QColor(255, 60, 50, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(x, y), 5, 5);
  }
}

void DrawBridge(QPainter& p) {
  // A suspension bridge on the left: one tall tower, cables strung with lights, a lit deck.
  const double deck = kRiver - 10, towerX = 66, towerTop = 104;
  p.fillRect(QRectF(0, deck, 150, 5), QColor(0x1a, 0x18, 0x2a));
  p.fillRect(QRectF(towerX - 5, towerTop, 3, kRiver - towerTop + 1), QColor(0x2a, 0x26, 0x40));
  p.fillRect(QRectF(towerX + 2, towerTop, 3, kRiver - towerTop + 1), QColor(0x22, 0x1e, 0x36));
  for (double y : {towerTop + 4, towerTop + 30, deck - 20})
    p.fillRect(QRectF(towerX - 5, y, 10, 2.5), QColor(0x2a, 0x26, 0x40));
  // The main cables sag from the tower top to either end, with a bead of light every few pixels.
  auto cable = [&](double x1) {
    QPainterPath c;
    c.moveTo(towerX, towerTop + 2);
    c.quadTo((towerX + x1) / 2, deck - 2, x1, deck - 14);
    p.setPen(QPen(QColor(0x50, 0x50, 0x70), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
    p.setPen(Qt::NoPen);
    for (double t = 0.06; t < 1; t += 0.07) {
      const QPointF at = c.pointAtPercent(t);
      p.fillRect(QRectF(at.x() - 0.3, at.y(), 0.6, deck - at.y()), QColor(0x40, 0x40, 0x58));
      p.setBrush(QColor(0xff, 0xf0, 0xc0));
      p.drawEllipse(at, 1.1, 1.1);
    }
  };
  cable(0);
  cable(150);
  QRadialGradient red(towerX, towerTop - 2, 5);
  red.setColorAt(0, QColor(255, 60, 50, 230));
  red.setColorAt(1, QColor(255, 60, 50, 0));
  p.setBrush(red);
  p.drawEllipse(QPointF(towerX, towerTop - 2), 5, 5);
  for (double x = 6; x < 150; x += 12) {
    QRadialGradient glow(x + 0.4, deck - 3, 3.5);
    glow.setColorAt(0, QColor(255, 220, 140, 240));
    glow.setColorAt(1, QColor(255, 200, 120, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(x + 0.4, deck - 3), 3.5, 3.5);
  }
  Rng rng(331);
  for (double x = 3; x < 145; x += rng.Range(8, 20)) {
    const bool away = rng.Chance(0.5);
    p.fillRect(QRectF(x, deck + 1, 2.5, 1.5), away ? QColor(255, 50, 40) : QColor(255, 250, 220));
  }
}

// A ferry crossing the river, its cabin lit, its lights trailing on the water.
void DrawFerry(QImage& img) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const double x = 236, y = 206;
  for (int i = 0; i < 6; ++i) {
    const double t = i / 5.0;
    p.setBrush(QColor(255, 220, 160, int(70 * (1 - t))));
    p.drawEllipse(QPointF(x - 8 + 5 * std::sin(i * 1.7), y + 4 + i * 3.2), 6 - t * 3, 1);
  }
  QPainterPath hull;
  hull.moveTo(x - 24, y - 2);
  hull.lineTo(x + 26, y - 2);
  hull.lineTo(x + 20, y + 4);
  hull.lineTo(x - 21, y + 4);
  hull.closeSubpath();
  p.fillPath(hull, QColor(0x1c, 0x1a, 0x28));
  p.fillRect(QRectF(x - 24, y - 2, 50, 1), QColor(0xe0, 0xe0, 0xf0));
  p.fillRect(QRectF(x - 14, y - 9, 30, 7), QColor(0x2a, 0x28, 0x3c));
  p.fillRect(QRectF(x - 6, y - 14, 14, 5), QColor(0x30, 0x2e, 0x44));
  for (double wx = x - 12; wx < x + 14; wx += 4)
    p.fillRect(QRectF(wx, y - 7, 2.4, 3), QColor(0xff, 0xe0, 0x90));
  p.fillRect(QRectF(x - 3, y - 13, 8, 2), QColor(0xb0, 0xd0, 0xff));
  p.fillRect(QRectF(x + 2, y - 21, 1, 7), QColor(0x40, 0x40, 0x50));
  p.setBrush(QColor(60, 255, 90));
  p.drawEllipse(QPointF(x + 25, y - 3), 1.3, 1.3);
  p.setBrush(QColor(255, 250, 230));
  p.drawEllipse(QPointF(x + 2.5, y - 22), 1.3, 1.3);
}

}  // namespace

QImage RenderNightCity() {
  QImage img = NewCanvas(kW, kH);
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    if (y < kRiver + 2) c = SkyAt(x + 0.5, y + 0.5);
  });

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  Rng rng(311);
  // Three rows of buildings, paler and smaller with distance.
  for (int layer = 0; layer < 3; ++layer) {
    if (layer == 1) DrawMast(p);
    double x = -rng.Range(0, 10);
    while (x < kW) {
      Building b;
      b.layer = layer;
      b.x = x;
      b.w = layer == 0 ? rng.Range(8, 18) : rng.Range(14, 30);
      const double skyline =
          layer == 0 ? rng.Range(130, 165) : (layer == 1 ? rng.Range(95, 160) : rng.Range(125, 180));
      b.top = skyline;
      // A few towers stand far above the rest.
      if (layer == 1 && x > 150 && x < 175)
        b.top = 58, b.w = 24;
      else if (layer == 2 && x > 215 && x < 240)
        b.top = 92, b.w = 28;
      else if (layer == 1 && x > 270 && x < 300)
        b.top = 80;
      b.style = b.top == 58 ? 1 : (rng.Chance(0.18) ? 2 : (rng.Chance(0.1) ? 3 : 0));
      const int shade = layer * 8;
      b.body = layer == 0 ? QColor(0x2e, 0x2c, 0x58) : QColor(0x20 - shade, 0x20 - shade, 0x3e - shade * 2);
      b.lit = QColor(0xff, 0xd0 + rng.Int(0, 40), 0x70 + rng.Int(0, 60));
      b.litShare = rng.Range(0.25, 0.6);
      DrawBuilding(p, b, rng);
      x += b.w + (layer == 0 ? rng.Range(-3, 2) : rng.Range(0, 5));
    }
  }
  DrawBridge(p);
  // The river bank: a dark quay with a row of lamps.
  p.fillRect(QRectF(150, kRiver - 3, kW - 150, 4), QColor(0x14, 0x12, 0x20));
  for (double x = 156; x < kW; x += 14) {
    QRadialGradient glow(x, kRiver - 4, 3);
    glow.setColorAt(0, QColor(255, 240, 200, 230));
    glow.setColorAt(1, QColor(255, 240, 200, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(x, kRiver - 4), 3, 3);
  }
  p.end();

  // The river: the lights stretch into long wavering streaks.
  const QImage above = img.copy();
  ForEachPixel(img, [&](int x, int y, Rgb& c) {
    if (y < kRiver + 1) return;
    const double depth = y - kRiver;
    const double wave = Fbm(x * 0.05, y * 0.5, 3, 341);
    Rgb sum;
    for (int k = 0; k < 5; ++k) {
      const double my = kRiver - depth * 0.9 - k * 1.6 - 1;
      const double mx = x + 3 * (wave - 0.5) * (1 + depth * 0.04) + std::sin(y * 0.7 + k) * 0.8;
      sum = sum + Sample(above, mx, my);
    }
    Rgb r = sum * 0.2;
    r = Mix(r * Rgb(0.85, 0.85, 1.0), Rgb::Hex(0x060818), 0.15 + 0.35 * depth / (kH - kRiver));
    r = r + Rgb(0.05, 0.06, 0.1) * SmoothStep(0.8, 0.98, std::sin(y * 1.9 + wave * 12));
    c = r;
  });
  DrawFerry(img);
  AddGrain(img, 0.025, 351);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Metal;
  frame.light = Rgb::Hex(0x8890a8);
  frame.dark = Rgb::Hex(0x14141e);
  frame.moulding = 14;
  frame.mountTint = Rgb::Hex(0x080814);
  frame.mountTintAmount = 0.25;
  frame.mountShade = 0.25;
  frame.lip = Rgb::Hex(0x7c84a0);
  frame.seed = 7;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
