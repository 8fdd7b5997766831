// Background music: the media player, the looping through its notify event, the choice of track,
// the music option and silent failure, heard on SDL's disk driver.
#include "platform/music.h"

#include <QThread>
#include <QtTest>

#include "audio_fixture.h"
#include "common/hostile.h"
#include "platform/audio.h"
#include "platform/audio_midi.h"
#include "platform/regularfile.h"

using namespace fixture;
using TMode = TMediaPlayer::TMode;

Q_DECLARE_METATYPE(std::vector<unsigned char>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Bytes of a MIDI file built by hand, for the length reader.
struct TSmf {
  std::vector<unsigned char> Bytes;

  TSmf(int format, int tracks, int division) {
    Bytes = {'M',
             'T',
             'h',
             'd',
             0,
             0,
             0,
             6,
             0,
             static_cast<unsigned char>(format),
             0,
             static_cast<unsigned char>(tracks),
             static_cast<unsigned char>(division >> 8),
             static_cast<unsigned char>(division)};
  }
  TSmf& Track(std::vector<unsigned char> body) { return Chunk("MTrk", body); }
  TSmf& Chunk(const char* tag, std::vector<unsigned char> body) {
    const auto n = static_cast<unsigned>(body.size());
    Bytes.insert(Bytes.end(), tag, tag + 4);
    Bytes.insert(Bytes.end(), {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                               static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
    Bytes.insert(Bytes.end(), body.begin(), body.end());
    return *this;
  }
  TSmf& Cut(std::size_t size) {
    Bytes.resize(size);
    return *this;
  }
};

const std::vector<unsigned char> kEnd = {0xFF, 0x2F, 0x00};

std::vector<unsigned char> operator+(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Frames of the output between two marks, as seconds.
double Seconds(std::size_t frames, int rate) {
  return frames / static_cast<double>(rate);
}

}  // namespace

class MusicTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(FFolder.isValid());
    hostile::Remove(FFolder.filePath("ttmusic.dat"));  // a failed test may have left anything there
    WriteFile(FFolder.filePath("ttmusic.dat"), ScoreMidi(kBlipScore));
    WriteFile(FFolder.filePath("bgmusic.dat"), ScoreMidi(kDroneScore));
    FIn = std::make_unique<TInFolder>(FFolder.path());
    FPlayer = std::make_unique<TMediaPlayer>();
    FState = TMusicState{FPlayer.get(), false};
    FNotifies = 0;
    FNotifiedOnGuiThread = true;
    // As the main window wires it: the notify event starts the next round.
    connect(FPlayer.get(), &TMediaPlayer::Notify, this, [this] {
      ++FNotifies;
      FNotifiedOnGuiThread &= QThread::currentThread() == thread();
      MediaPlayerNotifyFor(FState, FMusicsOn);
    });
    FMusicsOn = true;
  }
  void cleanup() {
    ShutdownAudio();
    FPlayer.reset();
    FIn.reset();
  }

  void midiLength_data() {
    QTest::addColumn<std::vector<unsigned char>>("file");
    QTest::addColumn<std::optional<double>>("seconds");
    const std::vector<unsigned char> noteC = {0x00, 0x90, 60, 100};
    const std::vector<unsigned char> tempo60 = {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};
    QTest::newRow("default tempo, end after the last note")
        << TSmf(0, 1, 480)
               .Track(noteC + std::vector<unsigned char>{0x83, 0x60, 0x80, 60, 0, 0x87, 0x40} + kEnd)
               .Bytes
        << std::optional<double>(1.5);
    QTest::newRow("tempo halves after one second")
        << TSmf(1, 1, 480)
               .Track(std::vector<unsigned char>{0x87, 0x40} + tempo60 +
                      std::vector<unsigned char>{0x83, 0x60} + kEnd)
               .Bytes
        << std::optional<double>(2.0);
    QTest::newRow("running status and the longest of two tracks")
        << TSmf(1, 2, 96)
               .Track(std::vector<unsigned char>{0x00} + tempo60 + std::vector<unsigned char>{0x00} + kEnd)
               .Track(noteC + std::vector<unsigned char>{0x60, 62, 90, 0x60, 60, 0, 0x00, 62, 0, 0x00} + kEnd)
               .Bytes
        << std::optional<double>(2.0);
    QTest::newRow("sysex and an unknown chunk passed over")
        << TSmf(1, 1, 480)
               .Chunk("XTRA", {1, 2, 3})
               .Track(std::vector<unsigned char>{0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x83, 0x60} + kEnd)
               .Bytes
        << std::optional<double>(0.5);
    QTest::newRow("time code, 25 frames of 40 ticks")
        << TSmf(0, 1, 0xE728).Track(std::vector<unsigned char>{0x8B, 0x5C} + kEnd).Bytes
        << std::optional<double>(1.5);
    QTest::newRow("no end-of-track: ends with the last event")
        << TSmf(0, 1, 480).Track(noteC + std::vector<unsigned char>{0x87, 0x40, 0x80, 60, 0}).Bytes
        << std::optional<double>(1.0);
    QTest::newRow("cut short") << TSmf(0, 1, 480).Track(noteC + kEnd).Cut(24).Bytes
                               << std::optional<double>();
    QTest::newRow("data byte without a status")
        << TSmf(0, 1, 480).Track(std::vector<unsigned char>{0x00, 60, 100} + kEnd).Bytes
        << std::optional<double>();
    QTest::newRow("five-byte length")
        << TSmf(0, 1, 480).Track(std::vector<unsigned char>{0x81, 0x81, 0x81, 0x81, 0x01} + kEnd).Bytes
        << std::optional<double>();
    QTest::newRow("format 2") << TSmf(2, 1, 480).Track(std::vector<unsigned char>{0x00} + kEnd).Bytes
                              << std::optional<double>();
    QTest::newRow("not MIDI") << std::vector<unsigned char>{'R', 'I', 'F', 'F', 0, 0, 0, 0}
                              << std::optional<double>();
  }
  void midiLength() {
    QFETCH(std::vector<unsigned char>, file);
    QFETCH(std::optional<double>, seconds);
    const std::optional<double> read = MidiFileSeconds(file.data(), file.size());
    QCOMPARE(read.has_value(), seconds.has_value());
    if (seconds) QVERIFY2(std::abs(*read - *seconds) < 1e-9, qPrintable(QString::number(*read)));
  }

  // Each end raises Notify on the GUI thread, and the rule starts the track again from the top at
  // once: the note at its beginning comes back every round, exactly a round apart.
  void musicLoopsThroughNotify() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    StartMusicFor(FState, true, true);
    QCOMPARE(FPlayer->FileName, QString("ttmusic.dat"));
    QCOMPARE(FPlayer->Mode(), TMode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(FNotifies >= 3, 10000);
    QVERIFY(FNotifiedOnGuiThread);
    QCOMPARE(FPlayer->Mode(), TMode::Playing);
    QVERIFY(!FState.MusicFailed);
    QTest::qWait(200);
    const std::vector<float> out = disk.Finish();

    const std::vector<std::size_t> onsets = Onsets(out, disk.Rate());
    QVERIFY2(onsets.size() >= 4, qPrintable(QString("%1 notes heard").arg(onsets.size())));
    for (std::size_t i = 1; i < onsets.size(); ++i) {
      const double gap = Seconds(onsets[i] - onsets[i - 1], disk.Rate());
      QVERIFY2(std::abs(gap - 1.0) < 0.03, qPrintable(QString("round %1 took %2 s").arg(i).arg(gap)));
    }
    QVERIFY(Db(Peak(out, onsets[0], onsets[0] + disk.Rate() / 10)) > -30);
  }

  // A new game while the calm track plays switches to the lively one; a second new game keeps it
  // running where it is (a restart would leave a hole in the held chord).
  void newGameSwitchesTrackOnce() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    StartMusicFor(FState, true, true);
    QTest::qWait(600);  // the calm track's note has died away
    const long long switched = disk.Mark();
    StartMusicFor(FState, true, false);
    QCOMPARE(FPlayer->FileName, QString("bgmusic.dat"));
    QCOMPARE(FPlayer->Mode(), TMode::Playing);
    QTest::qWait(700);
    StartMusicFor(FState, true, false);
    QCOMPARE(FPlayer->FileName, QString("bgmusic.dat"));
    QTest::qWait(800);
    const long long end = disk.Mark();
    const std::vector<float> out = disk.Finish();

    const std::vector<std::size_t> onsets = Onsets(out, disk.Rate(), static_cast<std::size_t>(switched));
    QVERIFY(!onsets.empty());
    const auto from = onsets[0] + static_cast<std::size_t>(disk.Rate() / 10);
    QVERIFY(static_cast<long long>(from) < end - disk.Rate());
    const std::vector<double> levels =
        WindowsDb(out, from, static_cast<std::size_t>(end), static_cast<std::size_t>(disk.Rate() / 100));
    const double quietest = *std::min_element(levels.begin(), levels.end());
    QVERIFY2(quietest > -30, qPrintable(QString("the chord dropped to %1 dBFS").arg(quietest)));
  }

  void musicsOffNeverOpensThePlayer() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    FMusicsOn = false;
    StartMusicFor(FState, false, true);
    StartMusicFor(FState, false, false);
    MediaPlayerNotifyFor(FState, false);
    QCOMPARE(FPlayer->Mode(), TMode::NotReady);
    QVERIFY(FPlayer->FileName.isEmpty());
    QTest::qWait(200);
    QCOMPARE(SoundingSpan(disk.Finish()).second, std::size_t{0});
  }

  // The options command: off closes the player and forgets the file; on again opens the track the
  // state calls for from its beginning; left on, the track changes only with the state.
  void optionChanges() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    StartMusicFor(FState, true, true);
    QTest::qWait(250);  // a quarter into the round: resuming there would leave 0.75 s to the next note

    FMusicsOn = false;
    ApplyMusicOptionChange(FState, true, false, true);
    QCOMPARE(FPlayer->Mode(), TMode::NotReady);
    QVERIFY(FPlayer->FileName.isEmpty());
    const long long off = disk.Mark();
    ApplyMusicOptionChange(FState, false, false, true);
    QCOMPARE(FPlayer->Mode(), TMode::NotReady);
    QTest::qWait(300);

    const long long on = disk.Mark();
    FMusicsOn = true;
    ApplyMusicOptionChange(FState, false, true, true);
    QCOMPARE(FPlayer->FileName, QString("ttmusic.dat"));
    QCOMPARE(FPlayer->Mode(), TMode::Playing);
    QTest::qWait(400);
    ApplyMusicOptionChange(FState, true, true, true);
    QCOMPARE(FPlayer->FileName, QString("ttmusic.dat"));
    ApplyMusicOptionChange(FState, true, true, false);
    QCOMPARE(FPlayer->FileName, QString("bgmusic.dat"));
    QCOMPARE(FPlayer->Mode(), TMode::Playing);
    const std::vector<float> out = disk.Finish();

    // Silent while off (the tail of the cut note aside); the note at the track's top right after on.
    const auto fromOff = static_cast<std::size_t>(off + disk.Rate() / 5);
    QVERIFY(Db(Peak(out, fromOff, static_cast<std::size_t>(on))) < kSilentDb);
    const std::vector<std::size_t> onsets = Onsets(out, disk.Rate(), static_cast<std::size_t>(on));
    QVERIFY(!onsets.empty());
    QVERIFY2(Seconds(onsets[0] - static_cast<std::size_t>(on), disk.Rate()) < 0.45,
             qPrintable(QString("first note %1 s after switching on")
                            .arg(Seconds(onsets[0] - static_cast<std::size_t>(on), disk.Rate()))));
  }

  void failureIsSilent_data() {
    QTest::addColumn<QByteArray>("calmFile");
    QTest::addColumn<int>("hostile");  // a hostile::TKind in its place, or -1
    QTest::addColumn<qint64>("size");  // the file's size, when more than the song
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<bool>("otherTrackPlays");
    const QByteArray song = ScoreMidi(kBlipScore);
    QTest::newRow("missing file") << QByteArray() << -1 << qint64(0) << QByteArray("disk") << true;
    QTest::newRow("not music") << QByteArray("just some text\n") << -1 << qint64(0) << QByteArray("disk")
                               << true;
    QTest::newRow("no audio device") << song << -1 << qint64(0) << QByteArray("no-such-driver") << false;
    for (const hostile::TKind kind : {hostile::TKind::Fifo, hostile::TKind::DevZero, hostile::TKind::Folder})
      QTest::newRow(hostile::KindName(kind))
          << QByteArray() << int(kind) << qint64(0) << QByteArray("disk") << true;
    // A playable song, with a hole behind it that makes it larger than any music file.
    QTest::newRow("too large") << song << -1 << MusicFileLimit + 1 << QByteArray("disk") << true;
  }
  // A failure sets the flag and nothing sounds; the same track is not tried again (its name is
  // already the player's) until the other one has been chosen.
  void failureIsSilent() {
    QFETCH(QByteArray, calmFile);
    QFETCH(int, hostile);
    QFETCH(qint64, size);
    QFETCH(QByteArray, driver);
    QFETCH(bool, otherTrackPlays);
    QFile::remove("ttmusic.dat");
    if (!calmFile.isEmpty()) WriteFile("ttmusic.dat", calmFile);
    if (size > 0) QVERIFY(QFile::resize("ttmusic.dat", size));
    if (hostile >= 0) QVERIFY(hostile::Make("ttmusic.dat", static_cast<hostile::TKind>(hostile)));
    TDiskAudio disk(-1, driver.constData());
    disk.Open();  // as the game opens the device at start-up: a device that fails is then known

    {
      const hostile::TWatchdog watchdog("starting the music");
      StartMusicFor(FState, true, true);
    }
    QVERIFY(FState.MusicFailed);
    QVERIFY(FPlayer->Mode() != TMode::Playing);
    QCOMPARE(FPlayer->FileName, QString("ttmusic.dat"));
    StartMusicFor(FState, true, true);
    QVERIFY(!FState.MusicFailed);
    QVERIFY(FPlayer->Mode() != TMode::Playing);
    MediaPlayerNotifyFor(FState, true);
    QVERIFY(FPlayer->Mode() != TMode::Playing);
    QTest::qWait(200);

    StartMusicFor(FState, true, false);
    QCOMPARE(FState.MusicFailed, !otherTrackPlays);
    QCOMPARE(FPlayer->Mode() == TMode::Playing, otherTrackPlays);
    if (otherTrackPlays) {
      const long long start = disk.Mark();
      QTest::qWait(300);
      const std::vector<float> out = disk.Finish();
      QCOMPARE(
          SoundingSpan(std::vector<float>(out.begin(), out.begin() + std::min<long long>(start, out.size())))
              .second,
          std::size_t{0});
      QVERIFY(Db(Peak(out, static_cast<std::size_t>(start))) > -30);
    }
  }

  // The player's own contract, below the game's rules.
  // The soundfont is cut down to the game's two songs' instruments when the first song starts; a
  // song with another instrument has the synthesiser load it again with that one, and is heard.
  void aSongWithAnotherInstrumentReloadsTheSoundFont() {
    if (FindSoundFont().empty()) QSKIP("no General MIDI soundfont on this machine");
    WriteFile(
        FFolder.filePath("flute.dat"),
        ScoreMidi(
            std::string(kBlipScore).replace(std::string(kBlipScore).find("program 1"), 9, "program 74")));
    TDiskAudio disk;
    QVERIFY(disk.Open());
    StartMusicFor(FState, true, true);
    QTRY_VERIFY_WITH_TIMEOUT(FNotifies >= 1, 5000);
    const std::optional<TMidiPrograms> first = LoadedSoundFontPrograms();
    QVERIFY(first);
    // The blip (program 1, GM 0) and the drone (17, GM 16) of the game folder; not the flute (GM 73).
    QVERIFY(first->Melodic.test(0) && first->Melodic.test(16) && !first->Melodic.test(73));
    QVERIFY(first->Melodic.count() < 8);

    TMediaPlayer flute;
    flute.FileName = "flute.dat";
    flute.Open();
    FPlayer->Close();
    const long long from = disk.Mark();
    flute.Play(false);
    QTRY_COMPARE_WITH_TIMEOUT(flute.Mode(), TMode::Stopped, 5000);
    const std::optional<TMidiPrograms> then = LoadedSoundFontPrograms();
    QVERIFY(then && then->Melodic.test(73) && then->Melodic.test(0) && then->Melodic.test(16));
    const std::vector<float> out = disk.Finish();
    QVERIFY(Db(Peak(out, static_cast<std::size_t>(from))) > -30);
  }

  void playerModes() {
    TDiskAudio disk;
    QVERIFY(disk.Open());
    TMediaPlayer player;
    QCOMPARE(player.Mode(), TMode::NotReady);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, player.Play(false));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, player.Open());  // no file name
    player.FileName = "nowhere.dat";
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, player.Open());
    QCOMPARE(player.Mode(), TMode::NotReady);

    player.FileName = "ttmusic.dat";
    player.Open();
    QCOMPARE(player.Mode(), TMode::Stopped);
    int notified = 0;
    connect(&player, &TMediaPlayer::Notify, this, [&] { ++notified; });
    // Without notify the round ends quietly; played again, it rewinds and starts from the top.
    player.Play(false);
    QCOMPARE(player.Mode(), TMode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TMode::Stopped, 3000);
    QCOMPARE(notified, 0);
    const long long again = disk.Mark();
    player.Play(true);
    QTRY_COMPARE_WITH_TIMEOUT(notified, 1, 3000);
    QCOMPARE(player.Mode(), TMode::Stopped);
    player.Close();
    player.Close();
    QCOMPARE(player.Mode(), TMode::NotReady);
    const std::vector<float> out = disk.Finish();
    const std::vector<std::size_t> onsets = Onsets(out, disk.Rate(), static_cast<std::size_t>(again));
    QVERIFY(!onsets.empty());
    QVERIFY(Seconds(onsets[0] - static_cast<std::size_t>(again), disk.Rate()) < 0.45);
  }

 private:
  QTemporaryDir FFolder;
  std::unique_ptr<TInFolder> FIn;
  std::unique_ptr<TMediaPlayer> FPlayer;
  TMusicState FState;
  bool FMusicsOn = true;
  int FNotifies = 0;
  bool FNotifiedOnGuiThread = true;
};

QTEST_GUILESS_MAIN(MusicTest)
#include "music_test.moc"
