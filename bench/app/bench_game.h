#pragma once
// The game folder the window benchmarks play in: the game's own texts, quiet settings and
// game 6 (rectangles, eight-tile rings) on the 6 x 8 grid, with the main window shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/scrambler.h"
#include "store/session.h"

struct TBenchGame {
  QTemporaryDir dir;
  std::unique_ptr<TPuz1> window;

  TBenchGame() {
    QDir::setCurrent(dir.path());
    std::vector<std::string> lines{std::string(StoreMarker) + "=" + StoreMarker};
    QFile source(QStringLiteral(TORVANE_SOURCE_DIR "/data/kelvo.txt"));
    if (source.open(QIODevice::ReadOnly))
      for (const auto& line : DataCodec::SplitLines(source.readAll().toStdString()))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    for (const char* s : {"SOUNDS=0", "MUSICS=0", "HINTENABLED=0", "LASTPUZZLE=6", "LASTLEVEL=3", "SMOOTH=1",
                          "DELTAMOVE=1", "ZOOM=100", "RESUME=0"})
      lines.insert(lines.begin() + 1, s);  // the first match wins
    {
      QFile data(QStringLiteral("Kelvo.dat"));
      if (data.open(QIODevice::WriteOnly))
        data.write(QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(lines))));
    }
    int status = 0;
    if (!OpenGameData({}, status))
      qFatal("the benchmark game folder could not be opened (status %d)", status);
    window = std::make_unique<TPuz1>();
    window->show();
  }
};

inline TBenchGame& Game() {
  static TBenchGame game;
  return game;
}

// Runs the benchmarks with the game folder's session, then closes the window and the data
// file before the application goes.
inline int RunBenchmarks(int argc, char** argv) {
  QApplication app(argc, argv);
  TSession session;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Game().window.reset();
  CloseGameData();
  return 0;
}
