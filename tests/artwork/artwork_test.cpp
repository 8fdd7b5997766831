// The painted artwork: list sizes, tiles a player (also a colour-blind one) can tell
// apart, rotor looks that show the turn, and the icon files genicons writes.
#include "ui/artwork.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cmath>
#include <functional>

#include "ui/artwork_kit.h"
#include "ui/imagelist.h"

namespace {

using TPaint = void (*)(TImageList&);

TImageList Painted(int side, TPaint paint) {
  TImageList list(side, side);
  paint(list);
  return list;
}

// The image at one pixel per device-independent pixel, whatever ratio it was painted at.
QImage Logical(const QPixmap& pixmap) {
  const QSize size = pixmap.deviceIndependentSize().toSize();
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  // Every artwork image is square.
  if (image.size() != size) image = image.scaledToWidth(size.width(), Qt::SmoothTransformation);
  return image;
}

int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 128;
  return count;
}

// Mean of the pixels, as 0..255 red, green, blue.
std::array<double, 3> MeanColour(const QImage& image) {
  std::array<double, 3> sum{0, 0, 0};
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) < 128) continue;
      sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
      ++n;
    }
  for (double& v : sum) v /= std::max(1, n);
  return sum;
}

// The row mark of a tile: the pixels of its middle that stand out from the tile's body in
// the direction of the mark (lighter or darker, whichever covers more), by at least a third
// of the strongest contrast. Brightness is compared as a ratio to the body at the tile's
// left and right edges on the same line, so that shading and gloss, which run from top to
// bottom, drop out; thin shadows and highlights point the other way and drop out too.
std::vector<bool> Mark(const QImage& image) {
  auto brightness = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p) + 10;
  };
  std::vector<double> contrast;
  for (int y = 4; y < 28; ++y) {
    double body = 0;
    for (int x : {3, 4, 5, 6, 25, 26, 27, 28}) body += brightness(x, y) / 8;
    for (int x = 4; x < 28; ++x) contrast.push_back(std::log(brightness(x, y) / body));
  }
  double lighter = 0, darker = 0;
  for (double c : contrast) (c > 0 ? lighter : darker) += std::abs(c);
  const double sign = lighter > darker ? 1 : -1;
  double strongest = 0;
  for (double c : contrast) strongest = std::max(strongest, c * sign);
  std::vector<bool> mark;
  for (double c : contrast) mark.push_back(c * sign > strongest / 3);
  return mark;
}

// 0 for marks of the same shape, 1 for marks that do not overlap at all.
double MarkDistance(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
  return 1.0 - double(both) / std::max(1, either);
}

double ColourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Share of pixels that differ clearly between two images of the same size.
double Difference(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
      differing += d > 60;
    }
  return double(differing) / (a.width() * a.height());
}

}  // namespace

class TArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void listsHaveTheirCountsAndSizes_data();
  void listsHaveTheirCountsAndSizes();
  void rowFacesDifferInColourAndMark();
  void buttonLooksDiffer();
  void publishedListsPaintTheSameImagesWhenFirstShown_data();
  void publishedListsPaintTheSameImagesWhenFirstShown();
  void iconsCoverTheirSizes();
  void genIconsWritesTheIconFiles();
};

void TArtworkTest::listsHaveTheirCountsAndSizes_data() {
  QTest::addColumn<void*>("paint");
  QTest::addColumn<int>("side");
  QTest::addColumn<int>("count");
  // The builder's buttons ignore the right mouse button, so their two pressed looks may agree.
  QTest::addColumn<bool>("distinct");
  QTest::newRow("game tiles") << reinterpret_cast<void*>(&PaintGameTiles) << 32 << 27 << true;
  QTest::newRow("buttons") << reinterpret_cast<void*>(&PaintButtons) << 19 << 20 << false;
  QTest::newRow("pictures") << reinterpret_cast<void*>(&PaintPictures) << 32 << 10 << true;
  QTest::newRow("menu images") << reinterpret_cast<void*>(&PaintMenuImages) << 16 << 30 << true;
  QTest::newRow("builder menu") << reinterpret_cast<void*>(&PaintBuilderMenuImages) << 16 << 3 << true;
}

void TArtworkTest::listsHaveTheirCountsAndSizes() {
  QFETCH(void*, paint);
  QFETCH(int, side);
  QFETCH(int, count);
  QFETCH(bool, distinct);
  const TImageList list = Painted(side, reinterpret_cast<TPaint>(paint));
  QCOMPARE(list.Count(), count);
  const qreal ratio = qGuiApp->devicePixelRatio();
  for (int i = 0; i < count; ++i) {
    const QPixmap pixmap = list.Pixmap(i);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(side, side));
    // Painted at the screen's ratio, so nothing is scaled up on a dense screen.
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.width(), qCeil(side * ratio));
    // Something is drawn, and no image is a copy of the one before it.
    const QImage image = Logical(pixmap);
    QVERIFY2(OpaquePixels(image) > side * side / 8, qPrintable(QString("image %1 is almost empty").arg(i)));
    if (distinct && i > 0)
      QVERIFY2(Difference(image, Logical(list.Pixmap(i - 1))) > 0.02, qPrintable(QString("image %1").arg(i)));
  }
}

void TArtworkTest::rowFacesDifferInColourAndMark() {
  const TImageList tiles = Painted(32, PaintGameTiles);
  std::array<double, 3> colours[3][6];
  std::vector<bool> marks[3][6];
  for (int set = 0; set < 3; ++set)
    for (int row = 0; row < 6; ++row) {
      const QImage face = Logical(tiles.Pixmap(set * 8 + row));
      colours[set][row] = MeanColour(face);
      marks[set][row] = Mark(face);
    }
  for (int set = 0; set < 3; ++set)
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b) {
        const QString pair = QString("set %1, rows %2 and %3: colours %4 apart, marks %5 apart")
                                 .arg(set)
                                 .arg(a + 1)
                                 .arg(b + 1)
                                 .arg(ColourDistance(colours[set][a], colours[set][b]), 0, 'f', 1)
                                 .arg(MarkDistance(marks[set][a], marks[set][b]), 0, 'f', 2);
        QVERIFY2(ColourDistance(colours[set][a], colours[set][b]) > 40, qPrintable(pair));
        QVERIFY2(MarkDistance(marks[set][a], marks[set][b]) > 0.12, qPrintable(pair));
      }
  // A row keeps its mark in every set: a player who knows the marks of one set finds each
  // tile's row in another by its mark alone.
  for (int set = 0; set < 3; ++set)
    for (int other = 0; other < 3; ++other) {
      if (other == set) continue;
      for (int row = 0; row < 6; ++row) {
        int nearest = 0;
        for (int k = 1; k < 6; ++k)
          if (MarkDistance(marks[set][row], marks[other][k]) <
              MarkDistance(marks[set][row], marks[other][nearest]))
            nearest = k;
        QVERIFY2(nearest == row, qPrintable(QString("row %1 of set %2 looks like row %3 of set %4")
                                                .arg(row + 1)
                                                .arg(set)
                                                .arg(nearest + 1)
                                                .arg(other)));
      }
    }
}

void TArtworkTest::buttonLooksDiffer() {
  const TImageList buttons = Painted(19, PaintButtons);
  for (int kind = 0; kind < 5; ++kind) {
    const int base = kind * 4;
    const QImage normal = Logical(buttons.Pixmap(base)), hover = Logical(buttons.Pixmap(base + 1)),
                 left = Logical(buttons.Pixmap(base + 2)), right = Logical(buttons.Pixmap(base + 3));
    const QString which = QString("kind %1").arg(kind);
    QVERIFY2(Difference(normal, hover) > 0.05, qPrintable(which));
    QVERIFY2(Difference(normal, left) > 0.05, qPrintable(which));
    // Where a press turns the ring, the two buttons show opposite turns: different
    // pictures, each the mirror image of the other.
    if (kind == 0 || kind == 4) {
      QVERIFY2(Difference(left, right) > 0.08, qPrintable(which));
      QVERIFY2(Difference(left.mirrored(true, false), right) < 0.02, qPrintable(which));
    }
  }
}

void TArtworkTest::publishedListsPaintTheSameImagesWhenFirstShown_data() {
  QTest::addColumn<int>("which");  // index into the published lists below
  QTest::addColumn<void*>("paint");
  QTest::addColumn<int>("side");
  QTest::addColumn<int>("zoom");
  QTest::newRow("game tiles") << 0 << reinterpret_cast<void*>(&PaintGameTiles) << 32 << 100;
  QTest::newRow("game tiles zoomed") << 0 << reinterpret_cast<void*>(&PaintGameTiles) << 32 << 137;
  QTest::newRow("target tiles") << 1 << reinterpret_cast<void*>(&PaintTargetTiles) << 32 << 100;
  QTest::newRow("target tiles zoomed") << 1 << reinterpret_cast<void*>(&PaintTargetTiles) << 32 << 250;
  QTest::newRow("buttons") << 2 << reinterpret_cast<void*>(&PaintButtons) << 19 << 100;
  QTest::newRow("buttons zoomed") << 2 << reinterpret_cast<void*>(&PaintButtons) << 19 << 175;
  QTest::newRow("pictures") << 3 << reinterpret_cast<void*>(&PaintPictures) << 32 << 100;
  QTest::newRow("menu images") << 4 << reinterpret_cast<void*>(&PaintMenuImages) << 16 << 100;
}

// The published lists paint an image the first time it is asked for, and then exactly
// the pixels the whole list painted at once has, also for a zoomed board.
void TArtworkTest::publishedListsPaintTheSameImagesWhenFirstShown() {
  QFETCH(int, which);
  QFETCH(void*, paint);
  QFETCH(int, side);
  QFETCH(int, zoom);
  PublishImageLists();
  const TImageList* const lists[] = {GameTiles, TargetTiles, Buttons, Pictures, MenuImages};
  const TImageList& list = *lists[which];
  ZoomBoardImages(zoom / 100.0);
  TImageList eager(side, side);
  {
    const art::TRatioScale scale(static_cast<qreal>(ZoomedSide(side, zoom / 100.0)) / side);
    reinterpret_cast<TPaint>(paint)(eager);
  }
  QCOMPARE(list.Count(), eager.Count());
  for (int i = 0; i < list.Count(); ++i) {
    QVERIFY2(!list.Painted(i), qPrintable(QString("image %1 was painted before it was asked for").arg(i)));
    const QPixmap lazy = list.Pixmap(i);
    QVERIFY(list.Painted(i));
    QCOMPARE(lazy.devicePixelRatio(), eager.Pixmap(i).devicePixelRatio());
    QVERIFY2(lazy.toImage() == eager.Pixmap(i).toImage(), qPrintable(QString("image %1").arg(i)));
  }
  ZoomBoardImages(1.0);
}

void TArtworkTest::iconsCoverTheirSizes() {
  for (const QIcon& icon : {ApplicationIcon(), HelpBookIcon()}) {
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
      QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString("size %1").arg(side)));
      QVERIFY(OpaquePixels(icon.pixmap(QSize(side, side), 1.0).toImage()) > side * side / 3);
    }
  }
  QVERIFY(Difference(ApplicationIconImage(48), HelpBookIconImage(48)) > 0.2);
  const QImage web = Logical(LinkIcon(false, 32)), mail = Logical(LinkIcon(true, 32));
  QCOMPARE(web.size(), QSize(32, 32));
  QVERIFY(OpaquePixels(web) > 300 && OpaquePixels(mail) > 200);
  QVERIFY(Difference(web, mail) > 0.2);
}

void TArtworkTest::genIconsWritesTheIconFiles() {
  const QString tool = qEnvironmentVariable("GENICONS");
  if (tool.isEmpty()) QSKIP("GENICONS names no genicons program");
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString folder = dir.filePath("game"), icons = dir.filePath("icons");
  QCOMPARE(QProcess::execute(tool, {folder, icons}), 0);
  for (const QString& name : {QString("torvane.ico"), QString("book.ico")}) {
    QImageReader reader(folder + "/" + name);
    QCOMPARE(reader.format(), QByteArray("ico"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(name + ": " + reader.errorString()));
    QVERIFY(image.width() >= 48 && image.width() == image.height());
    QVERIFY(OpaquePixels(image.convertToFormat(QImage::Format_ARGB32)) > image.width() * image.width() / 3);
  }
  for (int side : {16, 32, 48, 64, 128, 256}) {
    const QImage png(QString("%1/torvane-%2.png").arg(icons).arg(side));
    QCOMPARE(png.size(), QSize(side, side));
    QVERIFY(png.hasAlphaChannel());
    QVERIFY(!QFile::exists(QString("%1/torvane-%2.png").arg(folder).arg(side)));
  }
  // The scalable icon draws what the largest PNG shows.
  QSvgRenderer svg(icons + "/torvane.svg");
  QVERIFY(svg.isValid());
  QImage drawn(256, 256, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  {
    QPainter p(&drawn);
    svg.render(&p);
  }
  const QImage png = QImage(icons + "/torvane-256.png").convertToFormat(QImage::Format_ARGB32);
  QVERIFY2(Difference(drawn, png) < 0.03, qPrintable(QString::number(Difference(drawn, png))));
  // A folder it cannot create is an error, not silence.
  QVERIFY(QProcess::execute(tool, {"/proc/no-such-folder/game", icons}) != 0);
}

QTEST_MAIN(TArtworkTest)
#include "artwork_test.moc"
