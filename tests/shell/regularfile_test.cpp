// The reader every loader of game folder files goes through: regular files up to a limit,
// links to them followed, everything else refused at once.
#include "platform/regularfile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "common/hostile.h"

// Lets the enum travel through QVariant, which a test data column and QFETCH both depend on.
Q_DECLARE_METATYPE(TFileRefusal)

namespace {

// Typed qint64 to match the size column. The rows test both sides of it: 1000 bytes are read, 1001
// are refused.
constexpr qint64 Limit = 1000;

// A failed check in here returns from this helper only. The calling test is marked as failed but
// runs on.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// An icon file holding one square image of each size and colour, stored as PNG.
QByteArray IconFile(const QList<QPair<int, Qt::GlobalColor>>& images) {
  QList<QByteArray> pngs;
  for (const auto& [side, colour] : images) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    pngs << png;
  }
  // The header is two zero bytes, then the type (1 for an icon), then the image count, all
  // little-endian 16-bit values.
  QByteArray ico(6, '\0');
  qToLittleEndian<quint16>(1, ico.data() + 2);
  qToLittleEndian<quint16>(static_cast<quint16>(pngs.size()), ico.data() + 4);
  // Image data starts after the header and the whole directory of 16-byte entries. With two images
  // the first one lies at 6 + 32 = 38.
  quint32 offset = 6 + 16 * static_cast<quint32>(pngs.size());
  for (qsizetype i = 0; i < pngs.size(); ++i) {
    QByteArray entry(16, '\0');
    // Width and height take one byte each, so a side of 256 would be stored as 0, which is how the
    // format writes it.
    entry[0] = entry[1] = static_cast<char>(images[i].first);
    qToLittleEndian<quint16>(1, entry.data() + 4);
    qToLittleEndian<quint16>(32, entry.data() + 6);
    qToLittleEndian<quint32>(static_cast<quint32>(pngs[i].size()), entry.data() + 8);
    qToLittleEndian<quint32>(offset, entry.data() + 12);
    // The next image begins where this one ends, which holds as long as the images are appended in
    // the order of their entries.
    offset += static_cast<quint32>(pngs[i].size());
    ico += entry;
  }
  for (const QByteArray& png : pngs) ico += png;
  return ico;
}

}  // namespace

class RegularFileTest : public QObject {
  Q_OBJECT

 private slots:
  void readsOnlyRegularFilesWithinTheLimit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TFileRefusal>("refusal");
    QTest::addColumn<qint64>("size");  // of what is read
    QTest::newRow("regular file") << "small" << TFileRefusal::None << qint64(10);
    QTest::newRow("empty file") << "empty" << TFileRefusal::None << qint64(0);
    QTest::newRow("exactly the limit") << "limit" << TFileRefusal::None << Limit;
    // An oversized file gives no bytes at all, not its first 1000, hence the expected size of 0.
    QTest::newRow("one byte more") << "over" << TFileRefusal::TooLarge << qint64(0);
    QTest::newRow("link to a regular file") << "link" << TFileRefusal::None << qint64(10);
    QTest::newRow("FIFO") << "fifo" << TFileRefusal::NotRegular << qint64(0);
    QTest::newRow("link to /dev/zero") << "zero" << TFileRefusal::NotRegular << qint64(0);
    QTest::newRow("device") << "/dev/null" << TFileRefusal::NotRegular << qint64(0);
    QTest::newRow("folder") << "folder" << TFileRefusal::NotRegular << qint64(0);
    QTest::newRow("dangling link") << "dangling" << TFileRefusal::Missing << qint64(0);
    QTest::newRow("missing") << "absent" << TFileRefusal::Missing << qint64(0);
    // The path runs through a regular file as though it were a folder. That counts as missing,
    // like a name that does not exist.
    QTest::newRow("inside a file") << "small/inside" << TFileRefusal::Missing << qint64(0);
    QTest::newRow("no name") << "" << TFileRefusal::Missing << qint64(0);
  }
  void readsOnlyRegularFilesWithinTheLimit() {
    QFETCH(QString, name);
    QFETCH(TFileRefusal, refusal);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    Write(dir.filePath("small"), "0123456789");
    Write(dir.filePath("empty"), "");
    Write(dir.filePath("limit"), QByteArray(Limit, 'x'));
    QVERIFY(hostile::MakeLarge(dir.filePath("over"), "x", Limit + 1));
    QVERIFY(QFile::link(dir.filePath("small"), dir.filePath("link")));
    QVERIFY(hostile::Make(dir.filePath("fifo"), hostile::TKind::Fifo));
    QVERIFY(hostile::Make(dir.filePath("zero"), hostile::TKind::DevZero));
    QVERIFY(hostile::Make(dir.filePath("folder"), hostile::TKind::Folder));
    QVERIFY(hostile::Make(dir.filePath("dangling"), hostile::TKind::Dangling));
    // The empty name must stay empty: joined to the folder it would name the folder itself, and
    // the row would test NotRegular instead of Missing. Absolute names such as /dev/null are used
    // as they are.
    const QString path = name.isEmpty() || name.startsWith('/') ? name : dir.filePath(name);

    TFileRead read;
    {
      // Opening a FIFO without a writer can block, and /dev/zero never ends. The braces limit the
      // watchdog to the read itself, so the comparisons run outside it.
      const hostile::TWatchdog watchdog("reading a file");
      read = ReadRegularFile(path, Limit);
    }
    QCOMPARE(int(read.Refusal), int(refusal));
    QCOMPARE(read.Read(), refusal == TFileRefusal::None);
    QCOMPARE(read.Bytes.size(), size);
    // The link has to deliver the bytes of its target. For the other rows the size is enough.
    if (name == "small" || name == "link") QCOMPARE(read.Bytes, QByteArray("0123456789"));
  }

  // Every size of an icon file is kept, not only the first.
  void iconKeepsEverySize() {
    QTemporaryDir dir;
    const QString file = dir.filePath("two.ico");
    Write(file, IconFile({{16, Qt::red}, {32, Qt::blue}}));
    const QIcon icon = ReadIconFile(file);
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // Blue proves that the pixmap comes from the 32-pixel image; the 16-pixel one scaled up would
    // be red.
    QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).toImage().pixelColor(5, 5), QColor(Qt::blue));
    QVERIFY(!ReadIconFile(QStringLiteral(TORVANE_GAME_DIR "/torvane.ico")).isNull());
    QVERIFY(ReadIconFile(dir.filePath("absent.ico")).isNull());
  }

  void imageOfAKind() {
    QTemporaryDir dir;
    // Unequal sides, so that a swap of width and height would show.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("red.png"), "PNG"));
    QCOMPARE(ReadImageFile(dir.filePath("red.png"), Limit).size(), QSize(8, 4));
    // With a format named, a file of another format gives a null image, even though the same file
    // was read without one just before.
    QVERIFY(ReadImageFile(dir.filePath("red.png"), Limit, "bmp").isNull());
    // Ten bytes are fewer than a PNG needs for its signature and header, so the size limit refuses
    // the file.
    QVERIFY(ReadImageFile(dir.filePath("red.png"), 10).isNull());
  }
};

QTEST_MAIN(RegularFileTest)
#include "regularfile_test.moc"
