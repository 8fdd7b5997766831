// "Tile mosaic": a glazed tile panel of eight-pointed stars and octagons bound by white
// strapwork, with a sixteen-pointed rosette at its heart. The colours shift from gold at the
// centre through turquoise to cobalt at the edges, and every tile has its own glaze, so no two
// pieces of the board look alike. A band of small stars runs round it as its border.
#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kS = 352;
constexpr double kC = 176;
constexpr double kPeriod = 47;    // not a divisor of the 44-pixel squares, so the pieces never repeat
constexpr double kStar = 0.3536;  // half-size of the squares whose union is a star
constexpr double kOct = 0.155;    // radius of the octagons between the stars
constexpr double kStrap = 0.035;  // half-width of the white strapwork

const Rgb kCobalt = Rgb::Hex(0x1a3a9a), kTurquoise = Rgb::Hex(0x1a9a9a), kGold = Rgb::Hex(0xe0a828),
          kGreen = Rgb::Hex(0x2a7a44), kRed = Rgb::Hex(0xa8322a), kCream = Rgb::Hex(0xf0e6cc),
          kBlack = Rgb::Hex(0x1a1a22), kManganese = Rgb::Hex(0x4a2a4a);

// Glaze: each tile piece has its own tone and a faint crackle; the panel catches light from
// the upper left.
Rgb Glaze(const Rgb& base, int piece, double x, double y) {
  const double tone = Hash01(piece, 11, 601) - 0.5;
  const double n = Fbm(x * 0.2, y * 0.2, 3, 602 + uint32_t(piece % 97));
  const double crackle = std::fabs(Fbm(x * 0.09 + piece, y * 0.09, 3, 603) - 0.5) < 0.012 ? 0.8 : 1.0;
  const double light = 0.9 + 0.18 * (-(x - kC) - (y - kC)) / 350;
  Rgb c = base * (0.86 + 0.22 * tone + 0.18 * (n - 0.5)) * crackle * light;
  return c + Rgb(1, 1, 1) * (0.18 * SmoothStep(0.7, 0.85, n));
}

double StarDistance(double u, double v) {
  const double a = std::max(std::fabs(u), std::fabs(v)) - kStar;
  const double b = (std::fabs(u) + std::fabs(v)) * M_SQRT1_2 - kStar;
  return std::min(a, b);
}

double OctagonDistance(double u, double v, double r) {
  return std::max(std::max(std::fabs(u), std::fabs(v)), (std::fabs(u) + std::fabs(v)) * M_SQRT1_2) - r;
}

// Colour families by distance from the centre, broken up by each star's own pick.
Rgb StarColour(int i, int j, double dist) {
  const double h = Hash01(i, j, 611);
  const double ring = dist / 150 + 0.25 * (h - 0.5);
  if (ring < 0.3) return h > 0.5 ? kGold : kRed;
  if (ring < 0.55) return h > 0.6 ? kGreen : kTurquoise;
  if (ring < 0.8) return h > 0.6 ? kGold : kCream;
  return h > 0.5 ? kManganese : kTurquoise;
}

// The sixteen-pointed rosette at the heart of the panel.
bool Rosette(double x, double y, Rgb& out) {
  const double dx = x - kC, dy = y - kC, r = std::sqrt(dx * dx + dy * dy);
  if (r > 46) return false;
  const double a = std::atan2(dy, dx);
  const double s = std::fabs(std::remainder(a, 2 * M_PI / 16)) / (M_PI / 16);  // 0 on a point
  const double star = 44 - 14 * s;
  const double strap = 1.6;
  if (r > star + strap) return false;
  if (std::fabs(r - star) < strap) return out = kCream * (std::fabs(r - star) > 1.0 ? 0.6 : 1.0), true;
  const int petal = int(std::floor(a / (2 * M_PI / 16) + 0.5) + 16) % 16;
  if (r > 20) return out = Glaze(petal % 2 ? kCobalt : kTurquoise, 700 + petal, x, y), true;
  if (std::fabs(r - 20) < 1.2 || std::fabs(r - 8) < 1.0) return out = kCream, true;
  const double s8 = std::fabs(std::remainder(a + M_PI / 8, 2 * M_PI / 8)) / (M_PI / 8);
  if (r > 8) return out = Glaze(s8 < 0.5 ? kGold : kRed, 720 + petal / 2, x, y), true;
  return out = Glaze(kGold * 1.1, 730, x, y), true;
}

Rgb PanelAt(double x, double y) {
  Rgb rosette;
  if (Rosette(x, y, rosette)) return rosette;
  // Star lattice centred on the panel's middle.
  const double gx = (x - kC) / kPeriod, gy = (y - kC) / kPeriod;
  const int i = int(std::floor(gx + 0.5)), j = int(std::floor(gy + 0.5));
  const double u = gx - i, v = gy - j;
  const double dist = std::sqrt(std::pow(x - kC, 2) + std::pow(y - kC, 2));
  const double ds = StarDistance(u, v);
  // Octagon on the cell corner nearest to this point.
  const double cu = u - (u > 0 ? 0.5 : -0.5), cv = v - (v > 0 ? 0.5 : -0.5);
  const double dOct = OctagonDistance(cu, cv, kOct);
  const int oi = 2 * i + (u > 0 ? 1 : -1), oj = 2 * j + (v > 0 ? 1 : -1);
  // White straps with dark edges along every outline.
  const double strap = std::min(std::fabs(ds), std::fabs(dOct));
  if (strap < kStrap)
    return kCream * (strap > kStrap * 0.65 ? 0.55 : 0.97) * (0.95 + 0.1 * Hash01(int(x), int(y), 621));
  if (ds < 0) {
    const Rgb base = StarColour(i, j, dist);
    // A small inner star of a second colour, and a dot at its centre.
    const double inner = StarDistance(u * 2.1, v * 2.1);
    if (std::fabs(inner) < kStrap * 2.2) return kCream * 0.9;
    if (inner < 0) {
      if (std::sqrt(u * u + v * v) < 0.05) return Glaze(kCream, i * 131 + j * 7 + 5, x, y);
      const Rgb second = Hash01(i, j, 612) > 0.5 ? kGold : kRed;
      return Glaze(base == kGold || base == kRed ? kCobalt : second, i * 131 + j * 7 + 3, x, y);
    }
    // The star's points are split into light and dark halves, for a faceted look.
    const double angle = std::atan2(v, u);
    const bool half = std::remainder(angle, M_PI / 4) > 0;
    return Glaze(base * (half ? 1.0 : 0.82), i * 131 + j * 7 + (half ? 1 : 2), x, y);
  }
  if (dOct < 0) {
    const double h = Hash01(oi, oj, 631);
    const Rgb base = h < 0.4 ? kBlack : (h < 0.7 ? kGreen : kRed);
    if (std::fabs(OctagonDistance(cu, cv, kOct * 0.4)) < kStrap * 0.8) return kCream * 0.9;
    if (OctagonDistance(cu, cv, kOct * 0.4) < 0) return Glaze(kGold, oi * 37 + oj * 3 + 2000, x, y);
    return Glaze(base, oi * 37 + oj * 3 + 1000, x, y);
  }
  // The ground between stars and octagons: cobalt with a golden leaf on each diagonal.
  const int gap = oi * 53 + oj * 11 + (std::fabs(u) > std::fabs(v) ? 1 : 2);
  const double along = (std::fabs(u) + std::fabs(v)) * M_SQRT1_2,
               across = (std::fabs(u) - std::fabs(v)) * M_SQRT1_2;
  if (std::fabs(across) < 0.05 * (1 - std::pow((along - 0.52) / 0.1, 2)) && std::fabs(along - 0.52) < 0.1)
    return Glaze(kGold, gap + 3000, x, y);
  return Glaze(Mix(kCobalt, Rgb::Hex(0x102470), Hash01(gap, 1, 641)), gap + 4000, x, y);
}

// The border band: a chain of small stars and lozenges on green between two white lines.
Rgb BorderAt(double x, double y) {
  const int w = kS;
  const double top = y, bottom = w - 1 - y, left = x, right = w - 1 - x;
  const double d = std::min(std::min(top, bottom), std::min(left, right));
  const double along = (d == top || d == bottom) ? x : y;
  if (d < 7) return Rgb::Hex(0x3a2414) * (0.8 + 0.3 * Fbm(x * 0.2, y * 0.2, 2, 651));  // the wooden rim
  if (d > 36) return Glaze(kCream, 5000 + int(along / 11), x, y) * (d > 38.5 && d < 40.5 ? 0.5 : 1.0);
  if (d < 10) return Glaze(kCream, 5100 + int(along / 11), x, y);
  // Star or lozenge on cobalt, alternating every 16 pixels along the band.
  const double cx = 23;
  const double pos = along - 8;
  const int cell = int(std::floor(pos / 16));
  const double u = (pos - cell * 16 - 8) / 16, v = (d - cx) / 16;
  const bool star = cell % 2 == 0;
  const double dd = star ? StarDistance(u * 0.85, v * 0.85) : (std::fabs(u) * 1.6 + std::fabs(v) * 0.9 - 0.3);
  if (std::fabs(dd) < 0.05) return kCream;
  if (dd < 0) return Glaze(star ? kGold : kRed, 5200 + cell, x, y);
  return Glaze(Rgb::Hex(0x1c5a3a), 5400 + cell, x, y);
}

}  // namespace

QImage RenderTileMosaic() {
  QImage img = NewCanvas(kS, kS);
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    const bool ring = x < kSquare || y < kSquare || x >= kS - kSquare || y >= kS - kSquare;
    Rgb sum;
    for (int sy = 0; sy < 2; ++sy)
      for (int sx = 0; sx < 2; ++sx) {
        const double px = x + 0.25 + 0.5 * sx, py = y + 0.25 + 0.5 * sy;
        sum = sum + (ring ? BorderAt(px, py) : PanelAt(px, py));
      }
    c = sum * 0.25;
  });
  AddGrain(img, 0.02, 661);
  return img;
}

}  // namespace pictures
