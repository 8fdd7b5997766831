// The sample picture library: the generator is run into a temporary folder the way the build
// runs it, and its bitmaps are checked as the game will use them: 8-bit bitmaps of a board
// size, cut into 44-pixel pieces that a player can tell apart, and listed correctly in the
// picture-game data file source.
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>

#include "quantize.h"
#include "store/strutils.h"

namespace {

constexpr int kSquare = 44;

int GridOfSize(QSize size) {
  for (int grid = 1; grid <= 3; ++grid)
    if (pictures::GridPictureSize(grid) == size) return grid;
  return 0;
}

bool RunGenerator(const QString& folder, QString& errors) {
  QProcess gen;
  gen.start(QStringLiteral(TORVANE_GENPICTURES), {folder});
  const bool ok =
      gen.waitForFinished(240000) && gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0;
  errors = QString::fromLocal8Bit(gen.readAllStandardError());
  return ok;
}

quint16 Le16(const QByteArray& b, int at) {
  return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}
quint32 Le32(const QByteArray& b, int at) {
  return Le16(b, at) | quint32(Le16(b, at + 2)) << 16;
}

// Mean absolute difference per channel between two squares, 0..255.
double SquareDifference(const QImage& img, QPoint a, QPoint b) {
  qint64 sum = 0;
  for (int y = 0; y < kSquare; ++y)
    for (int x = 0; x < kSquare; ++x) {
      const QRgb p = img.pixel(a.x() + x, a.y() + y), q = img.pixel(b.x() + x, b.y() + y);
      sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
    }
  return double(sum) / (3.0 * kSquare * kSquare);
}

std::map<QString, QString> ReadPlainLines(const QString& path) {
  std::map<QString, QString> keys;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    const int eq = line.indexOf('=');
    if (line.isEmpty() || line.startsWith('#') || eq < 0) continue;
    keys[line.left(eq).toUpper()] = line.mid(eq + 1);
  }
  return keys;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void bitmapsAreLibraryPictures();
  void piecesCanBeToldApart_data();
  void piecesCanBeToldApart();
  void dataFileListsTheLibrary();
  void renderingIsRepeatable();
  void quantiserKeepsFewColoursExact();
  void quantiserFollowsSmoothGradients();

 private:
  QTemporaryDir dir_;
  QStringList files_;  // pic1.bmp, pic2.bmp, ... as written
};

void PicturesTest::initTestCase() {
  QVERIFY(dir_.isValid());
  QString errors;
  QVERIFY2(RunGenerator(dir_.path(), errors), qPrintable(errors));
  files_ = QDir(dir_.path()).entryList({"*.bmp"}, QDir::Files);
  QVERIFY(!files_.isEmpty());
}

void PicturesTest::bitmapsAreLibraryPictures() {
  // Exactly pic1 .. picN, nothing else, every one an uncompressed 8-bit bitmap of a board size.
  QCOMPARE(files_.size(), int(pictures::SamplePictures().size()));
  std::map<int, int> perGrid;
  for (int n = 1; n <= files_.size(); ++n) {
    const QString name = QStringLiteral("pic%1.bmp").arg(n);
    QVERIFY2(files_.contains(name), qPrintable(name));
    QFile file(QDir(dir_.path()).filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 54);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(Le32(bytes, 2), quint32(bytes.size()));
    QCOMPARE(Le16(bytes, 28), quint16(8));  // bits per pixel
    QCOMPARE(Le32(bytes, 30), quint32(0));  // no compression

    QImageReader reader(file.fileName(), "BMP");
    const QImage img = reader.read();
    QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(img.depth(), 8);
    QCOMPARE(img.format(), QImage::Format_Indexed8);
    QVERIFY(img.colorCount() <= 256);
    const int grid = GridOfSize(img.size());
    QVERIFY2(grid != 0,
             qPrintable(QStringLiteral("%1 is %2x%3").arg(name).arg(img.width()).arg(img.height())));
    QCOMPARE(grid, pictures::SamplePictures()[n - 1].grid);
    ++perGrid[grid];
  }
  for (int grid = 1; grid <= 3; ++grid) QVERIFY2(perGrid[grid] >= 2, qPrintable(pictures::GridName(grid)));
}

void PicturesTest::piecesCanBeToldApart_data() {
  QTest::addColumn<QString>("file");
  for (const QString& f : files_) QTest::newRow(qPrintable(f)) << f;
}

void PicturesTest::piecesCanBeToldApart() {
  // Every piece must be placeable by eye: no piece is a flat patch, and no two pieces are
  // copies or near-copies of each other (as a pattern repeating every 44 pixels would make them).
  QFETCH(QString, file);
  const QImage indexed(QDir(dir_.path()).filePath(file), "BMP");
  QVERIFY(!indexed.isNull());
  const QImage img = indexed.convertToFormat(QImage::Format_RGB32);
  QList<QPoint> squares;
  for (int y = kSquare; y + 2 * kSquare <= img.height(); y += kSquare)
    for (int x = kSquare; x + 2 * kSquare <= img.width(); x += kSquare) squares.push_back({x, y});
  QVERIFY(squares.size() >= 24);

  for (const QPoint& sq : squares) {
    std::set<int> colours;
    double sum = 0, sumSq = 0;
    for (int y = 0; y < kSquare; ++y)
      for (int x = 0; x < kSquare; ++x) {
        colours.insert(indexed.pixelIndex(sq.x() + x, sq.y() + y));
        const double l = qGray(img.pixel(sq.x() + x, sq.y() + y));
        sum += l, sumSq += l * l;
      }
    const double n = kSquare * kSquare, spread = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    const QString where = QStringLiteral("piece at (%1, %2)").arg(sq.x()).arg(sq.y());
    QVERIFY2(colours.size() >= 12, qPrintable(where + QStringLiteral(": %1 colours").arg(colours.size())));
    QVERIFY2(spread >= 4, qPrintable(where + QStringLiteral(": brightness spread %1").arg(spread)));
  }
  for (int i = 0; i < squares.size(); ++i)
    for (int j = i + 1; j < squares.size(); ++j) {
      const double d = SquareDifference(img, squares[i], squares[j]);
      QVERIFY2(d >= 4, qPrintable(QStringLiteral("pieces at (%1, %2) and (%3, %4) differ by only %5")
                                      .arg(squares[i].x())
                                      .arg(squares[i].y())
                                      .arg(squares[j].x())
                                      .arg(squares[j].y())
                                      .arg(d)));
    }
}

void PicturesTest::dataFileListsTheLibrary() {
  // The library entries of the picture-game data file match the files and the generator's list.
  auto keys = ReadPlainLines(QStringLiteral(TORVANE_SOURCE_DIR "/data/pictures.txt"));
  QVERIFY(!keys.empty());
  const auto& library = pictures::SamplePictures();
  std::set<std::string> names;
  int entries = 0;
  while (keys.count(QStringLiteral("PIC%1").arg(entries + 1))) ++entries;
  QCOMPARE(entries, files_.size());
  QVERIFY(!keys.count(QStringLiteral("PIC%1").arg(entries + 2)));  // nothing hidden behind a gap
  for (int n = 1; n <= entries; ++n) {
    const QStringList fields = keys[QStringLiteral("PIC%1").arg(n)].split('~');
    QCOMPARE(fields.size(), 3);
    const QString name = fields[0], file = fields[2];
    const std::string stored = name.toStdString();
    QCOMPARE(QString::fromStdString(NormalizeTitle(stored)), name);  // the form the library stores
    QVERIFY2(names.insert(UpperCase(Trim(stored))).second, qPrintable(name + " is listed twice"));
    QCOMPARE(name, library[n - 1].name);
    QCOMPARE(file, QStringLiteral("pic%1.bmp").arg(n));
    bool ok = false;
    const int grid = fields[1].toInt(&ok);
    QVERIFY(ok);
    const QImage img(QDir(dir_.path()).filePath(file), "BMP");
    QVERIFY2(!img.isNull(), qPrintable(file));
    QCOMPARE(grid, GridOfSize(img.size()));
  }
  // The first picture is the one a new player starts with.
  const QStringList first = keys["PIC1"].split('~');
  QCOMPARE(keys["JIG"], first[2]);
  QCOMPARE(keys["JIGNAME"], first[0] + ' ' + pictures::GridName(first[1].toInt()));
  QCOMPARE(keys["LASTLEVEL"], first[1]);
}

void PicturesTest::renderingIsRepeatable() {
  // Same bytes on a second run: the pictures may be regenerated at any time.
  QTemporaryDir again;
  QVERIFY(again.isValid());
  QString errors;
  QVERIFY2(RunGenerator(again.path(), errors), qPrintable(errors));
  for (const QString& f : files_) {
    QFile a(QDir(dir_.path()).filePath(f)), b(QDir(again.path()).filePath(f));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY2(a.readAll() == b.readAll(), qPrintable(f));
  }
}

void PicturesTest::quantiserKeepsFewColoursExact() {
  // A picture that already fits a palette comes through pixel for pixel, dithering or not.
  QImage img(37, 23, QImage::Format_RGB32);
  QRandomGenerator rng(42);
  QList<QRgb> palette;
  for (int i = 0; i < 256; ++i) palette.push_back(qRgb(rng.bounded(256), rng.bounded(256), rng.bounded(256)));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, palette[(x * 7 + y * 13) % 256]);
  for (double dither : {0.0, 0.55, 1.0}) {
    const QImage out = pictures::ToIndexed8(img, dither);
    QCOMPARE(out.format(), QImage::Format_Indexed8);
    QCOMPARE(out.colorCount(), 256);
    QCOMPARE(out.convertToFormat(QImage::Format_RGB32), img);
  }
}

void PicturesTest::quantiserFollowsSmoothGradients() {
  // Far more colours than a palette holds, spread over a sky-like sweep: each pixel stays near
  // its colour, and each 4 x 4 patch, what the eye sees, stays nearer still on average.
  QImage img(128, 96, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 2, 40 + y * 2, 255 - x - y / 2));
  const QImage out = pictures::ToIndexed8(img, 0.55).convertToFormat(QImage::Format_RGB32);
  double worst = 0, total = 0, patches = 0;
  for (int py = 0; py < img.height(); py += 4)
    for (int px = 0; px < img.width(); px += 4) {
      int diff[3] = {0, 0, 0};
      for (int y = py; y < py + 4; ++y)
        for (int x = px; x < px + 4; ++x) {
          const QRgb a = img.pixel(x, y), b = out.pixel(x, y);
          const int d[3] = {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)};
          worst = std::max(worst, (qAbs(d[0]) + qAbs(d[1]) + qAbs(d[2])) / 3.0);
          for (int k = 0; k < 3; ++k) diff[k] += d[k];
        }
      patches += (qAbs(diff[0]) + qAbs(diff[1]) + qAbs(diff[2])) / 48.0;
      ++total;
    }
  const double patchError = patches / total;
  QVERIFY2(worst < 16, qPrintable(QString::number(worst)));
  QVERIFY2(patchError < 2, qPrintable(QString::number(patchError)));
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
