#pragma once
// A list of equally sized images drawn by index, as the board, the buttons and the
// dialogs use them. The images are painted by the program at start-up.
#include <QPixmap>
#include <vector>

class QPainter;

class TImageList {
 public:
  TImageList(int width, int height) : FWidth(width), FHeight(height) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }
  // Adds an image of Width() x Height() device-independent pixels.
  void Add(const QPixmap& image) { FImages.push_back(image); }
  // The image at index; a null pixmap out of range.
  QPixmap Pixmap(int index) const;
  // Draws image index with its top-left corner at (x, y); nothing out of range.
  void Draw(QPainter& painter, int x, int y, int index) const;

 private:
  int FWidth, FHeight;
  std::vector<QPixmap> FImages;
};

// The program-wide lists, published when the main window (or a test) starts:
// GameTiles 27 images 32x32, TargetTiles the same with the rows' border targets,
// Buttons 20 images 19x19, Pictures 10 images 32x32, MenuImages 25 images 16x16.
// Artwork painted once and never changed, so they are read-only to everyone but
// PublishImageLists; null until then.
extern const TImageList* const& GameTiles;
extern const TImageList* const& TargetTiles;
extern const TImageList* const& Buttons;
extern const TImageList* const& Pictures;
extern const TImageList* const& MenuImages;

// Paints every list and publishes them (idempotent); needs a QGuiApplication.
void PublishImageLists();
