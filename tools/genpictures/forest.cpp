// "Autumn forest": a path winding into a misty beech wood in October light, shafts of sun
// between the trunks, a fox on the path, toadstools at the foot of a birch, ferns, and leaves
// falling and lying everywhere.
#include <QPainter>
#include <QPainterPath>

#include "art.h"
#include "frame.h"
#include "pictures.h"

namespace pictures {
namespace {

// Paints the scene back to front on one canvas, then works on the finished pixels. MistAt computes
// the backdrop per pixel, floor and path included, and is asked again for the haze colour behind
// distant trunks and undergrowth. A single seeded Rng is handed through most of the drawing
// helpers, so one added or dropped draw shifts all the random detail that follows. The helpers
// also share one painter and its pen and brush, which makes their order matter for outlines as
// well as for overlap. Light shafts, grain and the frame come after painting has ended.
constexpr int kW = 440, kH = 352;
constexpr double kFloor = 214;                    // where the forest floor meets the mist
constexpr double kVanishX = 262, kVanishY = 218;  // where the path disappears

// The draws below pick an index from 0 to 6, so this list and that bound have to change together.
const QColor kLeafColours[] = {QColor(0xe0, 0x6a, 0x1a), QColor(0xf0, 0xa0, 0x20), QColor(0xc8, 0x3a, 0x18),
                               QColor(0xf4, 0xc8, 0x40), QColor(0xa8, 0x4a, 0x1a), QColor(0x9a, 0x8a, 0x2a),
                               QColor(0xd8, 0x52, 0x28)};

// Gives the bare background colour at a point, before any tree or leaf. DrawDistantTrees samples
// it too, so a change here also recolours the far trunks and undergrowth.
Rgb MistAt(double x, double y) {
  // The glow is an ellipse around (270, 150), wider than it is high. It is 1 at that point and
  // falls off towards the russet edges.
  const double dx = (x - 270) / 260, dy = (y - 150) / 200;
  const double glow = std::exp(-(dx * dx + dy * dy) * 2.2);
  Rgb c = Mix(Rgb::Hex(0xb86a3a), Rgb::Hex(0xfff0c8), glow);
  const double mist = Fbm(x * 0.012, y * 0.03, 5, 901);
  c = Mix(c, Rgb::Hex(0xf8e0b0), 0.25 * mist);
  // Soft crowns of far-off trees in the mist.
  const double crowns = Fbm(x * 0.025, y * 0.04, 4, 903);
  // The crowns fade out between y = 120 and 200, which leaves plain mist just above the floor.
  c = Mix(c, Rgb::Hex(0xd8884a), 0.45 * SmoothStep(0.5, 0.7, crowns) * (1 - SmoothStep(120, 200, y)));
  if (y > kFloor - 6) {
    // The floor: russet leaf litter, hazy in the distance, deep and dark close to us.
    const double near = SmoothStep(kFloor, kH, y);
    const double litter = Fbm(x * 0.08, y * 0.12, 4, 904);
    Rgb floor = Mix(Rgb::Hex(0xc87a40), Rgb::Hex(0x6a2e14), near) * (0.8 + 0.4 * litter);
    // At the horizon three quarters of the floor colour is mist. The share drops to nothing 40
    // pixels further down, at y = 254.
    floor = Mix(floor, c, 0.75 * (1 - SmoothStep(kFloor, kFloor + 40, y)));
    // The path, widening toward us.
    const double half = 4 + (y - kVanishY) * 0.42;
    // The path drifts left as it comes closer, with a sine bend on top. At y = 352 the half width
    // is about 60 and the centre about 172, so the path spans roughly x = 112 to 233.
    const double centre = kVanishX + (y - kVanishY) * -0.55 + 16 * std::sin((y - kVanishY) * 0.035);
    const double onPath = SmoothStep(half + 3, half - 3, std::fabs(x - centre));
    const Rgb path = Mix(Rgb::Hex(0xe8c898), Rgb::Hex(0xa87a50), near) * (0.88 + 0.24 * litter);
    // The floor fades in over 6 pixels, so there is no hard line where it meets the mist.
    c = Mix(c, Mix(floor, path, onPath), SmoothStep(kFloor, kFloor + 6, y));
  }
  return c;
}

// The same curve that MistAt uses for the path. Both must change together, or the fox and the gap
// in the fallen leaves drift away from the painted path.
double PathCentre(double y) {
  return kVanishX + (y - kVanishY) * -0.55 + 16 * std::sin((y - kVanishY) * 0.035);
}

// The size is half the length of the leaf. A curve reaches only half way to its control point, so
// size 4 gives a leaf 8 long and 2.8 across. Painter state is saved and restored, so callers keep
// their own pen and transform.
void DrawLeaf(QPainter& p, QPointF at, double size, double angle, const QColor& colour) {
  p.save();
  p.translate(at);
  p.rotate(angle);
  QPainterPath leaf;
  leaf.moveTo(-size, 0);
  leaf.quadTo(0, -size * 0.7, size, 0);
  leaf.quadTo(0, size * 0.7, -size, 0);
  p.fillPath(leaf, colour);
  // Smaller leaves get no midrib, since a line of half a pixel would cover too much of them.
  if (size > 2.5) {
    p.setPen(QPen(colour.darker(150), 0.5));
    p.drawLine(QPointF(-size, 0), QPointF(size * 0.8, 0));
    p.setPen(Qt::NoPen);
  }
  p.restore();
}

// The width is measured at the foot, below the bottom edge of the picture. The clumps of leaves
// are scattered 45 pixels above and below crownY.
struct Tree {
  double x, width, crownY;
  bool birch;
};

void DrawTrunk(QPainter& p, const Tree& t, Rng& rng) {
  QLinearGradient g(t.x - t.width / 2, 0, t.x + t.width / 2, 0);
  if (t.birch) {
    g.setColorAt(0, QColor(0xf0, 0xe8, 0xd8));
    g.setColorAt(0.7, QColor(0xc8, 0xc0, 0xb0));
    g.setColorAt(1, QColor(0x7a, 0x70, 0x68));
  } else {
    g.setColorAt(0, QColor(0x8a, 0x7a, 0x6a));
    g.setColorAt(0.6, QColor(0x5a, 0x4a, 0x3e));
    g.setColorAt(1, QColor(0x2a, 0x22, 0x1e));
  }
  // The trunk runs 10 pixels past the canvas at both ends, so neither end shows. At the top it has
  // narrowed to 0.56 of its width.
  const double base = kH + 10;
  QPainterPath trunk;
  trunk.moveTo(t.x - t.width * 0.5, base);
  trunk.cubicTo(t.x - t.width * 0.45, 160, t.x - t.width * 0.32, 60, t.x - t.width * 0.28, -10);
  trunk.lineTo(t.x + t.width * 0.28, -10);
  trunk.cubicTo(t.x + t.width * 0.32, 60, t.x + t.width * 0.45, 160, t.x + t.width * 0.5, base);
  trunk.closeSubpath();
  p.fillPath(trunk, g);
  p.save();
  // Bands and furrows are drawn without regard to the outline, and the clip trims them to the
  // tapering trunk. It has to be lifted again before the branches, which reach outside it.
  p.setClipPath(trunk);
  if (t.birch) {  // the dark bands of birch bark
    for (double y = -5; y < base; y += rng.Range(7, 18)) {
      const double w = rng.Range(0.3, 0.9) * t.width;
      p.fillRect(QRectF(t.x - t.width / 2 + rng.Range(0, t.width - w), y, w, rng.Range(1.2, 3)),
                 QColor(0x2a, 0x24, 0x22));
    }
  } else {  // furrows running up the bark
    p.setPen(QPen(QColor(0x22, 0x1a, 0x16, 140), 0.8));
    for (double x = t.x - t.width / 2; x < t.x + t.width / 2; x += rng.Range(2, 4)) {
      QPainterPath f;
      f.moveTo(x, base);
      // Each furrow ends at 0.6 of its starting distance from the middle, close to the taper of
      // the trunk. One that starts 17 pixels out ends about 10 out.
      f.cubicTo(x + rng.Range(-2, 2), 200, x + rng.Range(-3, 3), 100, x + (x - t.x) * -0.4, -10);
      p.drawPath(f);
    }
  }
  p.restore();
  // A couple of branches reaching out into the crown.
  p.setPen(QPen(t.birch ? QColor(0x6a, 0x60, 0x58) : QColor(0x3a, 0x2e, 0x28), t.width * 0.18, Qt::SolidLine,
                Qt::RoundCap));
  // The branches go left, right, left. Their pen stays set on return, and DrawCrown switches it
  // off.
  for (int i = 0; i < 3; ++i) {
    const double y = t.crownY + rng.Range(0, 60);
    const double dir = i % 2 ? 1 : -1;
    p.drawLine(QPointF(t.x, y), QPointF(t.x + dir * rng.Range(20, 40), y - rng.Range(15, 30)));
  }
}

void DrawCrown(QPainter& p, const Tree& t, Rng& rng, int leaves) {
  // Leaves gather in clumps round the ends of the boughs; the undersides are in shade.
  p.setPen(Qt::NoPen);
  // Leaves are dealt to the nine clumps in turn, so 1800 leaves put 200 in each.
  QPointF clumps[9];
  for (QPointF& c : clumps) c = QPointF(t.x + rng.Range(-80, 80), t.crownY + rng.Range(-45, 45));
  for (int i = 0; i < leaves; ++i) {
    const QPointF centre = clumps[i % 9];
    // The square root keeps the leaves from crowding at the centre of the clump.
    const double a = rng.Range(0, 2 * M_PI), r = std::sqrt(rng.Unit()) * rng.Range(10, 30);
    const QPointF at = centre + QPointF(std::cos(a) * r * 1.3, std::sin(a) * r);
    // Runs from 0 at 30 pixels above the clump's centre to 1 at 30 below. A leaf 15 below gets
    // 0.75, which makes the darkening factor 147 to 167, where 100 means unchanged.
    const double below = Clamp01((at.y() - centre.y() + 30) / 60);
    QColor c = kLeafColours[rng.Int(0, 6)];
    c = c.darker(int(95 + 70 * below + rng.Range(0, 20)));
    DrawLeaf(p, at, rng.Range(2.4, 4.2), rng.Range(0, 360), c);
  }
}

// Trunks further back, paler the further they stand in the mist.
void DrawDistantTrees(QPainter& p, Rng& rng) {
  for (int i = 0; i < 30; ++i) {
    const double depth = rng.Range(0.3, 0.85);  // share of mist in front of the tree
    // More mist means a thinner trunk: about 7 pixels wide at depth 0.3 and 3 at 0.85. The feet of
    // the hazier trunks also end a little higher.
    const double x = rng.Range(0, kW), w = 2 + 7 * (1 - depth);
    // Sampled at y = 150, above the floor, so the trunk blends with mist and not with leaf litter.
    const Rgb mist = MistAt(x, 150);
    const Rgb bark = Mix(Rgb::Hex(0x4a3a30), mist, depth);
    p.fillRect(QRectF(x - w / 2, 0, w, kFloor + 8 * (1 - depth) - 2), bark.ToColor());
    p.fillRect(QRectF(x + w * 0.1, 0, w * 0.4, kFloor + 8 * (1 - depth) - 2), (bark * 0.9).ToColor());
  }
  // Undergrowth along the far floor.
  for (int i = 0; i < 900; ++i) {
    // The band from y = 200 to 222 straddles the horizon and covers the feet of the distant
    // trunks.
    const double x = rng.Range(0, kW), y = kFloor + rng.Range(-14, 8);
    const Rgb mist = MistAt(x, y);
    const Rgb leaf = Mix(Rgb::From(kLeafColours[rng.Int(0, 6)].rgb()), mist, rng.Range(0.35, 0.7));
    DrawLeaf(p, {x, y}, rng.Range(1.5, 2.6), rng.Range(0, 360), leaf.ToColor());
  }
}

// Parts are layered from tail to eye, and later ones hide the joins of earlier ones. Coordinates
// are relative to the given point, with the feet 13 pixels below it.
void DrawFox(QPainter& p, QPointF at) {
  // Sitting on the path, looking back over its shoulder, tail curled round its feet.
  const QColor fur(0xd8, 0x5a, 0x18), dark(0x5a, 0x22, 0x10), white(0xf8, 0xf0, 0xe8);
  p.save();
  p.translate(at);
  QPainterPath tail;
  tail.moveTo(-6, 10);
  tail.cubicTo(-26, 14, -30, 0, -22, -6);
  tail.cubicTo(-18, 2, -10, 4, 4, 6);
  tail.closeSubpath();
  p.fillPath(tail, fur);
  QPainterPath tip;
  tip.addEllipse(QPointF(-23, -3), 4, 3.5);
  p.fillPath(tip, white);
  QPainterPath body;
  body.moveTo(-8, 12);
  body.cubicTo(-12, -6, -4, -18, 4, -20);
  body.cubicTo(10, -14, 10, 0, 8, 12);
  body.closeSubpath();
  QLinearGradient g(-10, 0, 10, 0);
  g.setColorAt(0, fur.darker(120));
  g.setColorAt(1, fur.lighter(115));
  p.fillPath(body, g);
  QPainterPath chest;
  chest.moveTo(2, -16);
  chest.cubicTo(8, -10, 8, 2, 5, 10);
  chest.lineTo(1, 10);
  chest.cubicTo(3, 0, 1, -8, 2, -16);
  p.fillPath(chest, white);
  p.fillRect(QRectF(0, 8, 2.5, 5), dark);
  p.fillRect(QRectF(4, 8, 2.5, 5), dark);
  // Head, ears and snout.
  QPainterPath head;
  head.moveTo(-2, -20);
  head.cubicTo(-2, -30, 10, -31, 12, -24);
  head.lineTo(19, -22);
  head.cubicTo(15, -18, 8, -16, 2, -17);
  head.closeSubpath();
  p.fillPath(head, fur);
  QPainterPath ears;
  ears.moveTo(0, -27);
  ears.lineTo(1, -36);
  ears.lineTo(5, -29);
  // The second ear is a subpath of its own. Filling closes each subpath by itself, so the ears
  // stay two separate triangles.
  ears.moveTo(5, -29);
  ears.lineTo(8, -37);
  ears.lineTo(10, -27);
  p.fillPath(ears, dark);
  QPainterPath cheek;
  cheek.moveTo(8, -20);
  cheek.cubicTo(12, -17, 16, -19, 18, -21);
  cheek.lineTo(10, -21);
  p.fillPath(cheek, white);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x10, 0x10, 0x10));
  p.drawEllipse(QPointF(19, -22.2), 1.2, 1.1);
  p.drawEllipse(QPointF(9.5, -25), 1.0, 0.9);
  p.restore();
}

// A hollow in the big oak with an owl looking out, and bracket fungi lower down.
void DrawOwlAndFungi(QPainter& p) {
  // Fixed to the wide trunk at x = 62 in the tree list. If that tree moves, the hole and the fungi
  // below have to move with it.
  const QPointF hole(64, 158);
  QRadialGradient dark(hole, 10);
  dark.setColorAt(0, QColor(0x10, 0x0a, 0x08));
  dark.setColorAt(0.8, QColor(0x1e, 0x14, 0x10));
  dark.setColorAt(1, QColor(0x3a, 0x2a, 0x22));
  p.setPen(Qt::NoPen);
  p.setBrush(dark);
  p.drawEllipse(hole, 9.5, 13);
  QPainterPath owl;
  owl.moveTo(hole + QPointF(-7, 12));
  owl.cubicTo(hole + QPointF(-8, -4), hole + QPointF(-7, -9), hole + QPointF(-5, -11));
  owl.lineTo(hole + QPointF(-2, -7));
  owl.lineTo(hole + QPointF(2, -7));
  owl.lineTo(hole + QPointF(5, -11));
  owl.cubicTo(hole + QPointF(7, -9), hole + QPointF(8, -4), hole + QPointF(7, 12));
  owl.closeSubpath();
  QLinearGradient feathers(hole.x(), hole.y() - 10, hole.x(), hole.y() + 12);
  feathers.setColorAt(0, QColor(0x9a, 0x80, 0x64));
  feathers.setColorAt(1, QColor(0x6a, 0x52, 0x3a));
  p.fillPath(owl, feathers);
  p.setBrush(QColor(0xe8, 0xdc, 0xc8));
  p.drawEllipse(hole + QPointF(-3, -3), 3.4, 3.4);
  p.drawEllipse(hole + QPointF(3, -3), 3.4, 3.4);
  p.setBrush(QColor(0xf8, 0xc0, 0x20));
  p.drawEllipse(hole + QPointF(-3, -3), 2.2, 2.2);
  p.drawEllipse(hole + QPointF(3, -3), 2.2, 2.2);
  p.setBrush(QColor(0x10, 0x10, 0x10));
  p.drawEllipse(hole + QPointF(-3, -3), 1.1, 1.1);
  p.drawEllipse(hole + QPointF(3, -3), 1.1, 1.1);
  QPainterPath beak;
  beak.moveTo(hole + QPointF(-1, 0));
  beak.lineTo(hole + QPointF(1, 0));
  beak.lineTo(hole + QPointF(0, 3));
  p.fillPath(beak, QColor(0x4a, 0x3a, 0x2a));
  p.setPen(QPen(QColor(0x4a, 0x3a, 0x2a), 0.7));
  for (int i = 0; i < 3; ++i)
    p.drawLine(hole + QPointF(-4 + i * 3, 5 + i % 2), hole + QPointF(-3 + i * 3, 7 + i % 2));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    // The shelves alternate between x = 70 and 58, each 9 pixels below the last.
    const QPointF at(70 + (i % 2) * -12, 202 + i * 9);
    QPainterPath shelf;
    shelf.moveTo(at + QPointF(-8, 0));
    shelf.cubicTo(at + QPointF(-8, -5), at + QPointF(8, -5), at + QPointF(8, 0));
    shelf.closeSubpath();
    QLinearGradient g(at.x(), at.y() - 5, at.x(), at.y());
    g.setColorAt(0, QColor(0xf0, 0xd8, 0xa0));
    g.setColorAt(0.6, QColor(0xd0, 0x8a, 0x40));
    g.setColorAt(1, QColor(0x6a, 0x3a, 0x1a));
    p.fillPath(shelf, g);
  }
}

// The spots are drawn with whatever pen is current. They have no outline because DrawCrown leaves
// the pen off, so this must not run straight after DrawTrunk or DrawFerns.
void DrawToadstools(QPainter& p) {
  struct Cap {
    double x, y, r;
  };
  const Cap caps[] = {{96, 296, 9}, {110, 302, 6}, {84, 304, 5}, {120, 292, 4}};
  for (const Cap& c : caps) {
    // The stem starts slightly above the rim, so the cap painted next hides its top.
    p.fillRect(QRectF(c.x - c.r * 0.25, c.y - c.r * 0.2, c.r * 0.5, c.r * 1.4), QColor(0xf0, 0xe8, 0xd8));
    QPainterPath cap;
    cap.moveTo(c.x - c.r, c.y);
    cap.cubicTo(c.x - c.r, c.y - c.r * 1.1, c.x + c.r, c.y - c.r * 1.1, c.x + c.r, c.y);
    cap.closeSubpath();
    QLinearGradient g(c.x, c.y - c.r, c.x, c.y);
    g.setColorAt(0, QColor(0xf0, 0x30, 0x20));
    g.setColorAt(1, QColor(0x90, 0x10, 0x10));
    p.fillPath(cap, g);
    p.setBrush(QColor(0xfa, 0xf4, 0xe8));
    for (int i = 0; i < 5; ++i) {
      // Spreads five spots over an arc from 27 to 153 degrees. The middle one sits 0.55 r above
      // the rim, inside a cap about 0.83 r high.
      const double a = M_PI * (0.15 + 0.7 * i / 4.0);
      p.drawEllipse(QPointF(c.x - std::cos(a) * c.r * 0.6, c.y - std::sin(a) * c.r * 0.55), c.r * 0.11,
                    c.r * 0.09);
    }
  }
}

void DrawFerns(QPainter& p, Rng& rng) {
  for (int f = 0; f < 7; ++f) {
    const QPointF base(rng.Range(350, 445), rng.Range(330, 360));
    // Straight up is minus 90 degrees here. The uneven range makes most ferns lean left, into the
    // picture.
    const double angle = -M_PI / 2 + rng.Range(-0.9, 0.5);
    const double len = rng.Range(50, 85);
    QPainterPath stem;
    const QPointF tip = base + QPointF(std::cos(angle) * len, std::sin(angle) * len);
    const QPointF bend = base + QPointF(std::cos(angle) * len * 0.5 - 12, std::sin(angle) * len * 0.5);
    stem.moveTo(base);
    stem.quadTo(bend, tip);
    const QColor green = f % 3 == 0 ? QColor(0xb0, 0x8a, 0x30) : QColor(0x6a, 0x8a, 0x2a);
    p.setPen(QPen(green.darker(130), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    p.setPen(QPen(green, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double t = 0.1; t < 0.97; t += 0.05) {
      const QPointF at = stem.pointAtPercent(t);
      // Qt reports the angle in degrees, counterclockwise. The y axis points down, so the sign is
      // flipped for the sine and cosine below.
      const double a = -stem.angleAtPercent(t) * M_PI / 180;
      // Leaflets shrink from about 13 pixels near the root to under 3 at the tip.
      const double leaflet = (1 - t) * 12 + 2;
      for (int side : {-1, 1}) {
        const double la = a + side * 1.1;
        p.drawLine(at, at + QPointF(std::cos(la), std::sin(la)) * leaflet);
      }
    }
  }
}

}  // namespace

QImage RenderAutumnForest() {
  QImage img = NewCanvas(kW, kH);
  ForEachPixel(img, [](int x, int y, Rgb& c) { c = MistAt(x + 0.5, y + 0.5); });

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(911);
  DrawDistantTrees(p, rng);
  // Trees from the back to the front, each with its crown.
  const Tree trees[] = {{196, 10, 70, false}, {338, 12, 56, false}, {232, 8, 96, true}, {150, 16, 40, false},
                        {396, 22, 30, true},  {62, 34, 20, false},  {118, 13, 60, true}};
  // List order is paint order, so later trees cover earlier ones. Only the trunks 22 and 34 wide
  // get the fuller crown.
  for (const Tree& t : trees) {
    DrawTrunk(p, t, rng);
    DrawCrown(p, t, rng, t.width > 20 ? 1800 : 1100);
  }
  // Leaves lying on the floor, larger close to us, fewer on the path.
  for (int i = 0; i < 2600; ++i) {
    // An exponent below 1 pushes leaves towards the viewer. A draw of 0.5 becomes 0.57 and lands
    // at y = 293, not at the midpoint 283.
    const double y = kFloor + (kH - kFloor) * std::pow(rng.Unit(), 0.8);
    const double x = rng.Range(-5, kW + 5);
    const double half = 4 + (y - kVanishY) * 0.42;
    // Uses the same half width as MistAt. Four out of five leaves that would land on the path are
    // dropped.
    if (std::fabs(x - PathCentre(y)) < half && rng.Chance(0.8)) continue;
    const double near = (y - kFloor) / (kH - kFloor);
    QColor c = kLeafColours[rng.Int(0, 6)].darker(int(100 + 40 * rng.Unit() + 30 * (1 - near)));
    DrawLeaf(p, {x, y}, 1 + 3.2 * near * rng.Range(0.7, 1.2), rng.Range(0, 360), c);
  }
  DrawToadstools(p);
  DrawOwlAndFungi(p);
  // The fox comes after the litter, so no lying leaf covers it, and PathCentre keeps it on the
  // path at its own height.
  DrawFox(p, {PathCentre(284) + 4, 284});
  DrawFerns(p, rng);
  // A few leaves still falling.
  for (int i = 0; i < 40; ++i) {
    const QPointF at(rng.Range(20, 420), rng.Range(40, 250));
    DrawLeaf(p, at, rng.Range(2.2, 3.4), rng.Range(0, 360), kLeafColours[rng.Int(0, 6)]);
  }
  // Painting has to be finished before the pixels are changed directly below.
  p.end();

  // Shafts of sunlight slanting down from the upper left through the gaps in the crowns.
  ForEachPixel(img, [](int x, int y, Rgb& c) {
    // This value is constant along lines that go 3 right for every 4 down: (100, 0) and (160, 80)
    // both give 80. One noise value therefore lights a whole slanting shaft.
    const double across = x * 0.8 - y * 0.6;
    const double shaft =
        SmoothStep(0.55, 0.8, Fbm1(across * 0.02 + 3, 3, 921)) * (1 - SmoothStep(150, 330, y));
    // Added on top of the finished scene, so the light falls across trunks and leaves as well as
    // mist.
    c = c + Rgb(1.0, 0.85, 0.55) * (0.22 * shaft);
  });
  AddGrain(img, 0.03, 931);

  FrameStyle frame;
  frame.surface = FrameStyle::Surface::Wood;
  frame.light = Rgb::Hex(0xd8a868);
  frame.dark = Rgb::Hex(0x4a2a14);
  frame.moulding = 16;
  frame.mountTint = Rgb::Hex(0x2a1408);
  frame.mountTintAmount = 0.3;
  frame.mountShade = 0.25;
  frame.lip = Rgb::Hex(0xe8c080);
  frame.seed = 17;
  // The frame goes on last, so neither the shafts nor the grain are laid over it.
  DrawFrame(img, frame);
  return img;
}

}  // namespace pictures
