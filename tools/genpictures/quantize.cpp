/*
 * Reduces a full-colour picture to an indexed one with at most 256 colours. The picture is first
 * counted into a list of distinct colours with pixel counts; median cut then divides that list
 * into boxes, and the box means, refined against the same list, become the palette. Boxes are
 * index ranges into one shared colour vector, so a split may reorder colours inside its own range
 * but nowhere else. The indexed picture is made last, by a nearest-colour search for each pixel,
 * with the rounding error passed on to neighbours not yet drawn.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace pictures {
namespace {

// Green matters most to the eye, blue least.
constexpr std::array<double, 3> kWeight = {3.0, 4.0, 2.0};

// Channels run red, green, blue on a 0 to 255 scale, the order kWeight expects.
struct Colour {
  std::array<double, 3> c;
  double count;
};

// Squared distance: the root is left out because results are only compared. Each channel adds a
// term that cannot be negative, so green's term alone is a lower bound, which
// PaletteIndex::Nearest relies on to stop early.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double d = 0;
  for (int k = 0; k < 3; ++k) d += kWeight[k] * (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}

std::vector<Colour> Histogram(const QImage& picture) {
  // Format_RGB32 makes each pixel one QRgb, so the scan lines can be read through the cast below.
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<uint32_t, uint32_t> counts;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) ++counts[line[x] & 0xFFFFFFu];
  }
  std::vector<std::pair<uint32_t, uint32_t>> sorted(counts.begin(), counts.end());
  std::sort(sorted.begin(), sorted.end());  // hash map order is not something to depend on
  std::vector<Colour> colours;
  colours.reserve(sorted.size());
  for (auto [rgb, n] : sorted)
    colours.push_back({{double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb))}, double(n)});
  return colours;
}

// A run of colours in the working vector, with its weighted sums.
struct Box {
  // Half-open range: end is one past the last colour.
  size_t begin, end;
  double weight = 0;
  std::array<double, 3> sum{}, sumSq{};
  // Weighted squared deviation from the mean, taken from the sums without revisiting the colours.
  // Two single pixels with red 10 and 20 give sum 30 and sumSq 500, so 500 - 900 / 2 = 50, times
  // red's weight 3 = 150. The weight must not be zero.
  double Error() const {
    double e = 0;
    for (int k = 0; k < 3; ++k) e += kWeight[k] * (sumSq[k] - sum[k] * sum[k] / weight);
    return e;
  }
  std::array<double, 3> Mean() const { return {sum[0] / weight, sum[1] / weight, sum[2] / weight}; }
};

Box MakeBox(const std::vector<Colour>& colours, size_t begin, size_t end) {
  Box box{begin, end};
  for (size_t i = begin; i < end; ++i) {
    box.weight += colours[i].count;
    for (int k = 0; k < 3; ++k) {
      box.sum[k] += colours[i].count * colours[i].c[k];
      box.sumSq[k] += colours[i].count * colours[i].c[k] * colours[i].c[k];
    }
  }
  return box;
}

// Splits the box along its widest-spread channel at the point that leaves the least error.
std::pair<Box, Box> Split(std::vector<Colour>& colours, const Box& box) {
  int axis = 0;
  double best = -1;
  for (int k = 0; k < 3; ++k) {
    const double spread = kWeight[k] * (box.sumSq[k] - box.sum[k] * box.sum[k] / box.weight);
    if (spread > best) best = spread, axis = k;
  }
  // Sorting stays inside this box's range, since the other boxes refer to the same vector by
  // index.
  std::stable_sort(colours.begin() + box.begin, colours.begin() + box.end,
                   [axis](const Colour& a, const Colour& b) { return a.c[axis] < b.c[axis]; });
  Box left{box.begin, box.begin};
  size_t cut = box.begin + 1;
  double bestError = std::numeric_limits<double>::max();
  // Stops one colour short of the end so the right part is never empty. The box therefore needs at
  // least two colours, which BuildPalette checks before picking it.
  for (size_t i = box.begin; i + 1 < box.end; ++i) {
    const Colour& c = colours[i];
    left.end = i + 1;
    left.weight += c.count;
    for (int k = 0; k < 3; ++k) {
      left.sum[k] += c.count * c.c[k];
      left.sumSq[k] += c.count * c.c[k] * c.c[k];
    }
    // The right part is the whole box minus the left, so each cut is tried without summing the
    // colours again.
    Box right{i + 1, box.end, box.weight - left.weight};
    for (int k = 0; k < 3; ++k) {
      right.sum[k] = box.sum[k] - left.sum[k];
      right.sumSq[k] = box.sumSq[k] - left.sumSq[k];
    }
    const double e = left.Error() + right.Error();
    if (e < bestError) bestError = e, cut = i + 1;
  }
  return {MakeBox(colours, box.begin, cut), MakeBox(colours, cut, box.end)};
}

// Nearest palette colour by weighted distance. The colours are kept sorted by green, the
// heaviest channel, so a search can stop once green alone is farther than the best match.
class PaletteIndex {
 public:
  // Keeps a reference, so the palette must outlive the index and stay unchanged while searches
  // run. Refine builds a new index each round for that reason.
  explicit PaletteIndex(const std::vector<std::array<double, 3>>& palette) : palette_(palette) {
    for (size_t i = 0; i < palette.size(); ++i) order_.push_back(i);
    std::sort(order_.begin(), order_.end(),
              [&](size_t a, size_t b) { return palette[a][1] < palette[b][1]; });
    for (size_t i : order_) green_.push_back(palette[i][1]);
  }
  size_t Nearest(const std::array<double, 3>& c) const {
    const size_t n = order_.size();
    // First entry whose green is not below the target: with greens 10, 50, 90 and target 60, hi is
    // 2 and the first candidate below is entry 1. It equals n when every green is lower, hence the
    // min below.
    size_t hi = std::lower_bound(green_.begin(), green_.end(), c[1]) - green_.begin();
    size_t lo = hi;  // candidates below are lo - 1, lo - 2, ...; above are hi, hi + 1, ...
    size_t best = order_[std::min(hi, n - 1)];
    double bestD = Distance(palette_[best], c);
    while (lo > 0 || hi < n) {
      bool progressed = false;
      if (hi < n) {
        const double g = green_[hi] - c[1];
        // With bestD at 100, a green gap of 5 already costs 4 x 25 = 100, so this side is closed;
        // entries farther out have at least that gap.
        if (kWeight[1] * g * g < bestD) {
          const double d = Distance(palette_[order_[hi]], c);
          if (d < bestD) bestD = d, best = order_[hi];
          ++hi;
          progressed = true;
        } else {
          hi = n;
        }
      }
      if (lo > 0) {
        const double g = c[1] - green_[lo - 1];
        if (kWeight[1] * g * g < bestD) {
          const double d = Distance(palette_[order_[lo - 1]], c);
          if (d < bestD) bestD = d, best = order_[lo - 1];
          --lo;
          progressed = true;
        } else {
          lo = 0;
        }
      }
      if (!progressed) break;
    }
    return best;
  }

 private:
  const std::vector<std::array<double, 3>>& palette_;
  std::vector<size_t> order_;
  std::vector<double> green_;
};

// Each round assigns every colour to its nearest entry, then moves the entry to the count-weighted
// mean of what it received. An entry that received nothing keeps its place, which also avoids
// dividing by zero.
void Refine(const std::vector<Colour>& colours, std::vector<std::array<double, 3>>& palette) {
  for (int round = 0; round < 6; ++round) {
    const PaletteIndex index(palette);
    std::vector<std::array<double, 4>> acc(palette.size(), {0, 0, 0, 0});
    for (const Colour& c : colours) {
      auto& a = acc[index.Nearest(c.c)];
      for (int k = 0; k < 3; ++k) a[k] += c.count * c.c[k];
      a[3] += c.count;
    }
    for (size_t i = 0; i < palette.size(); ++i)
      if (acc[i][3] > 0) palette[i] = {acc[i][0] / acc[i][3], acc[i][1] / acc[i][3], acc[i][2] / acc[i][3]};
  }
}

QRgb ToRgb(const std::array<double, 3>& c) {
  auto q = [](double v) { return std::clamp(int(v + 0.5), 0, 255); };
  return qRgb(q(c[0]), q(c[1]), q(c[2]));
}

}  // namespace

std::vector<QRgb> BuildPalette(const QImage& picture, int maxColours) {
  std::vector<Colour> colours = Histogram(picture);
  std::vector<QRgb> out;
  // Few enough colours: they are returned unchanged, in Histogram's order of packed RGB value
  // rather than from dark to light.
  if (colours.size() <= size_t(maxColours)) {
    for (const Colour& c : colours) out.push_back(ToRgb(c.c));
    return out;
  }
  std::vector<Box> boxes{MakeBox(colours, 0, colours.size())};
  while (boxes.size() < size_t(maxColours)) {
    // An index past the end means no box can be split; single-colour boxes and boxes without error
    // are passed over.
    size_t pick = boxes.size();
    double worst = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      const double e = boxes[i].Error();
      if (e > worst) worst = e, pick = i;
    }
    if (pick == boxes.size()) break;
    auto [a, b] = Split(colours, boxes[pick]);
    boxes[pick] = a;
    boxes.push_back(b);
  }
  std::vector<std::array<double, 3>> palette;
  for (const Box& b : boxes) palette.push_back(b.Mean());
  Refine(colours, palette);
  for (const auto& p : palette) out.push_back(ToRgb(p));
  // Dark to light: a tidy table, and the same one for the same picture.
  std::sort(out.begin(), out.end(), [](QRgb a, QRgb b) {
    const int la = qRed(a) * 3 + qGreen(a) * 4 + qBlue(a) * 2,
              lb = qRed(b) * 3 + qGreen(b) * 4 + qBlue(b) * 2;
    return la != lb ? la < lb : a < b;
  });
  // Different means can round to the same colour. The sort has put equal values side by side, so
  // the palette may end up shorter than maxColours.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

QImage ToIndexed8(const QImage& picture, double dither) {
  const QImage src = picture.convertToFormat(QImage::Format_RGB32);
  const std::vector<QRgb> table = BuildPalette(src, 256);
  std::vector<std::array<double, 3>> palette;
  for (QRgb c : table) palette.push_back({double(qRed(c)), double(qGreen(c)), double(qBlue(c))});
  // Built over the real colours before the table is padded, so the black filler entries are never
  // chosen.
  const PaletteIndex index(palette);

  const int w = src.width(), h = src.height();
  QImage out(w, h, QImage::Format_Indexed8);
  QVector<QRgb> colourTable(table.begin(), table.end());
  // Always a full table: it keeps the file an 8-bit bitmap whatever the picture holds.
  while (colourTable.size() < 256) colourTable.push_back(qRgb(0, 0, 0));
  out.setColorTable(colourTable);

  // Error carried to the current and the next row, one pixel of margin on each side.
  std::vector<std::array<double, 3>> cur(w + 2, {0, 0, 0}), next(w + 2, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    uchar* dst = out.scanLine(y);
    const bool leftToRight = (y % 2) == 0;
    const int step = leftToRight ? 1 : -1;
    for (int i = 0; i < w; ++i) {
      const int x = leftToRight ? i : w - 1 - i;
      std::array<double, 3> want = {double(qRed(line[x])), double(qGreen(line[x])), double(qBlue(line[x]))};
      for (int k = 0; k < 3; ++k) want[k] = std::clamp(want[k] + cur[x + 1][k], 0.0, 255.0);
      const size_t idx = index.Nearest(want);
      dst[x] = uchar(idx);
      if (dither <= 0) continue;
      for (int k = 0; k < 3; ++k) {
        // With dither 1, a wanted 100 drawn as 84 leaves 16: 7 goes to the next pixel in drawing
        // direction, and 3, 5 and 1 go to the row below. The margins take what falls outside the
        // picture, such as slot w + 1 at the right end.
        const double e = (want[k] - palette[idx][k]) * dither;
        cur[x + 1 + step][k] += e * 7 / 16;
        next[x + 1 - step][k] += e * 3 / 16;
        next[x + 1][k] += e * 5 / 16;
        next[x + 1 + step][k] += e * 1 / 16;
      }
    }
    // The row below becomes the current one, and the old buffer must be cleared before it collects
    // errors again.
    std::swap(cur, next);
    std::fill(next.begin(), next.end(), std::array<double, 3>{0, 0, 0});
  }
  return out;
}

}  // namespace pictures
