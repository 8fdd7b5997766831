// "Coral reef": sunlit shallow water over a reef: a sea turtle gliding past, a shoal of
// silver fish, angelfish, a blue tang and clownfish at their anemone, and corals of every kind
// (a purple sea fan, a brain coral, orange staghorn, tube sponges) on a sandy floor laced with
// dancing light.
#include <QPainter>
#include <QPainterPath>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

// Ten by eight squares of 44 pixels: a 6x8 board with its surrounding ring. Most positions below
// are plain pixel coordinates, so changing the size here would not move the corals or fish.
constexpr int kW = 440, kH = 352;

// Height of the sand's edge at x. As y grows downward, a smaller result is a higher dune.
double SandLine(double x) {
  return 292 + 10 * Fbm1(x * 0.02, 3, 701) - 8 * std::sin(x * 0.012);
}

// Light beams from the surface, fanning out from a point above the picture.
double Rays(double x, double y) {
  // Angle from straight down, seen from the point (150, -120). The noise depends on this angle
  // alone, so a beam keeps its strength along its line until the depth fade below takes over.
  const double angle = std::atan2(x - 150, y + 120);
  const double beams = SmoothStep(0.5, 0.85, Fbm1(angle * 9 + 2, 4, 702));
  return beams * (1 - SmoothStep(20, 300, y));
}

// Caustics: the bright net of light the waves focus on the sea floor.
double Caustics(double x, double y) {
  const double a = Fbm(x * 0.05, y * 0.09, 3, 703) * 8;
  const double b = Fbm(x * 0.05 + 7, y * 0.09 + 3, 3, 704) * 8;
  // The product is zero along winding curves where either wave crosses zero, and there the result
  // is 1. The sixth power thins these into lines: 0.9 becomes about 0.53, but 0.5 only about
  // 0.016.
  return std::pow(1 - std::fabs(std::sin(a) * std::cos(b)), 6);
}

// Colour of the backdrop at a point, built in layers: depth gradient, surface ripples, beams and
// motes, then sand over them. The sand has to come last because it blends with the finished water
// colour.
Rgb WaterAt(double x, double y) {
  static const Rgb depth[] = {Rgb::Hex(0x6ad8e8), Rgb::Hex(0x2aa0c8), Rgb::Hex(0x1670a8), Rgb::Hex(0x0e4a80),
                              Rgb::Hex(0x0a3060)};
  Rgb c = Ramp(depth, y / kH);
  // The rippled underside of the surface at the very top.
  if (y < 26) {
    const double ripple = Fbm(x * 0.04, y * 0.25, 4, 705);
    // The ripple fades to nothing at y = 26, so no seam shows where this branch ends.
    c = Mix(c, Rgb::Hex(0xd8fcff), SmoothStep(0.5, 0.8, ripple) * (1 - y / 26) * 0.8);
  }
  c = c + Rgb(0.35, 0.5, 0.5) * (0.55 * Rays(x, y));
  // Floating motes catch the light.
  const double h = Hash01(int(x), int(y), 706);
  if (h > 0.996) c = c + Rgb(0.3, 0.35, 0.35) * (1 - y / kH);
  const double sand = SandLine(x);
  if (y > sand) {
    const double ripples = std::sin(x * 0.25 + Fbm(x * 0.03, y * 0.1, 3, 707) * 10 + y * 0.4);
    Rgb s = Mix(Rgb::Hex(0xc8b088), Rgb::Hex(0xe8d8b0), 0.5 + 0.3 * ripples);
    s = s * (0.85 + 0.25 * Hash01(int(x), int(y), 708));
    s = s + Rgb(0.3, 0.35, 0.3) * (0.6 * Caustics(x, y));
    // At its far edge the sand takes a quarter of the water's colour; 30 pixels lower, nearer the
    // viewer, it takes none.
    c = Mix(s * Rgb(0.8, 0.92, 1.0), c, 0.25 * (1 - SmoothStep(sand, sand + 30, y)));
  }
  return c;
}

// The reef rock: lumpy mounds crusted with colour.
bool RockAt(double x, double y, Rgb& out) {
  // Mounds under the corals, with sand showing between them.
  const double mounds = std::exp(-std::pow((x - 80) / 40, 2)) + std::exp(-std::pow((x - 210) / 70, 2)) +
                        std::exp(-std::pow((x - 340) / 55, 2)) + 0.6 * std::exp(-std::pow((x - 430) / 30, 2));
  // Each full mound lifts the rock by 44 pixels at its centre. At x = 210 the other mounds add
  // almost nothing, so the top lies near 318 - 44 = 274, before the noise raises or lowers it.
  const double top = 318 - 44 * mounds - 14 * Fbm1(x * 0.05 + 4, 4, 711);
  if (y < top) return false;
  const double n = Fbm(x * 0.06, y * 0.06, 5, 712);
  const double crust = Fbm(x * 0.12, y * 0.12, 3, 713);
  const double crust2 = Fbm(x * 0.15 + 5, y * 0.15, 3, 714);
  Rgb c = Mix(Rgb::Hex(0x4a3450), Rgb::Hex(0x8a6a70), n);
  c = Mix(c, Rgb::Hex(0xe06a8a), 0.7 * SmoothStep(0.62, 0.7, crust));
  c = Mix(c, Rgb::Hex(0x5ab890), 0.6 * SmoothStep(0.64, 0.72, crust2));
  // Fakes relief by comparing the noise here with the noise two pixels higher up. Both calls need
  // the same scale, octaves and seed as n, or the difference would no longer be a slope. Flat
  // spots get 0.6, and a difference of 0.04 already reaches full light.
  const double light = Clamp01(0.6 + (Fbm(x * 0.06, (y - 2) * 0.06, 5, 712) - n) * 10);
  c = c * (0.6 + 0.6 * light) * (1 - 0.35 * SmoothStep(top, top + 60, y));
  out = c * Rgb(0.85, 0.95, 1.05);
  return true;
}

// The brain coral: a dome furrowed with winding grooves.
bool BrainCoralAt(double x, double y, Rgb& out) {
  const double cx = 178, cy = 276, rx = 44, ry = 30;
  const double u = (x - cx) / rx, v = (y - cy) / ry;
  // Outside the ellipse there is no coral, and the cut at v = 0.55 gives the dome a flat foot at y
  // = 276 + 0.55 x 30 = 292.5.
  if (u * u + v * v > 1 || v > 0.55) return false;
  // Height of a unit half-sphere at this point, 1 in the middle and 0 at the rim, which darkens
  // the edges. The max keeps rounding from handing the root a negative number.
  const double dome = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  // The sine of strongly scaled noise draws stripes along the noise's contour lines, so they wind
  // as those lines do. A new groove starts whenever the noise changes by about 0.1, which is 2 pi
  // / 60.
  const double groove = std::sin(Fbm(x * 0.05, y * 0.05, 3, 721) * 60);
  Rgb c = Mix(Rgb::Hex(0x8a7a30), Rgb::Hex(0xe0d070), 0.5 + 0.5 * groove);
  // The light comes from the upper left: u and v are negative there and raise the clamped term.
  c = c * (0.45 + 0.6 * dome * Clamp01(0.8 - 0.5 * u - 0.4 * v)) * Rgb(0.9, 1.0, 0.95);
  out = c;
  return true;
}

// Draws one segment and then recurses from its end with shorter, thinner children until depth
// reaches 0, where a bright tip is set. The generator is shared through the whole tree, so an
// extra random draw anywhere changes everything drawn after it. Depth 5 gives at most 2 x 2 x 2 x
// 3 x 3 = 72 tips, so raising the depth quickly adds work.
void DrawBranch(QPainter& p, Rng& rng, QPointF from, double angle, double length, double width, int depth,
                const QColor& colour, double spread) {
  const QPointF to = from + QPointF(std::cos(angle), std::sin(angle)) * length;
  QLinearGradient g(from, to);
  g.setColorAt(0, colour.darker(130));
  g.setColorAt(1, colour.lighter(115));
  p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  if (depth == 0) {
    p.setPen(QPen(colour.lighter(150), width * 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(to);
    return;
  }
  const int kids = depth > 2 ? 2 : rng.Int(2, 3);
  for (int i = 0; i < kids; ++i) {
    // Centres the children on the parent's direction: three get offsets of -1, 0 and 1 times
    // spread, two get -0.5 and 0.5. The small random turn then breaks the symmetry.
    const double a = angle + (i - (kids - 1) / 2.0) * spread + rng.Range(-0.2, 0.2);
    // The lower limit keeps the thinnest twigs visible. A sea fan stem of width 3.0 would shrink
    // to about 0.58 after five splits and is held at 0.7.
    DrawBranch(p, rng, to, a, length * rng.Range(0.62, 0.8), std::max(0.7, width * 0.72), depth - 1, colour,
               spread);
  }
}

void DrawSeaFan(QPainter& p) {
  // A lattice of fine purple branches, fanned across the current.
  Rng rng(731);
  const QPointF base(82, 290);
  for (int i = 0; i < 11; ++i) {
    // Straight up is -pi / 2 because y grows downward. The eleven stems lean from -0.65 to 0.65
    // radians around it, before their random shift.
    const double a = -M_PI / 2 + (i - 5) * 0.13 + rng.Range(-0.04, 0.04);
    DrawBranch(p, rng, base, a, 30, 3.0, 5, QColor(0x9a, 0x3a, 0xa8), 0.26);
  }
}

void DrawSponges(QPainter& p) {
  // Tube sponges: tall cups, darker inside their rims.
  struct Tube {
    double x, base, height, width;
    QColor colour;
  };
  // Drawn in this order, so where tubes overlap the later, shorter ones stand in front of the tall
  // one.
  const Tube tubes[] = {{318, 292, 96, 13, QColor(0xe8, 0xb8, 0x30)},
                        {334, 296, 70, 11, QColor(0xd8, 0x90, 0x28)},
                        {304, 294, 58, 10, QColor(0x9a, 0x4a, 0xb0)},
                        {350, 298, 44, 9, QColor(0xe0, 0x60, 0x70)}};
  for (const Tube& t : tubes) {
    QLinearGradient g(t.x - t.width / 2, 0, t.x + t.width / 2, 0);
    g.setColorAt(0, t.colour.lighter(135));
    g.setColorAt(0.5, t.colour);
    g.setColorAt(1, t.colour.darker(170));
    QPainterPath body;
    // The foot is 0.8 of the width and the rim the full width, so each tube widens toward its
    // opening.
    body.moveTo(t.x - t.width * 0.4, t.base);
    body.cubicTo(t.x - t.width * 0.55, t.base - t.height * 0.5, t.x - t.width * 0.5, t.base - t.height * 0.8,
                 t.x - t.width * 0.5, t.base - t.height);
    body.lineTo(t.x + t.width * 0.5, t.base - t.height);
    body.cubicTo(t.x + t.width * 0.5, t.base - t.height * 0.8, t.x + t.width * 0.55, t.base - t.height * 0.5,
                 t.x + t.width * 0.4, t.base);
    body.closeSubpath();
    p.fillPath(body, g);
    p.setPen(QPen(t.colour.darker(140), 0.6));
    for (double y = t.base - t.height + 6; y < t.base; y += 5)
      p.drawLine(QPointF(t.x - t.width * 0.4, y), QPointF(t.x + t.width * 0.2, y + 1.2));
    p.setPen(Qt::NoPen);
    p.setBrush(t.colour.darker(260));
    // Drawn after the body and its rings so that the dark opening covers the straight top edge.
    p.drawEllipse(QPointF(t.x, t.base - t.height), t.width * 0.5, t.width * 0.18);
  }
}

void DrawAnemone(QPainter& p) {
  // Swaying tentacles, pale pink with glowing tips.
  Rng rng(741);
  const QPointF base(392, 286);
  for (int i = 0; i < 46; ++i) {
    const double a = -M_PI / 2 + rng.Range(-1.25, 1.25);
    const double len = rng.Range(18, 32);
    const QPointF tip = base + QPointF(std::cos(a) * len * 1.2, std::sin(a) * len);
    // The bend point sits halfway along the tentacle, pushed sideways by up to 6 pixels, so the
    // curves sway differently.
    const QPointF mid = base + QPointF(std::cos(a) * len * 0.6 + rng.Range(-6, 6), std::sin(a) * len * 0.6);
    QPainterPath t;
    t.moveTo(base);
    t.quadTo(mid, tip);
    p.setPen(QPen(QColor(0xe8, 0xa8, 0xb8), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(t);
    p.setPen(QPen(QColor(0xff, 0xe0, 0xf0), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(tip);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x9a, 0x4a, 0x6a));
  // Drawn last to hide the single point where all the tentacles start.
  p.drawEllipse(base + QPointF(0, 4), 16, 6);
}

// Fish are written as brace lists in this member order, so a member added or moved here means
// changing the calls to DrawFish too. The point at is the middle of the body; the tail reaches
// 0.62 of the length behind it.
struct Fish {
  QPointF at;
  double length, height;
  bool facingLeft;
  QColor body, belly, fin;
  int marks;  // 0 plain, 1 white bands (clownfish), 2 dark vertical stripes, 3 dark eye band and tail
};

// Draws in the fish's own coordinates, nose toward +x and y down, and mirrors the x axis for a
// fish facing left. The save and restore pair keeps the shift, mirroring, pens and brushes from
// reaching the next drawing.
void DrawFish(QPainter& p, const Fish& f) {
  p.save();
  p.translate(f.at);
  if (f.facingLeft) p.scale(-1, 1);
  const double L = f.length, H = f.height;
  // Tail and fins first, behind the body.
  QPainterPath tail;
  tail.moveTo(-L * 0.42, 0);
  tail.lineTo(-L * 0.62, -H * 0.45);
  tail.quadTo(-L * 0.55, 0, -L * 0.62, H * 0.45);
  tail.closeSubpath();
  p.fillPath(tail, f.marks == 3 ? QColor(0xf0, 0xd0, 0x20) : f.fin);
  QPainterPath fins;
  fins.moveTo(-L * 0.2, -H * 0.42);
  fins.quadTo(-L * 0.05, -H * 0.85, L * 0.15, -H * 0.45);
  fins.moveTo(-L * 0.15, H * 0.42);
  fins.quadTo(-L * 0.02, H * 0.8, L * 0.12, H * 0.42);
  p.fillPath(fins, f.fin);
  QPainterPath body;
  body.moveTo(L * 0.5, 0);
  // A cubic curve reaches three quarters of its control points' height here, so 0.6 x H gives 0.45
  // x H on each side and the body is about 0.9 of the stated height.
  body.cubicTo(L * 0.4, -H * 0.6, -L * 0.25, -H * 0.6, -L * 0.45, 0);
  body.cubicTo(-L * 0.25, H * 0.6, L * 0.4, H * 0.6, L * 0.5, 0);
  QLinearGradient g(0, -H / 2, 0, H / 2);
  g.setColorAt(0, f.body.darker(115));
  g.setColorAt(0.45, f.body.lighter(110));
  g.setColorAt(1, f.belly);
  p.fillPath(body, g);
  // From here on the marks are trimmed to the body's outline, which lets them be drawn longer than
  // the body is high. The tail and fins had to be painted before this, and clipping is switched
  // off again before the eye.
  p.setClipPath(body);
  if (f.marks == 1) {
    for (double x : {L * 0.22, -L * 0.05, -L * 0.32}) {
      // The white line goes over a wider black one, leaving a dark edge on both sides. At length
      // 20 the widths are 2.2 and 1.5, so each edge is 0.35 pixels.
      p.setPen(QPen(QColor(0x10, 0x10, 0x10), L * 0.11));
      p.drawLine(QPointF(x, -H), QPointF(x + L * 0.03, H));
      p.setPen(QPen(QColor(0xfa, 0xfa, 0xf4), L * 0.075));
      p.drawLine(QPointF(x, -H), QPointF(x + L * 0.03, H));
    }
  } else if (f.marks == 2) {
    p.setPen(QPen(QColor(0x20, 0x18, 0x10), L * 0.06));
    for (double x = -L * 0.35; x < L * 0.35; x += L * 0.14)
      p.drawLine(QPointF(x, -H), QPointF(x + L * 0.08, H));
  } else if (f.marks == 3) {
    p.setPen(QPen(QColor(0x10, 0x18, 0x40), H * 0.16));
    QPainterPath band;
    band.moveTo(L * 0.3, -H * 0.2);
    band.quadTo(-L * 0.05, -H * 0.45, -L * 0.35, -H * 0.05);
    band.quadTo(-L * 0.1, H * 0.1, L * 0.1, -H * 0.05);
    p.drawPath(band);
  }
  p.setClipping(false);
  // Eye and gill line.
  p.setPen(QPen(f.body.darker(160), std::max(0.5, L * 0.02)));
  // Qt measures arc angles in sixteenths of a degree: this one starts at 60 degrees and sweeps 60
  // more.
  p.drawArc(QRectF(L * 0.15, -H * 0.3, L * 0.12, H * 0.6), 60 * 16, 60 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf8, 0xf8, 0xf0));
  p.drawEllipse(QPointF(L * 0.34, -H * 0.08), L * 0.05, L * 0.05);
  p.setBrush(QColor(0x10, 0x10, 0x18));
  p.drawEllipse(QPointF(L * 0.35, -H * 0.08), L * 0.028, L * 0.028);
  p.restore();
}

void DrawTurtle(QPainter& p) {
  // A green turtle gliding to the right, flippers spread.
  p.save();
  // The origin is now the middle of the shell and the head lies toward +x. A negative turn is
  // counterclockwise on the screen, so the head points slightly upward.
  p.translate(134, 98);
  p.rotate(-8);
  const QColor skin(0x7a, 0x8a, 0x5a), shell(0x6a, 0x4a, 0x28);
  // Leaves the pen switched off when it returns, which is why the head and eye below get no
  // outline.
  auto flipper = [&](QPointF root, QPointF tip, double width) {
    QPainterPath f;
    f.moveTo(root + QPointF(-width, 0));
    f.quadTo(tip + QPointF(-width, -width * 0.3), tip);
    f.quadTo(tip + QPointF(width * 1.2, width * 0.2), root + QPointF(width, 0));
    f.closeSubpath();
    p.fillPath(f, skin);
    p.setPen(QPen(skin.darker(150), 0.8));
    p.drawPath(f);
    p.setPen(Qt::NoPen);
  };
  flipper({12, -12}, {-6, -44}, 7);
  flipper({12, 12}, {-2, 40}, 7);
  flipper({-22, -9}, {-40, -18}, 4);
  flipper({-22, 9}, {-40, 18}, 4);
  p.setBrush(skin);
  p.drawEllipse(QPointF(38, 0), 10, 7);
  p.setBrush(QColor(0x10, 0x10, 0x10));
  p.drawEllipse(QPointF(42, -3), 1.6, 1.6);
  QRadialGradient g(-2, -8, 40);
  g.setColorAt(0, shell.lighter(160));
  g.setColorAt(1, shell.darker(140));
  p.setBrush(g);
  // Painted after the flippers and head because it covers their inner ends; the flipper root at
  // (12, -12), for example, lies well inside this 32 by 20 ellipse.
  p.drawEllipse(QPointF(0, 0), 32, 20);
  // The plates of the shell.
  p.setPen(QPen(QColor(0x3a, 0x28, 0x14), 1.1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), 13, 8);
  for (int i = 0; i < 8; ++i) {
    // The offset of pi / 8 keeps the eight seams clear of the horizontal middle line drawn below.
    // They run from the inner ellipse to just short of the shell's rim.
    const double a = i * M_PI / 4 + M_PI / 8;
    p.drawLine(QPointF(13 * std::cos(a), 8 * std::sin(a)), QPointF(30 * std::cos(a), 18.5 * std::sin(a)));
  }
  p.drawLine(QPointF(-13, 0), QPointF(13, 0));
  p.restore();
}

void DrawJellyfish(QPainter& p, QPointF at) {
  // A translucent bell with trailing threads.
  p.setPen(QPen(QColor(250, 190, 230, 150), 0.9));
  // The threads come before the bell so that it covers their upper ends. The sine and the
  // remainder vary them without a generator: they hang 36, 41 or 46 pixels down in turn.
  for (int i = 0; i < 9; ++i) {
    QPainterPath t;
    const double x = at.x() - 10 + i * 2.5;
    t.moveTo(x, at.y() + 2);
    t.cubicTo(x + 5, at.y() + 14, x - 5, at.y() + 24, x + 2 * std::sin(i), at.y() + 36 + (i % 3) * 5);
    p.drawPath(t);
  }
  QRadialGradient g(at.x() - 3, at.y() - 6, 16);
  g.setColorAt(0, QColor(255, 230, 250, 230));
  g.setColorAt(1, QColor(220, 120, 200, 150));
  QPainterPath bell;
  bell.moveTo(at + QPointF(-13, 3));
  bell.cubicTo(at + QPointF(-14, -16), at + QPointF(14, -16), at + QPointF(13, 3));
  bell.quadTo(at + QPointF(0, 0), at + QPointF(-13, 3));
  p.fillPath(bell, g);
  p.setPen(QPen(QColor(200, 90, 180, 200), 1));
  p.drawArc(QRectF(at.x() - 6, at.y() - 7, 12, 8), 0, 180 * 16);
}

}  // namespace

// Paints from back to front: water and rock, distant reef, corals, animals, bubbles, then grain
// and frame. Moving a step changes what covers what. Each scattered group has a generator with its
// own seed, so changing one group leaves the others' random numbers alone.
QImage RenderCoralReef() {
  QImage img = NewCanvas(kW, kH);
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    const double fx = x + 0.5, fy = y + 0.5;
    c = WaterAt(fx, fy);
    Rgb rock;
    if (RockAt(fx, fy, rock)) c = rock;
  });

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Far-off reef in the haze, then the near corals.
  Rng far(751);
  p.setPen(Qt::NoPen);
  for (double x = 4; x < kW; x += far.Range(10, 22)) {
    const double h = far.Range(30, 80);
    const double w = far.Range(7, 16);
    const QColor haze = QColor::fromRgbF(0.16f, 0.42f + 0.1f * float(far.Unit()), 0.6f, 0.55f);
    if (far.Chance(0.5)) {  // a rounded head of coral
      p.setBrush(haze);
      p.drawEllipse(QPointF(x, 286 - h * 0.3), w * 1.3, h * 0.32);
    } else {  // a branching one
      // The twig generator takes a single number from far as its seed. However many draws the
      // branching uses, the spacing of the later corals does not shift.
      Rng twig(far.Next());
      DrawBranch(p, twig, QPointF(x, 290), -M_PI / 2, h * 0.35, 3, 3, haze, 0.45);
    }
  }
  DrawSeaFan(p);
  // One generator serves all five stems, so a change to the first alters the shape of those after
  // it. The stems lean from -0.6 to 0.6 radians around upright.
  Rng stag(761);
  for (int i = 0; i < 5; ++i)
    DrawBranch(p, stag, QPointF(236 + i * 9, 288), -M_PI / 2 + (i - 2) * 0.3, 22, 5, 4,
               QColor(0xf0, 0x80, 0x40), 0.5);
  DrawSponges(p);
  DrawAnemone(p);
  // The painter is closed before the pixels are written directly, and opened again afterwards for
  // the animals.
  p.end();
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    Rgb brain;
    if (BrainCoralAt(x + 0.5, y + 0.5, brain)) c = brain;
  });

  p.begin(&img);
  // Beginning again resets the painter's settings, so antialiasing has to be turned on a second
  // time.
  p.setRenderHint(QPainter::Antialiasing);
  DrawTurtle(p);
  // A shoal of small silver fish, all heading the same way.
  Rng shoal(771);
  for (int i = 0; i < 34; ++i) {
    // The square root spreads the fish evenly over the ellipse; a plain random radius would crowd
    // them in the middle. A draw of 0.25 gives radius 0.5, and that inner half-radius holds just a
    // quarter of the area.
    const double a = shoal.Range(0, 2 * M_PI), r = std::sqrt(shoal.Unit());
    const QPointF at(316 + std::cos(a) * r * 70, 82 + std::sin(a) * r * 34);
    // The range keeps the colours derived from it valid: the lowest channel is 170 - 60 = 110 and
    // the highest 230.
    const int tone = shoal.Int(170, 230);
    DrawFish(p, {at, 12, 4.5, true, QColor(tone - 40, tone - 10, tone), QColor(0xf0, 0xf8, 0xff),
                 QColor(tone - 60, tone - 30, tone - 10), 0});
  }
  DrawFish(p, {{212, 168},
               34,
               28,
               false,
               QColor(0xf0, 0xd0, 0x30),
               QColor(0xf8, 0xf0, 0xa0),
               QColor(0x20, 0x20, 0x30),
               2});
  DrawFish(p, {{300, 190},
               38,
               20,
               true,
               QColor(0x20, 0x50, 0xd0),
               QColor(0x50, 0x90, 0xf0),
               QColor(0x18, 0x30, 0x90),
               3});
  DrawFish(p, {{378, 248},
               20,
               10,
               true,
               QColor(0xf8, 0x70, 0x10),
               QColor(0xff, 0xa0, 0x40),
               QColor(0xe0, 0x50, 0x10),
               1});
  DrawFish(p, {{404, 262},
               16,
               8,
               false,
               QColor(0xf8, 0x70, 0x10),
               QColor(0xff, 0xa0, 0x40),
               QColor(0xe0, 0x50, 0x10),
               1});
  DrawFish(p, {{66, 204},
               22,
               12,
               false,
               QColor(0xe0, 0x40, 0x80),
               QColor(0xf8, 0xa0, 0xc0),
               QColor(0xa0, 0x20, 0x60),
               0});
  DrawFish(p, {{96, 222},
               18,
               10,
               false,
               QColor(0xe0, 0x40, 0x80),
               QColor(0xf8, 0xa0, 0xc0),
               QColor(0xa0, 0x20, 0x60),
               0});
  DrawFish(p, {{150, 190},
               26,
               12,
               true,
               QColor(0x40, 0xc0, 0x90),
               QColor(0xc0, 0xf0, 0xd0),
               QColor(0x20, 0x80, 0x70),
               2});
  // Little orange fish hovering over the corals.
  Rng anthias(775);
  for (int i = 0; i < 14; ++i) {
    const QPointF at(anthias.Range(150, 300), anthias.Range(196, 250));
    const bool left = anthias.Chance(0.5);
    DrawFish(p, {at, 10, 4.5, left, QColor(0xf8, 0x8a, 0x40), QColor(0xff, 0xc0, 0x80),
                 QColor(0xf0, 0x60, 0x60), 0});
  }
  DrawJellyfish(p, {376, 150});
  // Blue-green chromis in a loose group, and a yellow tang on its own.
  Rng chromis(777);
  for (int i = 0; i < 7; ++i) {
    const QPointF at(chromis.Range(92, 146), chromis.Range(138, 172));
    DrawFish(p, {at, 13, 6.5, chromis.Chance(0.3), QColor(0x40, 0xb0, 0xd0), QColor(0xa0, 0xe8, 0xf0),
                 QColor(0x20, 0x80, 0xa0), 0});
  }
  DrawFish(p, {{286, 148},
               24,
               18,
               true,
               QColor(0xf8, 0xe0, 0x20),
               QColor(0xff, 0xf4, 0x90),
               QColor(0xf0, 0xc0, 0x10),
               0});
  // Bubbles rising from the reef.
  Rng bubbles(781);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 26; ++i) {
    const double y = bubbles.Range(30, 250);
    const double x = 262 + 10 * std::sin(y * 0.05) + bubbles.Range(-4, 4);
    // Bubbles grow as they rise: at y = 250 the radius is 1, while at y = 30 it lies between about
    // 2.6 and 4.8.
    const double r = 1 + (250 - y) / 70 * bubbles.Range(0.5, 1.2);
    p.setPen(QPen(QColor(230, 250, 255, 200), 0.8));
    p.drawEllipse(QPointF(x, y), r, r);
  }
  p.end();
  // Grain is added before the frame is drawn, so this pass affects the picture but not the frame.
  AddGrain(img, 0.025, 791);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Metal;
  frame.light = Rgb::Hex(0xf0d080);
  frame.dark = Rgb::Hex(0x4a3010);
  frame.moulding = 16;
  frame.rivets = true;
  frame.mountTint = Rgb::Hex(0x0a2a50);
  frame.mountTintAmount = 0.4;
  frame.mountShade = 0.2;
  frame.lip = Rgb::Hex(0xc8a050);
  frame.seed = 13;
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
