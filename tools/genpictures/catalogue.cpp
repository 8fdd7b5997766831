#include "art.h"
#include "pictures.h"
#include "quantize.h"

namespace pictures {

QSize GridPictureSize(int grid) {
  switch (grid) {
    case 1:
      return {352, 264};
    case 2:
      return {352, 352};
    case 3:
      return {440, 352};
  }
  return {};
}

QString GridName(int grid) {
  switch (grid) {
    case 1:
      return QStringLiteral("4x6");
    case 2:
      return QStringLiteral("6x6");
    case 3:
      return QStringLiteral("6x8");
  }
  return {};
}

const std::vector<SamplePicture>& SamplePictures() {
  // The first one is the picture a new player of the picture games starts with.
  static const std::vector<SamplePicture> list = {
      {QStringLiteral("Mountain lake"), 1, RenderMountainLake},
      {QStringLiteral("Hot-air balloons"), 1, RenderBalloons},
      {QStringLiteral("City at night"), 1, RenderNightCity},
      {QStringLiteral("Rose window"), 2, RenderRoseWindow},
      {QStringLiteral("Fractal spirals"), 2, RenderFractalSpirals},
      {QStringLiteral("Tile mosaic"), 2, RenderTileMosaic},
      {QStringLiteral("Coral reef"), 3, RenderCoralReef},
      {QStringLiteral("Ringed planet"), 3, RenderRingedPlanet},
      {QStringLiteral("Autumn forest"), 3, RenderAutumnForest},
  };
  return list;
}

// A light error diffusion keeps the gradients smooth without banding; more would only add
// grain to pictures that are already full of texture.
QImage LibraryImage(const SamplePicture& picture) {
  QImage img = ToIndexed8(picture.render(), 0.55);
  // 72 dpi, written into the file: left to Qt it would follow the screen, if there is one.
  img.setDotsPerMeterX(2835);
  img.setDotsPerMeterY(2835);
  return img;
}

void AddGrain(QImage& img, double amount, uint32_t seed) {
  ForEachPixel(img, [&](int x, int y, Rgb& c) {
    const double n = (Hash01(x, y, seed) - 0.5) * amount;
    c = c + Rgb(n, n, n);
  });
}

}  // namespace pictures
