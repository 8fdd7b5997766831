// torvane-genpictures: renders the sample picture library into a game folder as
// pic1.bmp, pic2.bmp, ... (256-colour Windows bitmaps in the three board sizes).
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "pictures.h"

namespace {

const char kUsage[] =
    "usage: torvane-genpictures [--count N] [--preview] FOLDER\n"
    "  writes the sample pictures as FOLDER/pic1.bmp ... picN.bmp\n"
    "  --count N   fail unless the library holds exactly N pictures\n"
    "  --preview   also write picK.png and picK-grid.png (twice the size, squares outlined)\n";

bool SaveImage(const QImage& img, const QString& path, const char* format) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !img.save(&file, format) || !file.commit()) {
    std::fprintf(stderr, "torvane-genpictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Reads the written file back the way the game will, so a bad bitmap fails the build.
bool CheckBitmap(const QString& path, QSize want) {
  QImageReader reader(path, "BMP");
  const QImage back = reader.read();
  if (back.isNull() || back.depth() != 8 || back.size() != want) {
    std::fprintf(stderr, "torvane-genpictures: %s did not read back as an 8-bit %dx%d bitmap\n",
                 qPrintable(path), want.width(), want.height());
    return false;
  }
  return true;
}

QImage GridPreview(const QImage& picture) {
  QImage big = picture.convertToFormat(QImage::Format_RGB32).scaled(picture.size() * 2);
  QPainter p(&big);
  p.setPen(QColor(255, 255, 255, 150));
  const int step = 2 * pictures::kSquare;
  for (int x = 0; x <= big.width(); x += step) p.drawLine(x, 0, x, big.height());
  for (int y = 0; y <= big.height(); y += step) p.drawLine(0, y, big.width(), y);
  return big;
}

}  // namespace

int main(int argc, char** argv) {
  // The pictures are painted on QImages only: no text, no display, no GUI application.
  QCoreApplication app(argc, argv);

  QStringList args = app.arguments().mid(1);
  bool preview = false;
  int expected = -1;
  QString folder;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (a == "--preview") {
      preview = true;
    } else if (a == "--count" && !args.isEmpty()) {
      bool ok = false;
      expected = args.takeFirst().toInt(&ok);
      if (!ok) return std::fputs(kUsage, stderr), 2;
    } else if (folder.isEmpty() && !a.startsWith("--")) {
      folder = a;
    } else {
      return std::fputs(kUsage, stderr), 2;
    }
  }
  if (folder.isEmpty()) return std::fputs(kUsage, stderr), 2;

  const auto& library = pictures::SamplePictures();
  if (expected >= 0 && size_t(expected) != library.size()) {
    std::fprintf(stderr, "torvane-genpictures: the library holds %zu pictures, the build expects %d\n",
                 library.size(), expected);
    return 1;
  }
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "torvane-genpictures: cannot create %s\n", qPrintable(folder));
    return 1;
  }
  // The pictures are independent of each other, so they are rendered side by side; each one
  // comes out the same whichever thread draws it.
  std::vector<QImage> images(library.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < library.size();) images[i] = pictures::LibraryImage(library[i]);
  };
  std::vector<std::thread> workers;
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  for (size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  for (std::thread& w : workers) w.join();

  const QDir dir(folder);
  for (size_t i = 0; i < library.size(); ++i) {
    const pictures::SamplePicture& pic = library[i];
    const QImage& img = images[i];
    const QString base = QStringLiteral("pic%1").arg(i + 1);
    const QString path = dir.filePath(base + ".bmp");
    if (!SaveImage(img, path, "BMP") || !CheckBitmap(path, pictures::GridPictureSize(pic.grid))) return 1;
    if (preview &&
        (!SaveImage(img.convertToFormat(QImage::Format_RGB32), dir.filePath(base + ".png"), "PNG") ||
         !SaveImage(GridPreview(img), dir.filePath(base + "-grid.png"), "PNG")))
      return 1;
  }
  return 0;
}
