// The sample picture library: the pictures the picture games ship with.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace pictures {

// A library picture is (rows + 2) x (cols + 2) squares of this side; the outer ring of
// squares is the frame around the board, the inner squares are the pieces.
constexpr int kSquare = 44;

// Picture size of grid 1 ("4x6"), 2 ("6x6") and 3 ("6x8").
QSize GridPictureSize(int grid);
QString GridName(int grid);

struct SamplePicture {
  QString name;        // as the library lists it, e.g. "Mountain lake"
  int grid;            // 1, 2 or 3
  QImage (*render)();  // the full-colour picture, GridPictureSize(grid) in size
};

// In library order: the picture at index i is saved as "pic" + (i + 1) + ".bmp".
const std::vector<SamplePicture>& SamplePictures();

// The picture as the library stores it: 256 colours, Format_Indexed8.
QImage LibraryImage(const SamplePicture& picture);

// The renderers, one per picture (each in its own source file).
QImage RenderMountainLake();
QImage RenderBalloons();
QImage RenderNightCity();
QImage RenderRoseWindow();
QImage RenderFractalSpirals();
QImage RenderTileMosaic();
QImage RenderCoralReef();
QImage RenderRingedPlanet();
QImage RenderAutumnForest();

}  // namespace pictures
