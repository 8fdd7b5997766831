// "Fractal spirals": a corner of the Julia set for c = -0.8 + 0.156i, where arms of tiny
// spirals coil round each other. Escape time picks the colour, the average direction of the
// orbit lays fine stripes over the open ground, and a light from the upper left embosses it.
#include <complex>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr int kS = 352;
constexpr double kCentreRe = 0.1, kCentreIm = 0.3;
constexpr double kWidth = 0.8;
constexpr int kMaxIter = 1200;
const std::complex<double> kC(-0.8, 0.156);

const Rgb kPalette[] = {Rgb::Hex(0x08103a), Rgb::Hex(0x0c4a7a), Rgb::Hex(0x18a0a8), Rgb::Hex(0xf0e0a0),
                        Rgb::Hex(0xf0a020), Rgb::Hex(0xb02a3a), Rgb::Hex(0x4a1850), Rgb::Hex(0x08103a)};

Rgb PointColour(double zr, double zi, double pixel) {
  // Plain doubles: std::complex multiplication carries costly checks for infinities.
  double dr = 1, di = 0;
  double stripes = 0, previous = 0, r2 = 0;
  int n = 0;
  for (; n < kMaxIter; ++n) {
    const double ndr = 2 * (zr * dr - zi * di), ndi = 2 * (zr * di + zi * dr);
    dr = ndr, di = ndi;
    const double nzr = zr * zr - zi * zi + kC.real(), nzi = 2 * zr * zi + kC.imag();
    zr = nzr, zi = nzi;
    r2 = zr * zr + zi * zi;
    if (r2 > 1e8) break;
    // sin(5 arg z), from the fifth power of the unit vector.
    const double inv = 1 / std::sqrt(r2);
    const double wr = zr * inv, wi = zi * inv;
    const double w2r = wr * wr - wi * wi, w2i = 2 * wr * wi;
    const double w4r = w2r * w2r - w2i * w2i, w4i = 2 * w2r * w2i;
    previous = stripes;
    stripes += 0.5 + 0.5 * (w4r * wi + w4i * wr);
  }
  const std::complex<double> z(zr, zi), dz(dr, di);
  if (n == kMaxIter || n < 2) return Rgb::Hex(0x060818);
  const double mu = n + 1 - std::log2(std::log(std::abs(z)));
  const double frac = mu - std::floor(mu);
  const double stripe = Mix(Rgb(previous / (n - 1), 0, 0), Rgb(stripes / n, 0, 0), frac).r;
  Rgb col = Ramp(kPalette, std::fmod(std::log(mu) * 0.5 + stripe * 0.35, 1.0));
  // Emboss: the direction of z / dz is the normal of the escape potential.
  std::complex<double> u = z / dz;
  u /= std::abs(u);
  const double lr = std::cos(M_PI * 0.75), li = std::sin(M_PI * 0.75);
  const double shade = Clamp01((u.real() * lr + u.imag() * li + 1.5) / 2.5);
  col = col * (0.45 + 0.75 * shade);
  // Darken right at the filaments, by the estimated distance to the set in pixels.
  const double dist = 2 * std::abs(z) * std::log(std::abs(z)) / std::abs(dz) / pixel;
  return col * (0.5 + 0.5 * std::tanh(dist * 1.2));
}

}  // namespace

QImage RenderFractalSpirals() {
  QImage img = NewCanvas(kS, kS);
  const double step = kWidth / kS;
  ForEachPixel(img, [&](int x, int y, Rgb& c) {
    Rgb sum;
    for (int sy = 0; sy < 2; ++sy)
      for (int sx = 0; sx < 2; ++sx) {
        const double px = x + 0.25 + 0.5 * sx - kS / 2.0, py = y + 0.25 + 0.5 * sy - kS / 2.0;
        sum = sum + PointColour(kCentreRe + px * step, kCentreIm - py * step, step);
      }
    c = sum * 0.25;
  });

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Gilt;
  frame.light = Rgb::Hex(0xf8d878);
  frame.dark = Rgb::Hex(0x5a3a10);
  frame.moulding = 17;
  frame.beads = 0.7;
  frame.beadPitch = 9;
  frame.mountTint = Rgb::Hex(0x100818);
  frame.mountTintAmount = 0.35;
  frame.mountShade = 0.3;
  frame.lip = Rgb::Hex(0xe8c870);
  frame.seed = 11;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
