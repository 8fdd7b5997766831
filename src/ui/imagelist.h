#pragma once
// A list of equally sized images drawn by index, as the board, the buttons and the
// dialogs use them. The images are painted by the program at start-up; the board's
// lists are painted again whenever the board is zoomed.
#include <QPixmap>
#include <vector>

class QPainter;

class TImageList {
 public:
  TImageList(int width, int height)
      : FWidth(width), FHeight(height), FShownWidth(width), FShownHeight(height) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The size Draw gives an image: Width() x Height() unless the list has been zoomed.
  int ShownWidth() const { return FShownWidth; }
  int ShownHeight() const { return FShownHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }
  // Adds an image of Width() x Height() device-independent pixels.
  void Add(const QPixmap& image) { FImages.push_back(image); }
  // The image at index; a null pixmap out of range.
  QPixmap Pixmap(int index) const;
  // Draws image index, ShownWidth() x ShownHeight(), with its top-left corner at (x, y);
  // nothing out of range.
  void Draw(QPainter& painter, int x, int y, int index) const;
  // Takes images painted for a shown size of width x height (their device pixels match it).
  void Replace(std::vector<QPixmap> images, int width, int height);
  const std::vector<QPixmap>& Images() const { return FImages; }

 private:
  int FWidth, FHeight;
  int FShownWidth, FShownHeight;
  std::vector<QPixmap> FImages;
};

// The program-wide lists, published when the main window (or a test) starts:
// GameTiles 27 images 32x32, TargetTiles the same with the rows' border targets,
// Buttons 20 images 19x19, Pictures 10 images 32x32, MenuImages 28 images 16x16.
// Artwork painted once and never changed, so they are read-only to everyone but
// PublishImageLists; null until then.
extern const TImageList* const& GameTiles;
extern const TImageList* const& TargetTiles;
extern const TImageList* const& Buttons;
extern const TImageList* const& Pictures;
extern const TImageList* const& MenuImages;

// Paints every list and publishes them (idempotent); needs a QGuiApplication.
void PublishImageLists();

// Paints the board's lists (GameTiles, TargetTiles, Buttons) anew for a board drawn
// zoom times its designed size, each image at the shown size zoom gives it (rounded),
// so that it is as sharp as at the designed size. The lists stay the same objects.
// Sizes painted before are kept for the next time.
void ZoomBoardImages(double zoom);
// The quick form for a window being resized: the images painted for zoom when they are
// kept, else the ones shown now stretched to the new size, until ZoomBoardImages paints
// them. True when they are the painted ones.
bool StretchBoardImages(double zoom);
// The shown side of an image list's image of side `side` at zoom.
int ZoomedSide(int side, double zoom);
