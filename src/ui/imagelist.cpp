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

const TImageList* const& GameTiles = PublishedGameTiles;
const TImageList* const& TargetTiles = PublishedTargetTiles;
const TImageList* const& Buttons = PublishedButtons;
const TImageList* const& Pictures = PublishedPictures;
const TImageList* const& MenuImages = PublishedMenuImages;

QPixmap TImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return {};
  return FImages[static_cast<size_t>(index)];
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const QPixmap& image = FImages[static_cast<size_t>(index)];
  if (FShownWidth == FWidth && FShownHeight == FHeight)
    painter.drawPixmap(x, y, image);
  else
    painter.drawPixmap(QRect(x, y, FShownWidth, FShownHeight), image);
}

void TImageList::Replace(std::vector<QPixmap> images, int width, int height) {
  FImages = std::move(images);
  FShownWidth = width;
  FShownHeight = height;
}

int ZoomedSide(int side, double zoom) {
  return static_cast<int>(std::lround(side * zoom));
}

namespace {

// The lists live as long as the application object: pixmaps must not outlive it.
struct TPublishedLists {
  std::unique_ptr<TImageList> GameTiles, TargetTiles, Buttons, Pictures, MenuImages;
  // The board's lists by zoom in hundredths, painted once each.
  struct TBoardImages {
    std::vector<QPixmap> GameTiles, TargetTiles, Buttons;
  };
  std::map<long, TBoardImages> Zoomed;
  std::deque<long> ZoomOrder;  // oldest first, the designed size never in it
};

// Zooms kept painted besides the designed size: enough to go back and forth.
constexpr std::size_t KeptZooms = 4;
std::unique_ptr<TPublishedLists> Published;

void ReleaseImageLists() {
  PublishedGameTiles = PublishedTargetTiles = PublishedButtons = PublishedPictures = PublishedMenuImages =
      nullptr;
  Published.reset();
}

std::unique_ptr<TImageList> PaintList(int side, void (*paint)(TImageList&)) {
  auto list = std::make_unique<TImageList>(side, side);
  paint(*list);
  return list;
}

// The images of a list of side `side` painted to be shown at `shown` pixels.
std::vector<QPixmap> PaintScaled(int side, int shown, void (*paint)(TImageList&)) {
  const art::TRatioScale scale(static_cast<qreal>(shown) / side);
  TImageList list(side, side);
  paint(list);
  return list.Images();
}

}  // namespace

void PublishImageLists() {
  if (Published) return;
  if (!qGuiApp) {
    qWarning("PublishImageLists: the image lists need a running QGuiApplication");
    return;
  }
  auto lists = std::make_unique<TPublishedLists>();
  lists->GameTiles = PaintList(32, PaintGameTiles);
  lists->TargetTiles = PaintList(32, PaintTargetTiles);
  lists->Buttons = PaintList(19, PaintButtons);
  lists->Pictures = PaintList(32, PaintPictures);
  lists->MenuImages = PaintList(16, PaintMenuImages);
  lists->Zoomed[100] = {lists->GameTiles->Images(), lists->TargetTiles->Images(), lists->Buttons->Images()};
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
  const long key = std::lround(zoom * 100);
  const int tile = ZoomedSide(32, zoom), button = ZoomedSide(19, zoom);
  auto found = Published->Zoomed.find(key);
  if (found == Published->Zoomed.end()) {
    TPublishedLists::TBoardImages images;
    images.GameTiles = PaintScaled(32, tile, PaintGameTiles);
    images.TargetTiles = PaintScaled(32, tile, PaintTargetTiles);
    images.Buttons = PaintScaled(19, button, PaintButtons);
    if (Published->ZoomOrder.size() >= KeptZooms) {
      Published->Zoomed.erase(Published->ZoomOrder.front());
      Published->ZoomOrder.pop_front();
    }
    Published->ZoomOrder.push_back(key);
    found = Published->Zoomed.emplace(key, std::move(images)).first;
  }
  Published->GameTiles->Replace(found->second.GameTiles, tile, tile);
  Published->TargetTiles->Replace(found->second.TargetTiles, tile, tile);
  Published->Buttons->Replace(found->second.Buttons, button, button);
}

bool StretchBoardImages(double zoom) {
  if (!Published) return true;
  if (Published->Zoomed.count(std::lround(zoom * 100))) {
    ZoomBoardImages(zoom);
    return true;
  }
  const int tile = ZoomedSide(32, zoom), button = ZoomedSide(19, zoom);
  Published->GameTiles->Replace(Published->GameTiles->Images(), tile, tile);
  Published->TargetTiles->Replace(Published->TargetTiles->Images(), tile, tile);
  Published->Buttons->Replace(Published->Buttons->Images(), button, button);
  return false;
}
