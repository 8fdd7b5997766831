// What a change of music costs the GUI thread: the window switches between the calm and the lively
// track at every New game and back at the idle board. The song's MIDI file is read and its digest
// taken, and the song handed to the audio thread, which opens the rendered song there (or the
// synthesiser, loaded once, for a MIDI file of the player's own), so the call should stay well
// under 2 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QDir>
#include <thread>

#include "platform/audio.h"
#include "platform/music.h"

namespace {

void BM_TrackSwitch(benchmark::State& state) {
  QDir::setCurrent(QStringLiteral(TORVANE_GAME_DIR));
  TMediaPlayer player;
  TMusicState music{&player, false};
  // The device is ready, as a few seconds into a game.
  StartMusicFor(music, true, true);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  bool idle = false;
  for (auto _ : state) {
    StartMusicFor(music, true, idle);
    idle = !idle;
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["failed"] = music.MusicFailed;
  player.Close();
}
BENCHMARK(BM_TrackSwitch)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The first switch of a run, while the audio thread is still opening the libraries and the device:
// the GUI thread must not wait for them.
void BM_FirstTrack(benchmark::State& state) {
  QDir::setCurrent(QStringLiteral(TORVANE_GAME_DIR));
  for (auto _ : state) {
    TMediaPlayer player;
    TMusicState music{&player, false};
    StartMusicFor(music, true, true);
    state.PauseTiming();
    ShutdownAudio();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstTrack)->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ShutdownAudio();
  return 0;
}
