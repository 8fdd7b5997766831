// How long a turn's slide lasts with the speed the game ships: worked out from the steps
// the slide really takes and the pause the window makes after each of them, so the
// figure holds on any machine (the repaints between the steps cost next to nothing).
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/board.h"
#include "store/session.h"

namespace {

// The quiet settings, but with the data file's own step and delay.
std::vector<std::string> ShippedSpeed(std::vector<std::string> extra) {
  std::vector<std::string> settings;
  for (const std::string& s : QuietSettings())
    if (s.rfind("SMOOTH=", 0) != 0 && s.rfind("DELTAMOVE=", 0) != 0) settings.push_back(s);
  settings.insert(settings.end(), extra.begin(), extra.end());
  return settings;
}

// A 4 x 6 picture of any colours: only its size matters here.
void WritePicture(const QString& name) {
  QImage image(352, 264, QImage::Format_Indexed8);
  image.setColorTable({qRgb(40, 80, 120), qRgb(200, 160, 90)});
  image.fill(0);
  QVERIFY(image.save(name, "BMP"));
}

TBtn* RingOfFour(const TBoard& board) {
  for (int r = 1; r < board.Rows; ++r)
    for (int c = 1; c < board.Cols; ++c)
      if (board.RotorAt(r, c) && board.RotorAt(r, c)->Count() == 4) return board.RotorAt(r, c);
  return nullptr;
}

}  // namespace

class SlideTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void aShippedFourTileSlideTakesLongEnoughToFollow_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("pitch");
    QTest::newRow("numbered, 40-pixel cells") << QStringList() << 40;
    const QStringList picture{"JIG=pic1.bmp", "JIGNAME=Test 4x6", "PIC1=Test~1~pic1.bmp"};
    QTest::newRow("picture with grid lines") << (picture + QStringList{"JIGGRID=1"}) << 45;
    QTest::newRow("picture without") << (picture + QStringList{"JIGGRID=0"}) << 44;
  }

  void aShippedFourTileSlideTakesLongEnoughToFollow() {
    QFETCH(QStringList, settings);
    QFETCH(int, pitch);
    std::vector<std::string> extra;
    for (const QString& s : settings) extra.push_back(s.toStdString());
    TGameFolder folder(ShippedSpeed(extra));
    WritePicture(QStringLiteral("pic1.bmp"));
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QCOMPARE(Session().CellPitch, pitch);
    TBtn* ring = RingOfFour(*w.Board());
    QVERIFY(ring);

    ring->TurnForward();
    // The window pauses after every step that leaves a piece short of its cell.
    int pauses = 0;
    while (!w.Screen().AnimationStep(*ring)) {
      ++pauses;
      QVERIFY2(pauses < 1000, "the slide never ends");
    }
    const int ms = pauses * std::max(0, Session().Config.Smooth - 1);
    QVERIFY2(ms >= 150 && ms <= 200, qPrintable(QStringLiteral("%1 ms in %2 steps").arg(ms).arg(pauses)));
  }
};

QTEST_MAIN(SlideTest)
#include "slide_test.moc"
