/*
 * Keeps lists of equally sized pixmaps that are painted on demand, and publishes five of them to
 * the whole program. A list holds its pixmaps in a shared set, and Image fills an empty slot
 * through the paint function when Pixmap or Draw first needs it. Zooming the board swaps the set
 * inside a list, so pointers to the list stay valid. PublishImageLists has to come first: before
 * it the global pointers are null and ZoomBoardImages does nothing. When the application object
 * goes, a post routine clears the pointers and frees the lists.
 */
#include "ui/imagelist.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QtGlobal>
#include <cmath>
#include <deque>
#include <map>
#include <memory>

#include "ui/artwork.h"
#include "ui/artwork_kit.h"

namespace {
const TImageList* PublishedGameTiles = nullptr;
const TImageList* PublishedTargetTiles = nullptr;
const TImageList* PublishedButtons = nullptr;
const TImageList* PublishedPictures = nullptr;
const TImageList* PublishedMenuImages = nullptr;
}  // namespace

// References to the pointers above: readers see them change on publishing and release, but cannot
// assign through these names.
const TImageList* const& GameTiles = PublishedGameTiles;
const TImageList* const& TargetTiles = PublishedTargetTiles;
const TImageList* const& Buttons = PublishedButtons;
const TImageList* const& Pictures = PublishedPictures;
const TImageList* const& MenuImages = PublishedMenuImages;

TImageList::TImageList(int width, int height, int count, TPainter paint)
    : FWidth(width),
      FHeight(height),
      FShownWidth(width),
      FShownHeight(height),
      FPaint(paint),
      FImages(std::make_shared<TImages>()) {
  FImages->Images.resize(static_cast<size_t>(count));
}

// The set itself is copied, not just the pointer to it, so painting, adding or zooming in one list
// does not show in the other.
TImageList::TImageList(const TImageList& other)
    : FWidth(other.FWidth),
      FHeight(other.FHeight),
      FShownWidth(other.FShownWidth),
      FShownHeight(other.FShownHeight),
      FPaint(other.FPaint),
      FImages(std::make_shared<TImages>(*other.FImages)) {}

TImageList& TImageList::operator=(const TImageList& other) {
  // The temporary selects the move assignment, so this does not call itself.
  if (this != &other) *this = TImageList(other);
  return *this;
}

// Const for callers, yet it may fill the slot, which lies behind the shared pointer. The index
// must be in range already, and the reference holds only until the set is resized or replaced.
const QPixmap& TImageList::Image(int index) const {
  QPixmap& image = FImages->Images[static_cast<size_t>(index)];
  if (image.isNull() && FPaint) {
    // Must live until the paint function returns, so that the image is painted at this set's
    // scale.
    const art::TRatioScale scale(FImages->Scale);
    image = FPaint(index);
  }
  return image;
}

QPixmap TImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return {};
  return Image(index);
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const QPixmap& image = Image(index);
  // A zoomed image goes into a rectangle of the shown size: a 32 pixel tile at zoom 1.5 is drawn
  // 48 x 48.
  if (FShownWidth == FWidth && FShownHeight == FHeight)
    painter.drawPixmap(x, y, image);
  else
    painter.drawPixmap(QRect(x, y, FShownWidth, FShownHeight), image);
}

bool TImageList::Painted(int index) const {
  return index >= 0 && index < Count() && !FImages->Images[static_cast<size_t>(index)].isNull();
}

// Only the number of images is taken over, and the list goes on showing its present set until Show
// is called.
std::shared_ptr<TImageList::TImages> TImageList::Unpainted(double scale) const {
  auto images = std::make_shared<TImages>();
  images->Scale = scale;
  images->Images.resize(FImages->Images.size());
  return images;
}

// Count follows the new set, so it should hold as many images as the old one. The old set lives on
// if the zoom cache still shares it.
void TImageList::Show(std::shared_ptr<TImages> images, int width, int height) {
  FImages = std::move(images);
  FShownWidth = width;
  FShownHeight = height;
}

void AddPainted(TImageList& list, int count, TImageList::TPainter paint) {
  // Paints at once, unlike a list that was given a paint function.
  for (int i = 0; i < count; ++i) list.Add(paint(i));
}

int ZoomedSide(int side, double zoom) {
  // Halves round away from zero: side 19 at zoom 1.5 is 28.5 and gives 29.
  return static_cast<int>(std::lround(side * zoom));
}

namespace {

// The lists live as long as the application object: pixmaps must not outlive it.
struct TPublishedLists {
  std::unique_ptr<TImageList> GameTiles, TargetTiles, Buttons, Pictures, MenuImages;
  // The board's lists by zoom in hundredths, each image painted once.
  struct TBoardImages {
    std::shared_ptr<TImageList::TImages> GameTiles, TargetTiles, Buttons;
  };
  // Shares its sets with the lists, so whatever a list paints while showing one is still there
  // when that zoom returns.
  std::map<long, TBoardImages> Zoomed;
  std::deque<long> ZoomOrder;  // oldest first, the designed size never in it
};

// Zooms kept painted besides the designed size: enough to go back and forth.
constexpr std::size_t KeptZooms = 4;
std::unique_ptr<TPublishedLists> Published;

// The global pointers go first, so that none is left pointing at a freed list. With Published null
// again, a later application object can publish anew.
void ReleaseImageLists() {
  PublishedGameTiles = PublishedTargetTiles = PublishedButtons = PublishedPictures = PublishedMenuImages =
      nullptr;
  Published.reset();
}

std::unique_ptr<TImageList> LazyList(int side, int count, TImageList::TPainter paint) {
  return std::make_unique<TImageList>(side, side, count, paint);
}

// The board's images for a shown size of zoom times the designed one, none painted yet.
TPublishedLists::TBoardImages UnpaintedBoardImages(const TPublishedLists& lists, double zoom) {
  // Taken from the rounded side, not from zoom itself: at 1.1 a 32 pixel tile is shown at 35, so
  // its scale is 35/32.
  const auto scale = [zoom](int side) { return static_cast<double>(ZoomedSide(side, zoom)) / side; };
  return {lists.GameTiles->Unpainted(scale(32)), lists.TargetTiles->Unpainted(scale(32)),
          lists.Buttons->Unpainted(scale(19))};
}

}  // namespace

void PublishImageLists() {
  if (Published) return;
  if (!qGuiApp) {
    qWarning("PublishImageLists: the image lists need a running QGuiApplication");
    return;
  }
  auto lists = std::make_unique<TPublishedLists>();
  lists->GameTiles = LazyList(32, GameTileCount, PaintGameTile);
  lists->TargetTiles = LazyList(32, GameTileCount, PaintTargetTile);
  lists->Buttons = LazyList(19, ButtonCount, PaintButton);
  lists->Pictures = LazyList(32, PictureCount, PaintPicture);
  lists->MenuImages = LazyList(16, MenuImageCount, PaintMenuImage);
  // The sets the lists start with double as the cache entry for zoom 1.
  lists->Zoomed[100] = {lists->GameTiles->Shown(), lists->TargetTiles->Shown(), lists->Buttons->Shown()};
  Published = std::move(lists);
  PublishedGameTiles = Published->GameTiles.get();
  PublishedTargetTiles = Published->TargetTiles.get();
  PublishedButtons = Published->Buttons.get();
  PublishedPictures = Published->Pictures.get();
  PublishedMenuImages = Published->MenuImages.get();
  qAddPostRoutine(ReleaseImageLists);
}

void ZoomBoardImages(double zoom) {
  if (!Published) return;
  // Close zooms share one entry: 1.2655 and 1.267 both give 127, though their tiles are 40 and 41
  // pixels wide. The second then shows the first one's images slightly stretched.
  const long key = std::lround(zoom * 100);
  const int tile = ZoomedSide(32, zoom), button = ZoomedSide(19, zoom);
  auto found = Published->Zoomed.find(key);
  if (found == Published->Zoomed.end()) {
    // Room is made before adding, so at most four zooms are kept. Returning to a zoom does not
    // renew its place: the one added first goes first.
    if (Published->ZoomOrder.size() >= KeptZooms) {
      Published->Zoomed.erase(Published->ZoomOrder.front());
      Published->ZoomOrder.pop_front();
    }
    Published->ZoomOrder.push_back(key);
    found = Published->Zoomed.emplace(key, UnpaintedBoardImages(*Published, zoom)).first;
  }
  Published->GameTiles->Show(found->second.GameTiles, tile, tile);
  Published->TargetTiles->Show(found->second.TargetTiles, tile, tile);
  Published->Buttons->Show(found->second.Buttons, button, button);
}
