// "Ringed planet": a banded gas giant with its rings, seen against a glowing nebula of pink
// and teal gas crossed by dark dust, with a cratered moon and a bright star that lights them.
#include <QPainter>
#include <QPainterPath>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kW = 440, kH = 352;
constexpr double kPlanetX = 146, kPlanetY = 232, kPlanetR = 66;
constexpr double kTilt = -0.36;  // the ring plane's slant on the screen, in radians
constexpr double kView = 0.3;    // sine of the angle we see the ring plane from
constexpr double kRingIn = 1.32, kRingOut = 2.2;

struct Vec {
  double x, y, z;
  Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec operator*(double k) const { return {x * k, y * k, z * k}; }
  double Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
};

// In the planet's frame (screen turned by kTilt): x right, y down, z toward the viewer.
const Vec kAxis = {0, -std::sqrt(1 - kView * kView), kView};  // the pole, normal to the rings
const Vec kLight = [] {
  const Vec l = {0.78, -0.42, 0.46};  // from the bright star at the upper right
  const double c = std::cos(-kTilt), s = std::sin(-kTilt);
  const Vec r = {l.x * c - l.y * s, l.x * s + l.y * c, l.z};
  const double n = std::sqrt(r.Dot(r));
  return r * (1 / n);
}();

// How much of the light the rings stop at a radius (in planet radii): bands and gaps.
double RingDensity(double rho) {
  if (rho < kRingIn || rho > kRingOut) return 0;
  const double t = (rho - kRingIn) / (kRingOut - kRingIn);
  double d = 0.75 + 0.25 * std::sin(t * 47) * std::sin(t * 13 + 1) + 0.1 * Hash01(int(t * 400), 0, 801);
  if (t > 0.62 && t < 0.68) d *= 0.08;  // the wide dark gap
  if (t > 0.86 && t < 0.88) d *= 0.3;
  d *= SmoothStep(0, 0.05, t) * SmoothStep(1, 0.93, t);
  return Clamp01(d);
}

Rgb RingColour(double rho) {
  const double t = (rho - kRingIn) / (kRingOut - kRingIn);
  return Mix(Rgb::Hex(0x8a7058), Rgb::Hex(0xf0dcb8), 0.5 + 0.5 * std::sin(t * 23));
}

// A point on the sphere is in the rings' shadow when its ray to the star crosses them.
double RingShadow(const Vec& p) {
  const double la = kLight.Dot(kAxis);
  const double t = -p.Dot(kAxis) / la;
  if (t <= 0) return 0;
  const Vec q = p + kLight * t;
  return RingDensity(std::sqrt(q.Dot(q)));
}

bool PlanetShadow(const Vec& q) {
  // Ray from q toward the light against the unit sphere.
  const double b = q.Dot(kLight), c = q.Dot(q) - 1;
  const double disc = b * b - c;
  return disc > 0 && -b + std::sqrt(disc) > 0 && b < 0;
}

Rgb PlanetSurface(const Vec& n, double x, double y) {
  const double lat = n.Dot(kAxis);
  const double lon = std::atan2(n.x, n.z);
  const double turb = Fbm(lon * 3 + 10, lat * 14, 5, 811);
  static const Rgb bands[] = {Rgb::Hex(0xe8d0a0), Rgb::Hex(0xc08850), Rgb::Hex(0xf0e0c0), Rgb::Hex(0xa86a40),
                              Rgb::Hex(0xe0b880), Rgb::Hex(0x8a5a38), Rgb::Hex(0xf0dcb0)};
  const double band = lat * 2.4 + 0.25 * turb + 0.03 * std::sin(lon * 9 + lat * 30);
  Rgb c = Ramp(bands, band - std::floor(band));
  // A great oval storm in the southern belt.
  const double sx = (lon - 0.5) / 0.3, sy = (lat - 0.3) / 0.08;
  const double storm = sx * sx + sy * sy;
  if (storm < 1)
    c = Mix(c, Mix(Rgb::Hex(0xc85a3a), Rgb::Hex(0xf0b090), std::sin(storm * 9) * 0.5 + 0.5), 0.85);
  c = c * (0.9 + 0.2 * Hash01(int(x * 2), int(y * 2), 812));
  return c;
}

// Planet and rings at (x, y), or false where space shows through. alpha gives the share of a
// translucent ring over whatever lies behind it.
bool PlanetAt(double x, double y, Rgb& out, double& alpha) {
  const double dx = (x - kPlanetX) / kPlanetR, dy = (y - kPlanetY) / kPlanetR;
  const double c = std::cos(kTilt), s = std::sin(kTilt);
  const double a = dx * c + dy * s, b = -dx * s + dy * c;
  const double r2 = a * a + b * b;
  // The ring plane at this pixel.
  const double rz = -b * kAxis.y / kAxis.z;  // z where (a, b, z) lies in the plane
  const Vec rp = {a, b, rz};
  const double rho = std::sqrt(rp.Dot(rp));
  const double ring = RingDensity(rho);
  Rgb ringColour;
  if (ring > 0) {
    const double lit = PlanetShadow(rp) ? 0.12 : 1.0;
    ringColour = RingColour(rho) * lit * (0.75 + 0.5 * std::fabs(kLight.Dot(kAxis)));
  }
  const bool ringInFront = ring > 0 && rz > 0;
  if (r2 < 1) {
    const Vec n = {a, b, std::sqrt(1 - r2)};
    const double diffuse = n.Dot(kLight);
    const double lit = SmoothStep(-0.08, 0.35, diffuse) * (0.35 + 0.65 * Clamp01(diffuse));
    Rgb sc = PlanetSurface(n, x, y) * (0.03 + 1.1 * lit * (1 - 0.85 * RingShadow(n)));
    // A thin blue haze along the lit limb.
    sc = sc + Rgb(0.2, 0.3, 0.5) * (0.4 * std::pow(1 - n.z, 3) * Clamp01(diffuse + 0.2));
    const double edge = SmoothStep(1.0, 0.985, std::sqrt(r2));
    if (ringInFront) sc = Mix(sc, ringColour, ring * 0.95);
    out = sc;
    alpha = edge;
    if (ringInFront) alpha = std::max(alpha, ring * 0.95);
    return true;
  }
  if (ring > 0) {
    out = ringColour;
    alpha = ring * 0.92;
    return true;
  }
  return false;
}

Rgb SpaceAt(double x, double y) {
  // Domain-warped noise gives the gas its wisps and curls.
  const double s = 0.006;
  const double qx = Fbm(x * s, y * s, 4, 821), qy = Fbm(x * s + 5.2, y * s + 1.3, 4, 822);
  const double pink = Fbm(x * s * 1.6 + 3.5 * qx, y * s * 1.6 + 3.5 * qy, 6, 823);
  const double teal = Fbm(x * s * 1.9 + 4 * qy + 2, y * s * 1.9 + 4 * qx, 6, 824);
  const double dust = Fbm(x * s * 2.6 + 2 * qx, y * s * 2.6 + 2 * qy + 7, 6, 825);
  // Brightest around the heart of the cloud, above and right of the middle.
  const double hx = (x - 290) / 200, hy = (y - 130) / 150;
  const double heart = std::exp(-(hx * hx + hy * hy));
  Rgb c = Rgb::Hex(0x04040e) + Rgb::Hex(0x0a0c28) * (0.6 + 0.4 * qx);
  c = c + Rgb::Hex(0xe03a78) * (1.1 * std::pow(SmoothStep(0.3, 0.78, pink), 1.6) * (0.35 + 0.9 * heart));
  c = c + Rgb::Hex(0x28b8c0) * (0.9 * std::pow(SmoothStep(0.4, 0.8, teal), 1.8) * (0.3 + 0.8 * heart));
  c = c + Rgb::Hex(0xfff0c0) * (0.35 * std::pow(heart, 3) * SmoothStep(0.45, 0.75, pink));
  // Dust lanes swallow the glow.
  c = c * (1 - 0.85 * SmoothStep(0.5, 0.68, dust));
  // Faint stars everywhere, more of them in the bright gas.
  const double h = Hash01(int(x), int(y), 826);
  if (h > 0.985) {
    const double k = (h - 0.985) / 0.015;
    c = c + Hsv(Hash01(int(x), int(y), 827) * 0.7 + 0.5, 0.3, 1) * (0.3 + 0.7 * k * k);
  }
  return c;
}

void DrawStar(QPainter& p, QPointF at, double size, const QColor& colour) {
  QRadialGradient glow(at, size * 3);
  QColor c0 = colour, c1 = colour;
  c0.setAlpha(220);
  c1.setAlpha(0);
  glow.setColorAt(0, c0);
  glow.setColorAt(0.15, QColor(colour.red(), colour.green(), colour.blue(), 120));
  glow.setColorAt(1, c1);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(at, size * 3, size * 3);
  // Four diffraction spikes.
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2 + M_PI / 4 * 0.1;
    QLinearGradient g(at, at + QPointF(std::cos(a), std::sin(a)) * size * 5);
    g.setColorAt(0, QColor(255, 255, 255, 200));
    g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(QPen(QBrush(g), std::max(0.8, size * 0.25)));
    p.drawLine(at, at + QPointF(std::cos(a), std::sin(a)) * size * 5);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(at, size * 0.45, size * 0.45);
}

Rgb MoonAt(double x, double y, bool& hit) {
  const double cx = 330, cy = 96, r = 15;
  const double dx = (x - cx) / r, dy = (y - cy) / r, r2 = dx * dx + dy * dy;
  hit = r2 < 1;
  if (!hit) return {};
  const Vec n = {dx, dy, std::sqrt(1 - r2)};
  const Vec l = {0.78, -0.42, 0.46};
  const double diffuse = Clamp01(n.Dot(l) / std::sqrt(l.Dot(l)));
  // Craters: rings of light and shadow round dark floors.
  double crater = 0;
  Rng rng(841);
  for (int i = 0; i < 14; ++i) {
    const double ccx = rng.Range(-0.9, 0.9), ccy = rng.Range(-0.9, 0.9), cr = rng.Range(0.08, 0.3);
    const double d = std::sqrt((dx - ccx) * (dx - ccx) + (dy - ccy) * (dy - ccy)) / cr;
    if (d < 1)
      crater += -0.25 * (1 - d) + (d > 0.75 ? 0.35 * ((dx - ccx) * 0.78 - (dy - ccy) * 0.42) / cr : 0);
  }
  const double tone = 0.55 + 0.3 * Fbm(x * 0.3, y * 0.3, 3, 842) + crater;
  return Rgb::Hex(0xb8b0a8) * tone * (0.04 + 0.96 * SmoothStep(-0.05, 0.4, diffuse) * diffuse);
}

}  // namespace

QImage RenderRingedPlanet() {
  QImage img = NewCanvas(kW, kH);
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    Rgb sum;
    for (int sy = 0; sy < 2; ++sy)
      for (int sx = 0; sx < 2; ++sx) {
        const double fx = x + 0.25 + 0.5 * sx, fy = y + 0.25 + 0.5 * sy;
        Rgb px = SpaceAt(fx, fy);
        bool moon = false;
        const Rgb m = MoonAt(fx, fy, moon);
        if (moon) px = m;
        Rgb planet;
        double alpha = 0;
        if (PlanetAt(fx, fy, planet, alpha)) px = Mix(px, planet, alpha);
        sum = sum + px;
      }
    c = sum * 0.25;
  });

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  DrawStar(p, {384, 60}, 5.5, QColor(255, 240, 210));
  DrawStar(p, {232, 70}, 2.2, QColor(180, 200, 255));
  DrawStar(p, {300, 270}, 2.6, QColor(255, 200, 160));
  DrawStar(p, {70, 90}, 2.0, QColor(200, 220, 255));
  DrawStar(p, {372, 222}, 1.8, QColor(255, 230, 240));
  DrawStar(p, {190, 130}, 1.5, QColor(255, 255, 230));
  p.end();
  AddGrain(img, 0.02, 851);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Metal;
  frame.light = Rgb::Hex(0xa8b4c8);
  frame.dark = Rgb::Hex(0x1a202c);
  frame.moulding = 16;
  frame.rivets = true;
  frame.mountTint = Rgb::Hex(0x04040c);
  frame.mountTintAmount = 0.2;
  frame.mountShade = 0.3;
  frame.lip = Rgb::Hex(0x8aa0c0);
  frame.seed = 15;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
