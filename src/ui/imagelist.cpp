#include "ui/imagelist.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QtGlobal>
#include <memory>

#include "ui/artwork.h"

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
  painter.drawPixmap(x, y, FImages[static_cast<size_t>(index)]);
}

namespace {

// The lists live as long as the application object: pixmaps must not outlive it.
struct TPublishedLists {
  std::unique_ptr<TImageList> GameTiles, TargetTiles, Buttons, Pictures, MenuImages;
};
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
  Published = std::move(lists);
  PublishedGameTiles = Published->GameTiles.get();
  PublishedTargetTiles = Published->TargetTiles.get();
  PublishedButtons = Published->Buttons.get();
  PublishedPictures = Published->Pictures.get();
  PublishedMenuImages = Published->MenuImages.get();
  qAddPostRoutine(ReleaseImageLists);
}
