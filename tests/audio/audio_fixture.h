#pragma once
// Audio tests listen to what really came out: SDL's disk driver writes the mixed output to a raw
// file (16-bit stereo), which is read back and measured here.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects.h"
#include "midi.h"
#include "platform/audio.h"
#include "score.h"

namespace fixture {

// Below this an output window counts as silence (the synthesiser's dither sits near -96 dBFS).
constexpr double kSilentDb = -50;

inline double Db(double level) {
  return 20 * std::log10(std::max(level, 1e-9));
}

// One run of the audio device writing into a fresh raw file. fastDelayMs >= 0 lets the driver
// render faster than real time (it waits that long between buffers instead of a buffer's length).
class TDiskAudio {
 public:
  explicit TDiskAudio(int fastDelayMs = -1, const char* driver = "disk") {
    ShutdownAudio();
    FPath = FDir.filePath("output.raw");
    qputenv("SDL_AUDIODRIVER", driver);
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(FPath));
    if (fastDelayMs >= 0)
      qputenv("SDL_DISKAUDIODELAY", QByteArray::number(fastDelayMs));
    else
      qunsetenv("SDL_DISKAUDIODELAY");
  }
  ~TDiskAudio() { ShutdownAudio(); }
  TDiskAudio(const TDiskAudio&) = delete;
  TDiskAudio& operator=(const TDiskAudio&) = delete;

  // Opens the device now (as the game does at start-up) and checks the output format.
  bool Open() {
    const std::optional<TAudioFormat> format = AudioOutputFormat();
    if (!format) return false;
    FRate = format->Rate;
    return format->Channels == 2 && format->BitsPerSample == 16;
  }
  int Rate() const { return FRate; }

  // Frames written so far: where the output stands now (the file lags by a buffer or so).
  long long Mark() const { return QFileInfo(FPath).size() / 4; }

  // Closes the device and returns the output, mono, from -1 to 1.
  std::vector<float> Finish() {
    ShutdownAudio();
    QFile file(FPath);
    std::vector<float> mono;
    if (!file.open(QIODevice::ReadOnly)) return mono;
    const QByteArray bytes = file.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    const qsizetype frames = bytes.size() / 4;
    mono.reserve(static_cast<std::size_t>(frames));
    for (qsizetype i = 0; i < frames; ++i)
      mono.push_back(static_cast<float>((samples[2 * i] + samples[2 * i + 1]) / 65536.0));
    return mono;
  }

 private:
  QTemporaryDir FDir;
  QString FPath;
  int FRate = 44100;
};

inline double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  to = std::min(to, s.size());
  if (from >= to) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline double Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(double(s[i])));
  return peak;
}

// Level of consecutive windows, in dBFS.
inline std::vector<double> WindowsDb(const std::vector<float>& s, std::size_t from, std::size_t to,
                                     std::size_t window) {
  std::vector<double> out;
  for (std::size_t at = from; at + window / 2 < std::min(to, s.size()); at += window)
    out.push_back(Db(Rms(s, at, std::min(at + window, to))));
  return out;
}

// Starts of sound after silence, in frames, judged on 10 ms windows.
inline std::vector<std::size_t> Onsets(const std::vector<float>& s, int rate, std::size_t from = 0) {
  const auto window = static_cast<std::size_t>(rate / 100);
  std::vector<std::size_t> out;
  bool sounding = false;
  for (std::size_t at = from; at + window <= s.size(); at += window) {
    const bool now = Db(Rms(s, at, at + window)) > kSilentDb;
    if (now && !sounding) out.push_back(at);
    sounding = now;
  }
  return out;
}

// First and one past the last frame louder than the given level; (0, 0) when there is none.
inline std::pair<std::size_t, std::size_t> SoundingSpan(const std::vector<float>& s, double db = -60) {
  const double floor = std::pow(10.0, db / 20);
  std::size_t first = s.size(), last = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::abs(s[i]) > floor) {
      first = std::min(first, i);
      last = i + 1;
    }
  return first < last ? std::make_pair(first, last) : std::make_pair(std::size_t{0}, std::size_t{0});
}

// The strongest period between 1/highHz and 1/lowHz, as a frequency (autocorrelation).
inline double Pitch(const std::vector<float>& s, int rate, std::size_t from, std::size_t length, double lowHz,
                    double highHz) {
  const auto shortest = static_cast<std::size_t>(rate / highHz),
             longest = static_cast<std::size_t>(rate / lowHz);
  double best = -1;
  std::size_t bestLag = shortest;
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    double sum = 0;
    for (std::size_t i = from; i < from + length && i + lag < s.size(); ++i) sum += double(s[i]) * s[i + lag];
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  return rate / static_cast<double>(bestLag);
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray Bytes(const std::vector<unsigned char>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// A plain sine tone as a WAV file, with short fades.
inline QByteArray ToneWav(double hertz, double seconds, double level = 0.5) {
  gensounds::TSamples samples(static_cast<std::size_t>(seconds * gensounds::kWaveRate));
  const double fade = 0.005 * gensounds::kWaveRate;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double edge = std::min({1.0, i / fade, (samples.size() - i) / fade});
    samples[i] = static_cast<float>(level * edge * std::sin(2 * M_PI * hertz * i / gensounds::kWaveRate));
  }
  return Bytes(gensounds::WriteWav(samples));
}

// A MIDI file from a score text (the game's own notation).
inline QByteArray ScoreMidi(const std::string& score) {
  return Bytes(gensounds::WriteMidi(gensounds::ReadScore(score, "fixture")));
}

// One second a round: a short piano note, then silence. Its start is easy to hear again.
inline const char* kBlipScore = R"(
tempo 120
meter 2/4
part blip
  program 1
  channel 1
  reverb 0
  velocity 110
  notes
    | c5:1/4 r:7/4 |
  end
end
)";

// Four seconds of an organ chord that never fades: a restart would leave a hole in it.
inline const char* kDroneScore = R"(
tempo 60
meter 4/4
part drone
  program 17
  channel 1
  reverb 0
  velocity 100
  gate 100
  notes
    | c4+g4:4 |
  end
end
)";

// Runs the test body with the given folder as the current directory, as the game runs in its folder.
class TInFolder {
 public:
  explicit TInFolder(const QString& folder) : FPrevious(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~TInFolder() { QDir::setCurrent(FPrevious); }

 private:
  QString FPrevious;
};

}  // namespace fixture
