// Speed of the help window's document: the RTF read into a document and laid out at the
// window's width, for the shipped help and for documents of a megabyte in three shapes.
// Every shape should take about as long per byte; one unbroken word once took minutes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTextDocument>

#include "platform/rtf.h"

namespace {

enum TShape { Word, Words, Paragraphs };

// A megabyte of text in one shape: one unbroken word, one paragraph of short words, or
// lines of 80 letters each a paragraph of its own.
QByteArray Megabyte(TShape shape) {
  QByteArray rtf("{\\rtf1\\ansi ");
  for (int i = 0; i < (1 << 20); ++i) {
    if (shape == Words && i % 8 == 7)
      rtf += ' ';
    else if (shape == Paragraphs && i % 80 == 79)
      rtf += "\\par ";
    else
      rtf += 'a';
  }
  return rtf + "}";
}

void ReadAndLayOut(benchmark::State& state, const QByteArray& rtf) {
  for (auto _ : state) {
    QTextDocument doc;
    LoadRtf(doc, rtf);
    doc.setTextWidth(760);  // the help window's text at its shipped size
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rtf.size());
}

void BM_ShippedHelp(benchmark::State& state) {
  QFile file(QStringLiteral(TORVANE_SOURCE_DIR "/data/torvane.rtf"));
  if (!file.open(QIODevice::ReadOnly)) {
    state.SkipWithError("data/torvane.rtf cannot be read");
    return;
  }
  ReadAndLayOut(state, file.readAll());
}
BENCHMARK(BM_ShippedHelp)->Unit(benchmark::kMillisecond);

void BM_Megabyte(benchmark::State& state) {
  ReadAndLayOut(state, Megabyte(static_cast<TShape>(state.range(0))));
}
BENCHMARK(BM_Megabyte)
    ->ArgName("shape")
    ->Arg(Word)
    ->Arg(Words)
    ->Arg(Paragraphs)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
