#pragma once
// A list of equally sized images drawn by index, as the board, the buttons and the
// dialogs use them. The program's own lists paint each image the first time it is
// shown, so that a start paints the one colour set it shows and not the rest; the
// board's lists are painted again whenever the board is zoomed.
#include <QPixmap>
#include <memory>
#include <vector>

class QPainter;

class TImageList {
 public:
  // Paints image index at the designed size (at the device pixel ratio art::Ratio gives).
  using TPainter = QPixmap (*)(int index);
  // The images of one shown size: painted at Scale times the designed device pixels, each
  // when first asked for; a null pixmap is one not painted yet.
  struct TImages {
    double Scale = 1.0;
    std::vector<QPixmap> Images;
  };

  // An empty list, filled by Add.
  TImageList(int width, int height) : TImageList(width, height, 0, nullptr) {}
  // A list of count images that paint paints when they are first asked for.
  TImageList(int width, int height, int count, TPainter paint);
  // A copy has images of its own: adding to it leaves the original as it is.
  TImageList(const TImageList& other);
  TImageList& operator=(const TImageList& other);
  TImageList(TImageList&&) = default;
  TImageList& operator=(TImageList&&) = default;
  ~TImageList() = default;
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The size Draw gives an image: Width() x Height() unless the list has been zoomed.
  int ShownWidth() const { return FShownWidth; }
  int ShownHeight() const { return FShownHeight; }
  int Count() const { return static_cast<int>(FImages->Images.size()); }
  // Adds an image of Width() x Height() device-independent pixels.
  void Add(const QPixmap& image) { FImages->Images.push_back(image); }
  // The image at index, painted now if it was not yet; a null pixmap out of range.
  QPixmap Pixmap(int index) const;
  // Draws image index, ShownWidth() x ShownHeight(), with its top-left corner at (x, y);
  // nothing out of range.
  void Draw(QPainter& painter, int x, int y, int index) const;
  // Whether image index of the shown size has been painted.
  bool Painted(int index) const;
  // A new, unpainted set of this list's images for a shown size scale times the designed one.
  std::shared_ptr<TImages> Unpainted(double scale) const;
  // Shows images (painted for the shown size width x height or, stretched, for another).
  void Show(std::shared_ptr<TImages> images, int width, int height);
  const std::shared_ptr<TImages>& Shown() const { return FImages; }

 private:
  const QPixmap& Image(int index) const;

  int FWidth, FHeight;
  int FShownWidth, FShownHeight;
  TPainter FPaint;
  std::shared_ptr<TImages> FImages;
};

// Appends the count images paint paints to list.
void AddPainted(TImageList& list, int count, TImageList::TPainter paint);

// The program-wide lists, published when the main window (or a test) starts:
// GameTiles 27 images 32x32, TargetTiles the same with the rows' border targets,
// Buttons 20 images 19x19, Pictures 10 images 32x32, MenuImages 30 images 16x16.
// Artwork painted once, when first shown, and never changed, so they are read-only to
// everyone but PublishImageLists; null until then.
extern const TImageList* const& GameTiles;
extern const TImageList* const& TargetTiles;
extern const TImageList* const& Buttons;
extern const TImageList* const& Pictures;
extern const TImageList* const& MenuImages;

// Publishes the lists (idempotent), which paint their images as they are asked for;
// needs a QGuiApplication.
void PublishImageLists();

// Shows the board's lists (GameTiles, TargetTiles, Buttons) for a board drawn zoom times
// its designed size, each image painted (when first shown) at the shown size zoom gives
// it (rounded), so that it is as sharp as at the designed size. The lists stay the same
// objects. Images painted for a size before are kept for the next time.
void ZoomBoardImages(double zoom);
// The shown side of an image list's image of side `side` at zoom.
int ZoomedSide(int side, double zoom);
