// The game's songs as rendered at build time: played without a synthesiser, sounding as the
// synthesiser plays their MIDI files, looping over their loop; and what is not one of them (a
// player's own MIDI file, a damaged rendered song, an effect in another format) still plays.
#include <QFile>
#include <QtTest>
#include <complex>

#include "audio_fixture.h"
#include "common/hostile.h"
#include "oggwriter.h"
#include "platform/audio.h"
#include "platform/audio_midi.h"
#include "platform/audio_vorbis.h"
#include "platform/music.h"

using namespace fixture;

namespace {

QString GameFile(const char* name) {
  return QStringLiteral(TORVANE_GAME_DIR "/") + QLatin1String(name);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Mapped(const char* library) {
  return ReadAll(QStringLiteral("/proc/self/maps")).contains(library);
}

// Plays a song through a media player that loops as the game's does, until rounds rounds have been
// reported and then for extra seconds more; returns the output. Played fast, the output runs ahead
// of the reports by however long the test's event loop takes to hear of them.
struct TPlayed {
  std::vector<float> Out;
  std::vector<long long> RoundEnds;  // output frames at each reported end (within a buffer or so)
  int Rate = 0;
  bool Complete = false;     // all the rounds and the extra seconds played
  bool Synthesised = false;  // the synthesiser played it
};
TPlayed PlaySong(const QString& file, int rounds, double extra, bool fast = true) {
  TPlayed played;
  TDiskAudio disk(fast ? 1 : -1);
  if (!disk.Open()) return played;
  played.Rate = disk.Rate();
  TMediaPlayer player;
  TMusicState state{&player, false};
  QObject::connect(&player, &TMediaPlayer::Notify, [&] {
    played.RoundEnds.push_back(disk.Mark());
    MediaPlayerNotifyFor(state, true);
  });
  player.FileName = file;
  player.Open();
  player.Play(true);
  played.Complete =
      QTest::qWaitFor([&] { return static_cast<int>(played.RoundEnds.size()) >= rounds; }, 300000);
  const long long until = disk.Mark() + static_cast<long long>(extra * disk.Rate());
  played.Complete &= QTest::qWaitFor([&] { return disk.Mark() >= until; }, 60000);
  played.Synthesised = LoadedSoundFontPrograms().has_value();
  player.Close();
  played.Out = disk.Finish();
  return played;
}

// Power spectrum of a block (radix-2 FFT, Hann window); size a power of two.
std::vector<double> Spectrum(const std::vector<float>& s, std::size_t from, std::size_t size) {
  std::vector<std::complex<double>> x(size);
  for (std::size_t i = 0; i < size; ++i)
    x[i] = (from + i < s.size() ? s[from + i] : 0.0) * (0.5 - 0.5 * std::cos(2 * M_PI * i / size));
  for (std::size_t i = 1, j = 0; i < size; ++i) {
    std::size_t bit = size >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t length = 2; length <= size; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
    for (std::size_t i = 0; i < size; i += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k, w *= step) {
        const std::complex<double> a = x[i + k], b = x[i + k + length / 2] * w;
        x[i + k] = a + b;
        x[i + k + length / 2] = a - b;
      }
    }
  }
  std::vector<double> power(size / 2);
  for (std::size_t i = 0; i < size / 2; ++i) power[i] = std::norm(x[i]);
  return power;
}

// Level in dB of each third of an octave from 63 Hz to 10 kHz, over the whole span.
std::vector<double> ThirdOctaves(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
  constexpr std::size_t kBlock = 8192;
  std::vector<double> sum(kBlock / 2, 0.0);
  for (std::size_t at = from; at + kBlock <= to; at += kBlock) {
    const std::vector<double> power = Spectrum(s, at, kBlock);
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += power[i];
  }
  std::vector<double> bands;
  for (double centre = 63; centre < 10100; centre *= std::pow(2.0, 1.0 / 3)) {
    const auto low = static_cast<std::size_t>(centre / std::pow(2.0, 1.0 / 6) * kBlock / rate);
    const auto high = static_cast<std::size_t>(centre * std::pow(2.0, 1.0 / 6) * kBlock / rate);
    double energy = 0;
    for (std::size_t i = low; i <= high && i < sum.size(); ++i) energy += sum[i];
    bands.push_back(10 * std::log10(std::max(energy, 1e-12)));
  }
  return bands;
}

// A tone of the given pitch, whole periods of it in the length, for a stream built by hand.
void Tone(std::vector<float>& out, int channels, int rate, double hertz, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out.push_back(static_cast<float>(0.4 * std::sin(2 * M_PI * hertz * static_cast<double>(i) / rate)));
}

}  // namespace

class RenderedTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(FFolder.isValid());
    FIn = std::make_unique<TInFolder>(FFolder.path());
  }
  void cleanup() {
    ShutdownAudio();
    FIn.reset();
    for (const QString& name :
         QDir(FFolder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      hostile::Remove(FFolder.filePath(name));
  }

  // First in this program, while nothing has loaded a synthesiser: the game's own songs and its
  // effects come out with SDL and libvorbisfile alone.
  void theShippedSongsNeedNoSynthesiser() {
    for (const char* name : {"ttmusic.dat", "ttmusic.ogg", "btnl.dat", "won.dat"})
      QVERIFY(QFile::copy(GameFile(name), FFolder.filePath(name)));
    TDiskAudio disk(1);
    QVERIFY(disk.Open());
    TMediaPlayer player;
    TMusicState state{&player, false};
    StartMusicFor(state, true, true);
    QVERIFY(!state.MusicFailed);
    QVERIFY(PlayWaveFile("btnl.dat"));
    QVERIFY(QTest::qWaitFor([&] { return disk.Mark() > 3 * disk.Rate(); }, 60000));
    QVERIFY(PlayWaveFile("won.dat"));
    QVERIFY(QTest::qWaitFor([&] { return disk.Mark() > 6 * disk.Rate(); }, 60000));
    QVERIFY(!LoadedSoundFontPrograms());
    player.Close();
    const std::vector<float> out = disk.Finish();
    QVERIFY(Db(Rms(out, 0, out.size())) > -40);
    QVERIFY(Mapped("libvorbisfile.so"));
    QVERIFY(Mapped("libSDL2-2.0.so"));
    QVERIFY2(!Mapped("libfluidsynth.so"), "the synthesiser was loaded");
    QVERIFY2(!Mapped("libSDL2_mixer"), "SDL2_mixer was loaded");
  }

  void renderedSongsSoundLikeTheSynthesiser_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("calm") << "ttmusic";
    QTest::newRow("lively") << "bgmusic";
  }
  // The rendered song and the synthesiser on its MIDI file, each heard from its first note through
  // the first round's end and the loop's return: level every 100 ms and the spectrum by thirds of
  // an octave agree.
  void renderedSongsSoundLikeTheSynthesiser() {
    QFETCH(QString, name);
    const QString midi = name + ".dat", ogg = name + ".ogg";
    QVERIFY(QFile::copy(GameFile(midi.toLatin1().constData()), FFolder.filePath(midi)));
    const TPlayed synth = PlaySong(midi, 1, 5);
    QVERIFY(synth.Complete);
    QVERIFY(synth.Synthesised);
    ShutdownAudio();
    QVERIFY(QFile::copy(GameFile(ogg.toLatin1().constData()), FFolder.filePath(ogg)));
    const TPlayed rendered = PlaySong(midi, 1, 5);
    QVERIFY(rendered.Complete);
    QVERIFY(!rendered.Synthesised);
    QCOMPARE(rendered.Rate, synth.Rate);
    QCOMPARE(rendered.RoundEnds.size(), std::size_t{1});
    QCOMPARE(synth.RoundEnds.size(), std::size_t{1});

    const int rate = synth.Rate;
    const std::size_t a = SoundingSpan(synth.Out).first, b = SoundingSpan(rendered.Out).first;
    const QByteArray bytes = ReadAll(FFolder.filePath(midi));
    const double seconds =
        MidiFileSeconds(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()).value();
    const auto span = static_cast<std::size_t>((seconds + 4) * rate);
    QVERIFY(a + span <= synth.Out.size() && b + span <= rendered.Out.size());

    const std::vector<float> one(synth.Out.begin() + static_cast<long>(a),
                                 synth.Out.begin() + static_cast<long>(a + span));
    const std::vector<float> two(rendered.Out.begin() + static_cast<long>(b),
                                 rendered.Out.begin() + static_cast<long>(b + span));
    const auto window = static_cast<std::size_t>(rate / 10);
    const std::vector<double> levelsSynth = WindowsDb(one, 0, span, window);
    const std::vector<double> levelsRendered = WindowsDb(two, 0, span, window);
    double worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < std::min(levelsSynth.size(), levelsRendered.size()); ++i) {
      if (levelsSynth[i] < -45) continue;  // quiet moments: the codec's noise floor decides there
      const double off = std::abs(levelsSynth[i] - levelsRendered[i]);
      if (off > worst) worst = off, worstAt = i;
    }
    qInfo("%s: level every 100 ms within %.2f dB (worst at %.1f s)", qPrintable(name), worst, worstAt / 10.0);
    QVERIFY2(worst < 1.5, qPrintable(QString::number(worst)));

    const std::vector<double> bandsSynth = ThirdOctaves(one, 0, span, rate);
    const std::vector<double> bandsRendered = ThirdOctaves(two, 0, span, rate);
    // The codec's noise lifts the quietest bands a little; far below the loudest it decides alone.
    const double top = *std::max_element(bandsSynth.begin(), bandsSynth.end());
    double worstLoud = 0, worstQuiet = 0;
    for (std::size_t i = 0; i < bandsSynth.size(); ++i) {
      const double off = std::abs(bandsSynth[i] - bandsRendered[i]);
      if (bandsSynth[i] > top - 20)
        worstLoud = std::max(worstLoud, off);
      else if (bandsSynth[i] > top - 40)
        worstQuiet = std::max(worstQuiet, off);
    }
    qInfo("%s: spectrum by thirds of an octave within %.2f dB (%.2f dB 20 to 40 dB below the loudest)",
          qPrintable(name), worstLoud, worstQuiet);
    QVERIFY2(worstLoud < 1.0, qPrintable(QString::number(worstLoud)));
    QVERIFY2(worstQuiet < 2.0, qPrintable(QString::number(worstQuiet)));
  }

  void aRenderedSongLoopsOverItsLoop_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("as the device") << 44100 << 2;
    QTest::newRow("converted") << 22050 << 1;
  }
  // A song built by hand: half a second of A before its loop, a second of E as its loop. The A
  // sounds once, then the E for ever without a gap, and each round's end is reported.
  void aRenderedSongLoopsOverItsLoop() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    const QByteArray midi = ScoreMidi(kBlipScore);  // one second a round
    WriteFile(FFolder.filePath("song.dat"), midi);
    std::vector<float> samples;
    Tone(samples, channels, rate, 440, 0.5);
    Tone(samples, channels, rate, 660, 1.0);
    const auto* data = reinterpret_cast<const unsigned char*>(midi.constData());
    WriteOggVorbis(FFolder.filePath("song.ogg").toStdString(), samples, channels, rate,
                   {{"LOOPSTART", std::to_string(rate / 2)},
                    {"LOOPLENGTH", std::to_string(rate)},
                    {kMidiDigestTag, MidiDigest(data, static_cast<std::size_t>(midi.size()))}});
    const TPlayed played = PlaySong("song.dat", 3, 0.5, false);
    QVERIFY(played.Complete);
    QVERIFY(!played.Synthesised);
    const int out = played.Rate;
    const std::size_t start = SoundingSpan(played.Out).first;
    QVERIFY(start + 3 * out < played.Out.size());
    const std::size_t tenth = static_cast<std::size_t>(out / 10);
    QVERIFY(std::abs(Pitch(played.Out, out, start + tenth, tenth, 300, 500) - 440) < 10);
    for (double at : {0.7, 1.45, 1.55, 2.3, 2.6, 3.2})
      QVERIFY2(
          std::abs(Pitch(played.Out, out, start + static_cast<std::size_t>(at * out), tenth / 2, 500, 900) -
                   660) < 10,
          qPrintable(QString::number(at)));
    const std::vector<double> levels =
        WindowsDb(played.Out, start, start + 3 * out, static_cast<std::size_t>(out / 100));
    QVERIFY(*std::min_element(levels.begin(), levels.end()) > -20);
    QCOMPARE(played.RoundEnds.size(), std::size_t{3});
    for (int i = 0; i < 3; ++i)
      QVERIFY(std::abs((played.RoundEnds[i] - static_cast<long long>(start)) / double(out) - (i + 1)) < 0.1);
  }

  void aSongThatIsNotTheRenderedOnePlaysThroughTheSynthesiser_data() {
    QTest::addColumn<QString>("rendered");
    QTest::newRow("a player's own MIDI file") << "shipped";
    QTest::newRow("a damaged rendered song") << "cut";
    QTest::newRow("not Ogg at all") << "text";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
  }
  // A MIDI file of one's own under the game's name, beside the game's rendered song, or a song
  // whose rendered file is damaged or no file: the synthesiser plays the MIDI file.
  void aSongThatIsNotTheRenderedOnePlaysThroughTheSynthesiser() {
    QFETCH(QString, rendered);
    WriteFile(FFolder.filePath("ttmusic.dat"), ScoreMidi(kBlipScore));
    const QString ogg = FFolder.filePath("ttmusic.ogg");
    const QByteArray shipped = ReadAll(GameFile("ttmusic.ogg"));
    QVERIFY(!shipped.isEmpty());
    if (rendered == "shipped") WriteFile(ogg, shipped);
    if (rendered == "text") WriteFile(ogg, "LOOPSTART=0\n");
    if (rendered == "folder") QVERIFY(hostile::Make(ogg, hostile::TKind::Folder));
    if (rendered == "fifo") QVERIFY(hostile::Make(ogg, hostile::TKind::Fifo));
    if (rendered == "cut") {
      // The damaged song's digest is the blip's, so only the damage can turn it away.
      const QByteArray midi = ScoreMidi(kBlipScore);
      const auto* data = reinterpret_cast<const unsigned char*>(midi.constData());
      std::vector<float> samples;
      Tone(samples, 2, 44100, 440, 3.0);
      WriteOggVorbis(ogg.toStdString(), samples, 2, 44100,
                     {{"LOOPSTART", "0"},
                      {"LOOPLENGTH", "44100"},
                      {kMidiDigestTag, MidiDigest(data, static_cast<std::size_t>(midi.size()))}});
      const QByteArray whole = ReadAll(ogg);
      hostile::Remove(ogg);
      WriteFile(ogg, whole.left(whole.size() / 5));
    }
    const TPlayed played = PlaySong("ttmusic.dat", 2, 0.2);
    QVERIFY(played.Complete);
    QVERIFY(played.Synthesised);
    const std::vector<std::size_t> onsets = Onsets(played.Out, played.Rate);
    QVERIFY(onsets.size() >= 2);
    QVERIFY(std::abs((onsets[1] - onsets[0]) / double(played.Rate) - 1.0) < 0.05);
  }

  // Bounds the reader holds a rendered song to, on streams built by hand.
  void loopsOutsideTheStreamAreRefused_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("read");
    QTest::newRow("the whole stream") << "0"
                                      << "44100" << true;
    QTest::newRow("past the end") << "1"
                                  << "44100" << false;
    QTest::newRow("too short") << "0"
                               << "100" << false;
    QTest::newRow("no loop") << ""
                             << "" << false;
    QTest::newRow("negative") << "-1"
                              << "22050" << false;
    QTest::newRow("not a number") << "0x10"
                                  << "22050" << false;
    QTest::newRow("huge") << "9223372036854775807"
                          << "22050" << false;
  }
  void loopsOutsideTheStreamAreRefused() {
    QFETCH(QString, start);
    QFETCH(QString, length);
    QFETCH(bool, read);
    std::vector<float> samples;
    Tone(samples, 2, 44100, 440, 1.0);
    std::vector<std::pair<std::string, std::string>> tags;
    if (!start.isEmpty()) tags = {{"LOOPSTART", start.toStdString()}, {"LOOPLENGTH", length.toStdString()}};
    WriteOggVorbis(FFolder.filePath("song.ogg").toStdString(), samples, 2, 44100, tags);
    const std::unique_ptr<TRenderedSong> song = TRenderedSong::FromFile(FFolder.filePath("song.ogg"));
    QCOMPARE(song != nullptr, read);
  }

  void effectsInOtherFormatsPlay_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("Ogg Vorbis, decoded by the game") << "ogg";
    QTest::newRow("AIFF, decoded by SDL2_mixer") << "aiff";
  }
  // Sounds that are no WAV file play too: Ogg Vorbis through the game's own decoder, the
  // formats it does not decode through SDL2_mixer, while the song goes on.
  void effectsInOtherFormatsPlay() {
    QFETCH(QString, format);
    const std::size_t frames = 44100 / 2;
    if (format == "ogg") {
      std::vector<float> samples;
      Tone(samples, 1, 44100, 1000, 0.5);
      WriteOggVorbis(FFolder.filePath("effect.dat").toStdString(), samples, 1, 44100, {});
    } else {
      // A half-second 1 kHz tone, 16-bit mono at 44100 Hz (AIFF: big-endian, an 80-bit rate).
      QByteArray sound;
      for (std::size_t i = 0; i < frames; ++i) {
        const auto v =
            static_cast<qint16>(13000 * std::sin(2 * M_PI * 1000 * static_cast<double>(i) / 44100));
        sound.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
      }
      auto be32 = [](quint32 v) {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (24 - 8 * i));
        return out;
      };
      const QByteArray rate("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10);
      const QByteArray comm = QByteArray("COMM") + be32(18) + QByteArray("\x00\x01", 2) +
                              be32(static_cast<quint32>(frames)) + QByteArray("\x00\x10", 2) + rate;
      const QByteArray ssnd =
          QByteArray("SSND") + be32(static_cast<quint32>(8 + sound.size())) + be32(0) + be32(0) + sound;
      const QByteArray body = QByteArray("AIFF") + comm + ssnd;
      WriteFile(FFolder.filePath("effect.dat"),
                QByteArray("FORM") + be32(static_cast<quint32>(body.size())) + body);
    }
    TDiskAudio disk(1);
    QVERIFY(disk.Open());
    QVERIFY(PlayWaveFile("effect.dat"));
    QVERIFY(QTest::qWaitFor([&] { return disk.Mark() > 44100; }, 30000));
    const std::vector<float> out = disk.Finish();
    const std::size_t start = SoundingSpan(out).first;
    QVERIFY(start + frames <= out.size());
    QCOMPARE(qRound(Pitch(out, disk.Rate(), start + frames / 4, frames / 4, 500, 2000) / 10) * 10, 1000);
  }

 private:
  QTemporaryDir FFolder;
  std::unique_ptr<TInFolder> FIn;
};

QTEST_GUILESS_MAIN(RenderedTest)
#include "rendered_test.moc"
