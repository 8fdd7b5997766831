// The generated sounds and music of the game folder: well-formed files, and what they sound like
// when the game plays them (measured on SDL's disk driver; the figures are printed).
#include <QtTest>
#include <map>
#include <set>

#include "audio_fixture.h"
#include "platform/audio.h"
#include "platform/audio_midi.h"

using namespace fixture;

namespace {

// Checks the game's WAV and MIDI files in two ways: by parsing their bytes here, and by playing
// them through the game's audio code into a raw file that is then measured. WalkTrack reduces each
// MIDI track to a summary, and musicFilesAreValid compares those summaries with one another. The
// playback tests construct and open a TDiskAudio before playing, wait for the sound to end, and
// call Finish before measuring. cleanup shuts audio down after each data row, so a failed check
// does not leave the device open for the next one.
QString GameFile(const char* name) {
  return QDir(TORVANE_GAME_DIR).filePath(name);
}

// A file that cannot be opened gives the same empty array as an empty file; the size checks in the
// two validity tests catch both.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts at the last byte, the most significant: 44 AC gives 0xAC44, or 44100. The unsigned cast
// keeps bytes from 0x80 up from sign-extending over the higher bits.
quint32 Le(const QByteArray& b, int at, int bytes) {
  quint32 v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Starts at the first byte, the most significant: 01 E0 gives 480.
quint32 Be(const QByteArray& b, qsizetype at, int bytes) {
  quint32 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// What one track of a MIDI file holds, read independently of the game's own reader.
struct TTrackSummary {
  // Set only when the end-of-track event closes the body with no note left open; every failure
  // leaves it false.
  bool Ok = false;
  QString Error;
  qint64 EndTick = 0;
  int Notes = 0;
  // Channels count from 0 as in the status byte, so percussion is 9. The first set gathers
  // channels with a note-on, the second those with a program change.
  std::set<int> Channels, Programmed;
  bool Tempo = false;
};

// Takes the chunk's contents without its 8-byte header and walks them event by event, adding each
// delta to an absolute tick.
TTrackSummary WalkTrack(const QByteArray& body) {
  TTrackSummary t;
  qsizetype at = 0;
  qint64 tick = 0;
  // A count, not a flag, so overlapping notes on one key need as many ends as starts. Channel 9,
  // key 36 is stored under 1188.
  std::map<int, int> open;  // channel * 128 + key -> notes sounding
  unsigned char running = 0;
  auto fail = [&t](const QString& error) {
    t.Error = error;
    return t;
  };
  // Reads a variable-length number, seven bits a byte, with the high bit meaning that more follow:
  // 83 60 gives 3 * 128 + 96 = 480. It gives up after four bytes or at the end of the body.
  auto vlq = [&](quint32& v) {
    v = 0;
    for (int i = 0; i < 4 && at < body.size(); ++i) {
      const auto b = static_cast<unsigned char>(body[at++]);
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  };
  while (at < body.size()) {
    quint32 delta;
    if (!vlq(delta)) return fail("bad delta");
    tick += delta;
    auto status = static_cast<unsigned char>(body[at]);
    // A byte below 0x80 is already the first data byte, so the position stays put and the previous
    // channel status applies again.
    if (status & 0x80)
      ++at;
    else
      status = running;
    // Meta events carry their own type and length, so those of no interest can be skipped whole.
    // They leave the running status as it was.
    if (status == 0xFF) {
      const auto type = static_cast<unsigned char>(body[at++]);
      quint32 length;
      vlq(length);
      if (type == 0x51) t.Tempo = true;
      at += length;
      if (type == 0x2F) {
        t.EndTick = tick;
        if (at != body.size()) return fail("events after the end of track");
        for (const auto& [key, count] : open)
          if (count) return fail(QString("note %1 never ends").arg(key));
        t.Ok = true;
        return t;
      }
      continue;
    }
    running = status;
    const int channel = status & 0x0F, kind = status & 0xF0;
    if (kind == 0xC0) t.Programmed.insert(channel);
    // Program change and channel pressure carry one data byte, the other channel messages two.
    const int data = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    // A note-on with velocity 0 is a note-off by the MIDI convention, so it falls through to the
    // branch below.
    if (kind == 0x90 && static_cast<unsigned char>(body[at + 1]) > 0) {
      ++open[channel * 128 + body[at]];
      ++t.Notes;
      t.Channels.insert(channel);
    } else if (kind == 0x80 || kind == 0x90) {
      // An unknown key starts at 0 in the map, so an unmatched end drops it to -1 and fails here.
      if (--open[channel * 128 + body[at]] < 0) return fail("a note ends that never started");
    }
    at += data;
  }
  return fail("no end of track");
}

QString Levels(const std::vector<double>& levels) {
  QStringList out;
  for (double db : levels) out << QString::number(db, 'f', 1);
  return out.join(' ');
}

}  // namespace

class AssetsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ShutdownAudio(); }

  void wavesAreValid_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::addColumn<double>("minPeakDb");
    QTest::addColumn<double>("maxPeakDb");
    QTest::newRow("left turn") << "btnl.dat" << 0.06 << 0.12 << -9.0 << -3.0;
    QTest::newRow("right turn") << "btnr.dat" << 0.06 << 0.12 << -9.0 << -3.0;
    QTest::newRow("hover") << "btnovr.dat" << 0.02 << 0.04 << -24.0 << -14.0;
    QTest::newRow("won") << "won.dat" << 1.5 << 2.5 << -6.0 << -1.0;
  }
  // 16-bit PCM with a consistent header, of the intended length and loudness, starting and ending
  // at rest so that playing it never clicks.
  void wavesAreValid() {
    QFETCH(QString, name);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);
    QFETCH(double, minPeakDb);
    QFETCH(double, maxPeakDb);
    const QByteArray wav = ReadAll(GameFile(name.toLatin1().constData()));
    // The fixed offsets below need the 44 header bytes, and anything beyond them is sample data.
    QVERIFY2(wav.size() > 44, "missing or empty");
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    QCOMPARE(Le(wav, 4, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // A format chunk of exactly 16 bytes is what puts the data tag at 36 and the samples at 44.
    QCOMPARE(Le(wav, 16, 4), 16u);
    QCOMPARE(Le(wav, 20, 2), 1u);  // PCM
    const quint32 channels = Le(wav, 22, 2), rate = Le(wav, 24, 4), bits = Le(wav, 34, 2);
    QCOMPARE(bits, 16u);
    QCOMPARE(Le(wav, 28, 4), rate * channels * 2);
    QCOMPARE(Le(wav, 32, 2), channels * 2);
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(Le(wav, 40, 4), quint32(wav.size() - 44));

    const auto* samples = reinterpret_cast<const qint16*>(wav.constData() + 44);
    const qsizetype count = (wav.size() - 44) / 2;
    // The count covers the samples of all channels together, hence the division by rate times
    // channels.
    const double seconds = count / double(rate * channels);
    QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));
    int peak = 0;
    // Widened to int because -32768 has no positive counterpart in 16 bits; it counts as 32768,
    // which is 0 dBFS.
    for (qsizetype i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    const double peakDb = Db(peak / 32768.0);
    QVERIFY2(peakDb >= minPeakDb && peakDb <= maxPeakDb, qPrintable(QString::number(peakDb)));
    // The limits are about -41 dBFS at the start and -61 dBFS at the end.
    QVERIFY(std::abs(samples[0]) < 300 && std::abs(samples[count - 1]) < 30);
  }

  void turnClicksDifferInPitch() {
    auto pitchOf = [](const char* name) {
      const QByteArray wav = ReadAll(GameFile(name));
      const auto* samples = reinterpret_cast<const qint16*>(wav.constData() + 44);
      std::vector<float> s;
      for (qsizetype i = 0; i < (wav.size() - 44) / 2; ++i) s.push_back(samples[i] / 32768.0f);
      // Takes the file as mono at 44100 Hz and compares the first 1500 samples, about 34 ms, with
      // themselves at lags from 22 to 220 samples.
      return Pitch(s, 44100, 0, 1500, 200, 2000);
    };
    const double left = pitchOf("btnl.dat"), right = pitchOf("btnr.dat");
    qInfo("turn clicks: left %.0f Hz, right %.0f Hz", left, right);
    QVERIFY(left > 400 && right < 1500);
    // A ratio of 1.3 is about four and a half semitones.
    QVERIFY(right > left * 1.3);
  }

  void musicFilesAreValid_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("percussion");
    QTest::newRow("calm") << "ttmusic.dat" << false;
    QTest::newRow("lively") << "bgmusic.dat" << true;
  }
  // Format 1 with a conductor track and melody, harmony and bass on their own programmed channels;
  // every note ends and every track ends on the same bar line, about a minute in.
  void musicFilesAreValid() {
    QFETCH(QString, name);
    QFETCH(bool, percussion);
    const QByteArray midi = ReadAll(GameFile(name.toLatin1().constData()));
    QVERIFY2(midi.size() > 14, "missing or empty");
    QCOMPARE(midi.left(4), QByteArray("MThd"));
    // A header of 6 bytes makes the first track chunk start at offset 14.
    QCOMPARE(Be(midi, 4, 4), 6u);
    QCOMPARE(Be(midi, 8, 2), 1u);
    const quint32 tracks = Be(midi, 10, 2);
    QVERIFY(tracks >= 4);
    // With the top bit clear, the division means ticks per quarter note rather than time-code
    // frames.
    QVERIFY(!(Be(midi, 12, 2) & 0x8000));

    qsizetype at = 14;
    std::vector<TTrackSummary> summaries;
    for (quint32 i = 0; i < tracks; ++i) {
      // The 8 bytes of tag and length must fit before the length is read; the next check does the
      // same for the body.
      QVERIFY2(at + 8 <= midi.size() && midi.mid(at, 4) == "MTrk", qPrintable(QString("track %1").arg(i)));
      const quint32 length = Be(midi, at + 4, 4);
      QVERIFY(at + 8 + length <= static_cast<quint32>(midi.size()));
      summaries.push_back(WalkTrack(midi.mid(at + 8, length)));
      QVERIFY2(summaries.back().Ok, qPrintable(QString("track %1: %2").arg(i).arg(summaries.back().Error)));
      at += 8 + length;
    }
    // Nothing may follow the last track that the header announces.
    QCOMPARE(at, midi.size());
    QVERIFY(summaries[0].Tempo);
    QCOMPARE(summaries[0].Notes, 0);
    int notes = 0;
    std::set<int> melodic;
    for (const TTrackSummary& t : summaries) {
      QCOMPARE(t.EndTick, summaries[0].EndTick);
      notes += t.Notes;
      for (int channel : t.Channels) {
        // Channel 9 is General MIDI percussion and needs no program. Any other channel must be
        // programmed in the same track that plays it.
        if (channel != 9) {
          QVERIFY2(t.Programmed.count(channel), "a channel plays without a program");
          melodic.insert(channel);
        }
      }
    }
    QVERIFY(melodic.size() >= 3);
    QVERIFY(notes > 150);
    bool drums = false;
    for (const TTrackSummary& t : summaries) drums |= t.Channels.count(9) > 0;
    QCOMPARE(drums, percussion);
    // The length comes from the game's own reader, so this also checks that it accepts the file.
    const std::optional<double> seconds =
        MidiFileSeconds(reinterpret_cast<const unsigned char*>(midi.constData()), midi.size());
    QVERIFY(seconds && *seconds > 50 && *seconds < 70);
  }

  void effectsAsPlayed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("window");
    QTest::newRow("left turn") << "btnl.dat" << 0.01;
    QTest::newRow("right turn") << "btnr.dat" << 0.01;
    QTest::newRow("hover") << "btnovr.dat" << 0.005;
    QTest::newRow("won") << "won.dat" << 0.25;
  }
  // What the player hears of each effect: its length above -60 dBFS and its level over time.
  void effectsAsPlayed() {
    QFETCH(QString, name);
    QFETCH(double, window);
    const QByteArray file = ReadAll(GameFile(name.toLatin1().constData()));
    // Two bytes a sample at 44100 Hz, which holds for mono files.
    const double fileSeconds = (file.size() - 44) / 2 / 44100.0;
    TDiskAudio disk;
    QVERIFY(disk.Open());
    QVERIFY(PlayWaveFile(GameFile(name.toLatin1().constData()).toStdString()));
    // Waits in real time for the whole file, with 400 ms to spare for start-up and buffering.
    QTest::qWait(static_cast<int>(fileSeconds * 1000) + 400);
    const std::vector<float> out = disk.Finish();

    const auto [first, last] = SoundingSpan(out);
    const double heard = double(last - first) / disk.Rate();
    const double peak = Db(Peak(out));
    const auto levels = WindowsDb(out, first, last, static_cast<std::size_t>(window * disk.Rate()));
    qInfo("%s: %.3f s heard (file %.3f s), peak %.1f dBFS, RMS per %g ms: %s", qPrintable(name), heard,
          fileSeconds, peak, window * 1000, qPrintable(Levels(levels)));
    // Quiet fades fall outside the -60 dBFS span, so less than the file's length may be heard.
    // Complete silence gives a span of 0 and fails.
    QVERIFY(heard > 0.6 * fileSeconds && heard < fileSeconds + 0.02);
    QVERIFY(peak < -0.5);
  }

  void musicAsPlayed_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("calm") << "ttmusic.dat";
    QTest::newRow("lively") << "bgmusic.dat";
  }
  // A whole round rendered faster than real time: sound all the way, never clipped, nowhere silent,
  // and the end reported once the round has played.
  void musicAsPlayed() {
    QFETCH(QString, name);
    const QString path = GameFile(name.toLatin1().constData());
    const QByteArray midi = ReadAll(path);
    const double seconds =
        MidiFileSeconds(reinterpret_cast<const unsigned char*>(midi.constData()), midi.size()).value_or(0);
    TDiskAudio disk(1);
    QVERIFY(disk.Open());
    TMediaPlayer player;
    player.FileName = path;
    player.Open();
    bool ended = false;
    // Connected before Play so that the end cannot be missed; the timed wait below runs the event
    // loop meanwhile.
    connect(&player, &TMediaPlayer::Notify, this, [&] { ended = true; });
    player.Play(true);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 300000);
    const std::vector<float> out = disk.Finish();

    const std::size_t start = SoundingSpan(out).first;
    // Only the round itself is measured, from the first audible frame, so silence written before
    // or after it does not count.
    const auto end = start + static_cast<std::size_t>(seconds * disk.Rate());
    QVERIFY2(end <= out.size(), "the end was reported before the round had played");
    // A last window is kept only if more than half of it is filled: 62 s gives six levels, 66 s
    // gives seven.
    const auto tenSeconds = WindowsDb(out, start, end, static_cast<std::size_t>(10 * disk.Rate()));
    const auto halfSeconds = WindowsDb(out, start, end, static_cast<std::size_t>(disk.Rate() / 2));
    const auto tenMs = WindowsDb(out, start, end, static_cast<std::size_t>(disk.Rate() / 100));
    int silentRun = 0, longestSilence = 0;
    for (double db : tenMs) {
      // Counts consecutive 10 ms windows below kSilentDb; a louder one resets the run.
      silentRun = db < kSilentDb ? silentRun + 1 : 0;
      longestSilence = std::max(longestSilence, silentRun);
    }
    const double peak = Db(Peak(out, start, end));
    qInfo("%s: %.2f s a round, overall RMS %.1f dBFS, peak %.1f dBFS, longest silence %d ms",
          qPrintable(name), seconds, Db(Rms(out, start, end)), peak, longestSilence * 10);
    qInfo("  RMS per 10 s: %s", qPrintable(Levels(tenSeconds)));
    qInfo("  RMS per 0.5 s: %s", qPrintable(Levels(halfSeconds)));
    // Together with the check on the output's end, this ensures that the level lists below are not
    // empty, which min_element needs before its result is read.
    QVERIFY(seconds > 50);
    for (double db : tenSeconds) QVERIFY2(db > -36 && db < -12, qPrintable(QString::number(db)));
    QVERIFY(*std::min_element(halfSeconds.begin(), halfSeconds.end()) > -45);
    QVERIFY(peak < -0.5);
    // Even a single 10 ms window below the silence level fails.
    QCOMPARE(longestSilence, 0);
  }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "assets_test.moc"
