// The picture of the current picture game ("JIG"): read from a regular file of picture size
// only. A FIFO or a link to a device in its place gives a numbered board at once, and a file
// larger than any library picture is not read.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "common/freshsession.h"
#include "common/hostile.h"
#include "common/sessionboards.h"
#include "model/board.h"
#include "platform/regularfile.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/boardview.h"

namespace {

// An 8-bit picture of the 4 x 6 grid, as a bitmap file.
QByteArray PictureBytes() {
  QImage image(352, 264, QImage::Format_Indexed8);
  QList<QRgb> palette;
  for (int i = 0; i < 256; ++i) palette << qRgb(i, 255 - i, (i * 7) % 256);
  image.setColorTable(palette);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, static_cast<uint>((x / 44 + y / 44 * 8) % 256));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

}  // namespace

class CurrentPictureTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void pictureFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("pictureMode");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("picture") << "pic1.bmp" << true << true;
    QTest::newRow("link to the picture") << "link.bmp" << true << true;
    QTest::newRow("missing") << "absent.bmp" << false << false;
    QTest::newRow("FIFO") << "fifo.bmp" << false << false;
    QTest::newRow("link to /dev/zero") << "zero.bmp" << false << false;
    QTest::newRow("folder") << "folder.bmp" << false << false;
    // There, so the game stays a picture game, but not read: like a damaged picture file.
    QTest::newRow("larger than any picture") << "huge.bmp" << true << false;
  }

  void pictureFile() {
    QFETCH(QString, file);
    QFETCH(bool, pictureMode);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    const QByteArray bytes = PictureBytes();
    QFile pic(dir.filePath("pic1.bmp"));
    QVERIFY(pic.open(QIODevice::WriteOnly) && pic.write(bytes) == bytes.size());
    pic.close();
    QVERIFY(QFile::link(dir.filePath("pic1.bmp"), dir.filePath("link.bmp")));
    QVERIFY(hostile::Make(dir.filePath("fifo.bmp"), hostile::TKind::Fifo));
    QVERIFY(hostile::Make(dir.filePath("zero.bmp"), hostile::TKind::DevZero));
    QVERIFY(hostile::Make(dir.filePath("folder.bmp"), hostile::TKind::Folder));
    QVERIFY(hostile::MakeLarge(dir.filePath("huge.bmp"), bytes, PictureFileLimit + 1));

    Session().Config.Jig = dir.filePath(file).toStdString();
    Session().Config.JigGrid = false;
    Session().Config.FishSize = 40;
    Session().PictureMode = false;
    QImage picture;
    Session().PieceSize = 32;
    Session().CellPitch = 40;
    QWidget panel;  // outlives the board, which frees the controls on it
    std::unique_ptr<TBoard> board = CreateBoard(1, 1, false);
    {
      const hostile::TWatchdog watchdog("building the board view");
      BuildTileView(*board, &panel, picture, 0, nullptr, nullptr, false);
    }
    QCOMPARE(Session().PictureMode, pictureMode);
    QCOMPARE(!picture.isNull(), loaded);
    if (loaded) QCOMPARE(picture.size(), QSize(352, 264));
    Session().Config.Jig.clear();
  }
};

QTEST_MAIN(CurrentPictureTest)
#include "currentpicture_test.moc"
