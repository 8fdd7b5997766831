// Speed of the main window's hot paths: a New game on the largest board (shuffle,
// freeing and rebuilding every control, layout), one step of a slide and the painting
// of a ring preview.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_game.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/msgdlg.h"
#include "ui/ringoverlay.h"

namespace {

// Every question answered yes: the rounds start game after game without a dialog.
struct TAlwaysYes : TPlayAsker {
  bool Confirm(TQuestion) override { return true; }
};

TPlayAsker& AlwaysYes() {
  static TAlwaysYes yes;
  return yes;
}

void BM_NewGameLargestBoard(benchmark::State& state) {
  TPuz1& w = *Game().window;
  for (auto _ : state) {
    w.SetAsker(&AlwaysYes());  // no confirmation between rounds
    w.NewGameItemClick();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_NewGameLargestBoard)->Unit(benchmark::kMillisecond);

void BM_SlideStepEightTiles(benchmark::State& state) {
  TPuz1& w = *Game().window;
  w.SetAsker(&AlwaysYes());
  w.NewGameItemClick();
  // Until the window is exposed a repaint draws nothing; run alone, this is the first
  // time the benchmark gives the event loop a turn.
  QCoreApplication::processEvents();
  TBtn* rotor = nullptr;
  for (int r = 1; r < w.Board()->Rows && !rotor; ++r)
    for (int c = 1; c < w.Board()->Cols && !rotor; ++c)
      if (w.Board()->RotorAt(r, c)->Count() == 8) rotor = w.Board()->RotorAt(r, c);
  if (!rotor) {
    state.SkipWithError("no ring of eight tiles");
    return;
  }
  // Each iteration: one step of a one-pixel slide; the step paints the moved pieces and
  // the cells they leave itself, as the slide runs no event loop.
  rotor->TurnForward();
  for (auto _ : state) {
    if (w.Screen().AnimationStep(*rotor)) {
      state.PauseTiming();
      rotor->TurnForward();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SlideStepEightTiles)->Unit(benchmark::kMicrosecond);

// The board laid out again for a new zoom, as a window being resized asks for: every
// control moved and sized, the border rebuilt, and the images painted for the new size
// (each round another zoom, so none comes from the images kept painted).
void BM_RelayoutNewZoomLargestBoard(benchmark::State& state) {
  TPuz1& w = *Game().window;
  w.SetAsker(&AlwaysYes());
  w.NewGameItemClick();
  QCoreApplication::processEvents();
  int percent = 100;
  for (auto _ : state) {
    percent = percent >= 190 ? 101 : percent + 1;
    w.ZoomTo(percent);
  }
  w.ZoomTo(100);
}
BENCHMARK(BM_RelayoutNewZoomLargestBoard)->Unit(benchmark::kMillisecond);

// Painting the board's images for a new zoom, which follows a resize once it has stopped:
// those a board of one colour set shows (its six row faces, its border, the rotor knob).
void BM_PaintImagesNewZoom(benchmark::State& state) {
  Game();
  int percent = 100;
  for (auto _ : state) {
    percent = percent >= 190 ? 101 : percent + 1;
    ZoomBoardImages(percent / 100.0);
    for (int i = 0; i < 8; ++i) {
      if (i < 6) benchmark::DoNotOptimize(GameTiles->Pixmap(i));
      benchmark::DoNotOptimize(TargetTiles->Pixmap(i));
    }
    benchmark::DoNotOptimize(Buttons->Pixmap(0));
  }
  ZoomBoardImages(1.0);
}
BENCHMARK(BM_PaintImagesNewZoom)->Unit(benchmark::kMillisecond);

// The same between two zooms whose images are kept painted (a window maximised and back).
void BM_RelayoutKnownZoomLargestBoard(benchmark::State& state) {
  TPuz1& w = *Game().window;
  w.SetAsker(&AlwaysYes());
  w.NewGameItemClick();
  QCoreApplication::processEvents();
  bool large = false;
  for (auto _ : state) {
    large = !large;
    w.ZoomTo(large ? 200 : 150);
  }
  w.ZoomTo(100);
}
BENCHMARK(BM_RelayoutKnownZoomLargestBoard)->Unit(benchmark::kMillisecond);

// One step of an eight-tile slide on the board at 200 %: twice the pixels to paint.
void BM_SlideStepEightTilesAt200(benchmark::State& state) {
  TPuz1& w = *Game().window;
  w.ZoomTo(200);
  BM_SlideStepEightTiles(state);
  w.ZoomTo(100);
}
BENCHMARK(BM_SlideStepEightTilesAt200)->Unit(benchmark::kMicrosecond);
// A whole turn of an eight-tile ring at the shipped speed (2 pixels a step, a pause of 8 ms), at
// the designed size and at 200 % (where the step grows with the zoom): the slide's length against
// its design, its steps times the pause. Its repaints must not make it longer.
void BM_WholeSlideShippedSpeed(benchmark::State& state) {
  TPuz1& w = *Game().window;
  TConfiguration& config = Session().Config;
  const int smooth = config.Smooth, delta = config.DeltaMove;
  config.Smooth = 9;
  config.DeltaMove = 2;
  w.ZoomTo(static_cast<int>(state.range(0)));
  w.SetAsker(&AlwaysYes());
  w.NewGameItemClick();
  QCoreApplication::processEvents();
  TBtn* rotor = nullptr;
  for (int r = 1; r < w.Board()->Rows && !rotor; ++r)
    for (int c = 1; c < w.Board()->Cols && !rotor; ++c)
      if (w.Board()->RotorAt(r, c)->Count() == 8) rotor = w.Board()->RotorAt(r, c);
  if (!rotor) {
    state.SkipWithError("no ring of eight tiles");
    return;
  }
  // The design: a pause after every step that leaves a piece short of its cell.
  rotor->TurnForward();
  int pauses = 0;
  while (!w.Screen().AnimationStep(*rotor)) ++pauses;
  const double design = pauses * (config.Smooth - 1);
  for (auto _ : state) {
    rotor->TurnForward();
    w.Screen().AnimateTurn(*rotor);
  }
  state.counters["design_ms"] = design;
  state.counters["steps"] = pauses + 1;
  config.Smooth = smooth;
  config.DeltaMove = delta;
  w.ZoomTo(100);
}
BENCHMARK(BM_WholeSlideShippedSpeed)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

// The ring preview of an eight-tile ring with the cursor, painted on the largest board
// (the target: well under a millisecond).
void BM_RingPreviewPaint(benchmark::State& state) {
  TPuz1& w = *Game().window;
  w.SetAsker(&AlwaysYes());
  w.NewGameItemClick();
  auto* overlay = w.Screen().BoardPanel()->findChild<TRingOverlay*>();
  TCustBtn* button = w.Screen().BoardPanel()->findChild<TCustBtn*>(ButtonName(2, 4));
  TBtn* rotor = w.Board()->RotorAt(2, 4);
  if (!overlay || !button || rotor->Count() != 8) {
    state.SkipWithError("no ring of eight tiles at 2, 4");
    return;
  }
  QImage target(w.Screen().BoardPanel()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    overlay->ShowState(RingPreview(RingCells(*rotor), Session().CellPitch), button->geometry());
    overlay->render(&target);
  }
}
BENCHMARK(BM_RingPreviewPaint)->Unit(benchmark::kMicrosecond);

// Building and laying out the confirmation a New game asks, as every message does.
void BM_ConfirmationDialog(benchmark::State& state) {
  Game();
  for (auto _ : state) {
    TMsgDlg dialog;
    dialog.Prepare(QPoint(0, 0), TMsgKind::Confirmation, QStringLiteral("Abandon this game?"));
  }
}
BENCHMARK(BM_ConfirmationDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunBenchmarks(argc, argv);
}
