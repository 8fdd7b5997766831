// Wave effects through the audio layer, heard on SDL's disk driver.
#include <QtTest>

#include "audio_fixture.h"
#include "common/hostile.h"
#include "platform/audio.h"
#include "platform/music.h"
#include "platform/regularfile.h"

using namespace fixture;

namespace {

// The sound with headers that count silence up to size bytes: followed by that much
// silence, a real wave file that only its size tells from an effect.
QByteArray LargeWavHead(QByteArray wav, qint64 size) {
  const qsizetype data = wav.indexOf("data");
  if (wav.left(4) != "RIFF" || data < 0) return {};
  auto put = [&wav](qsizetype at, qint64 value) {
    for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(4, size - 8);
  put(data + 4, size - (data + 8));
  return wav;
}

}  // namespace

class PlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(FFolder.isValid());
    WriteFile(FFolder.filePath("long.dat"), ToneWav(440, 2.0));
    WriteFile(FFolder.filePath("short.dat"), ToneWav(1000, 0.25));
    WriteFile(FFolder.filePath("text.dat"), "this is not a sound\n");
    WriteFile(FFolder.filePath("empty.dat"), "");
    QVERIFY(hostile::Make(FFolder.filePath("fifo.dat"), hostile::TKind::Fifo));
    QVERIFY(hostile::Make(FFolder.filePath("zero.dat"), hostile::TKind::DevZero));
    QVERIFY(hostile::MakeLarge(FFolder.filePath("huge.dat"),
                               LargeWavHead(ToneWav(440, 0.25), WaveFileLimit + 1), WaveFileLimit + 1));
    FIn = std::make_unique<TInFolder>(FFolder.path());
  }
  void cleanup() {
    ShutdownAudio();
    FIn.reset();
  }

  // The second effect replaces the first at once, and both really sound.
  void secondSoundCutsOffTheFirst() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    QVERIFY(PlayWaveFile("long.dat"));
    QTest::qWait(200);
    QVERIFY(PlayWaveFile("short.dat"));
    QTest::qWait(900);
    const std::vector<float> out = disk.Finish();

    const auto [first, last] = SoundingSpan(out);
    QVERIFY2(last > first, "nothing was heard");
    const double heard = double(last - first) / disk.Rate();
    // 0.2 s of the long tone and the short one's 0.25 s; the long tone alone lasts 2 s.
    QVERIFY2(heard > 0.35 && heard < 1.0, qPrintable(QString("sound lasted %1 s").arg(heard)));
    const auto tenth = static_cast<std::size_t>(disk.Rate() / 10);
    QVERIFY(std::abs(Pitch(out, disk.Rate(), first + 1000, 2000, 300, 1500) - 440) < 15);
    QVERIFY(std::abs(Pitch(out, disk.Rate(), last - tenth, 2000, 300, 1500) - 1000) < 30);
    QVERIFY(Db(Rms(out, last - tenth, last)) > -12);
  }

  void unplayableWaveIsSilent_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << "nowhere.dat";
    QTest::newRow("empty") << "empty.dat";
    QTest::newRow("not a sound") << "text.dat";
    QTest::newRow("a folder") << ".";
    QTest::newRow("a FIFO") << "fifo.dat";
    QTest::newRow("a link to /dev/zero") << "zero.dat";
    QTest::newRow("a sound larger than any effect") << "huge.dat";
  }
  void unplayableWaveIsSilent() {
    QFETCH(QString, file);
    TDiskAudio disk;
    QVERIFY(disk.Open());
    {
      const hostile::TWatchdog watchdog("playing a wave file");
      QVERIFY(!PlayWaveFile(file.toStdString()));
    }
    QTest::qWait(150);
    const std::vector<float> out = disk.Finish();
    QVERIFY(!out.empty());
    QCOMPARE(SoundingSpan(out).second, std::size_t{0});
  }

  // With sounds off the file is not even read; once on, it is read once and then kept.
  void soundsOffOpensNoWaveFile() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    const std::size_t before = WaveFilesRead();
    PlaySoundIfOn(false, "short.dat");
    QTest::qWait(150);
    QCOMPARE(WaveFilesRead(), before);
    const long long silentUntil = disk.Mark();
    PlaySoundIfOn(true, "short.dat");
    PlaySoundIfOn(true, "short.dat");
    QCOMPARE(WaveFilesRead(), before + 1);
    QTest::qWait(400);
    const std::vector<float> out = disk.Finish();
    QVERIFY(SoundingSpan(out).first >= static_cast<std::size_t>(silentUntil));
    QVERIFY(SoundingSpan(out).second > 0);
  }

  // No device: every effect is silently refused and nothing is waited for.
  void noDeviceIsSilent() {
    TDiskAudio disk(-1, "no-such-driver");
    QVERIFY(!disk.Open());
    QVERIFY(!PlayWaveFile("short.dat"));
    PlaySoundIfOn(true, "short.dat");
  }

 private:
  QTemporaryDir FFolder;
  std::unique_ptr<TInFolder> FIn;
};

QTEST_GUILESS_MAIN(PlaybackTest)
#include "playback_test.moc"
