// Small drawing helpers shared by the sample pictures: a seeded random source, hash noise,
// colour arithmetic and per-pixel access. Everything here is deterministic, so a picture comes
// out the same on every build.
#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pictures {

// splitmix64: tiny, well mixed, and the same sequence on every compiler (unlike the
// distributions of <random>, whose output is left to the library).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hiInclusive) { return lo + int(Next() % uint64_t(hiInclusive - lo + 1)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

// Hash of a lattice point, uniform in [0, 1).
inline double Hash01(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return double(h >> 8) * (1.0 / 16777216.0);
}

// Smooth value noise in [0, 1].
inline double ValueNoise(double x, double y, uint32_t seed) {
  const int ix = int(std::floor(x));
  const int iy = int(std::floor(y));
  const double fx = x - ix;
  const double fy = y - iy;
  const double ux = fx * fx * (3 - 2 * fx);
  const double uy = fy * fy * (3 - 2 * fy);
  const double a = Hash01(ix, iy, seed);
  const double b = Hash01(ix + 1, iy, seed);
  const double c = Hash01(ix, iy + 1, seed);
  const double d = Hash01(ix + 1, iy + 1, seed);
  return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

// Fractal sum of value noise, normalised to [0, 1].
inline double Fbm(double x, double y, int octaves, uint32_t seed, double gain = 0.5) {
  double sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 1013u);
    norm += amp;
    amp *= gain;
    // A slight rotation per octave hides the lattice.
    const double nx = x * 1.6 + y * 1.2;
    y = -x * 1.2 + y * 1.6;
    x = nx;
  }
  return sum / norm;
}

// One-dimensional noise, for ridge lines and wobbles.
inline double Fbm1(double x, int octaves, uint32_t seed) {
  return Fbm(x, 0.37 * seed, octaves, seed);
}

inline double Clamp01(double v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline double SmoothStep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Linear colour in 0..1 per channel; the pictures mix and shade in this form.
struct Rgb {
  double r = 0, g = 0, b = 0;
  Rgb() = default;
  constexpr Rgb(double r_, double g_, double b_) : r(r_), g(g_), b(b_) {}
  static Rgb Hex(uint32_t v) {
    return Rgb(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
  }
  static Rgb From(QRgb c) { return Rgb(qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0); }
  bool operator==(const Rgb&) const = default;
  Rgb operator+(const Rgb& o) const { return Rgb(r + o.r, g + o.g, b + o.b); }
  Rgb operator-(const Rgb& o) const { return Rgb(r - o.r, g - o.g, b - o.b); }
  Rgb operator*(double k) const { return Rgb(r * k, g * k, b * k); }
  Rgb operator*(const Rgb& o) const { return Rgb(r * o.r, g * o.g, b * o.b); }
  QRgb ToQRgb() const {
    auto q = [](double v) { return int(std::lround(Clamp01(v) * 255.0)); };
    return qRgb(q(r), q(g), q(b));
  }
  QColor ToColor(int alpha = 255) const {
    QColor c = QColor::fromRgb(ToQRgb());
    c.setAlpha(alpha);
    return c;
  }
};

inline Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return a + (b - a) * t;
}

// A colour ramp through evenly spaced stops, t in [0, 1].
template <size_t N>
Rgb Ramp(const Rgb (&stops)[N], double t) {
  t = Clamp01(t) * (N - 1);
  const size_t i = std::min(size_t(t), N - 2);
  return Mix(stops[i], stops[i + 1], t - double(i));
}

// Hue rotation in HSV terms, used to vary families of colours.
inline Rgb Hsv(double h, double s, double v) {
  h = h - std::floor(h);
  const double c = v * s;
  const double hp = h * 6;
  const double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
  Rgb o;
  if (hp < 1)
    o = Rgb(c, x, 0);
  else if (hp < 2)
    o = Rgb(x, c, 0);
  else if (hp < 3)
    o = Rgb(0, c, x);
  else if (hp < 4)
    o = Rgb(0, x, c);
  else if (hp < 5)
    o = Rgb(x, 0, c);
  else
    o = Rgb(c, 0, x);
  const double m = v - c;
  return o + Rgb(m, m, m);
}

// A fresh opaque 32-bit canvas for painting.
inline QImage NewCanvas(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

// Calls f(x, y, Rgb&) for every pixel and writes the result back.
template <typename F>
void ForEachPixel(QImage& img, F&& f) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      Rgb c = Rgb::From(line[x]);
      f(x, y, c);
      line[x] = c.ToQRgb();
    }
  }
}

// Bilinear lookup, clamped to the picture.
inline Rgb Sample(const QImage& img, double x, double y) {
  x = std::clamp(x, 0.0, img.width() - 1.001);
  y = std::clamp(y, 0.0, img.height() - 1.001);
  const int ix = int(x), iy = int(y);
  const double fx = x - ix, fy = y - iy;
  const Rgb a = Rgb::From(img.pixel(ix, iy)), b = Rgb::From(img.pixel(ix + 1, iy));
  const Rgb c = Rgb::From(img.pixel(ix, iy + 1)), d = Rgb::From(img.pixel(ix + 1, iy + 1));
  return Mix(Mix(a, b, fx), Mix(c, d, fx), fy);
}

// Adds fine grain, so that no area of a picture is a single flat colour.
void AddGrain(QImage& img, double amount, uint32_t seed);

}  // namespace pictures
