#pragma once
// Boards and shuffles made the way the desktop game makes them, for the tests that run
// inside a session: the session's store for user puzzles, its tuning, seeds from
// FreshSeed (the test seed while one is set), and the game recorded as the one on screen.
#include <memory>
#include <optional>
#include <string_view>

#include "game/puzzle.h"
#include "game/resume.h"
#include "model/board.h"
#include "model/random.h"
#include "model/shuffle.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"

inline std::unique_ptr<TBoard> CreateBoard(int game, int grid, bool shuffle) {
  TPuzzleId shown;
  shown.Game = game ? game : std::max(Session().CurrentGame, 1);
  shown.Grid = grid ? grid : std::max(Session().CurrentGrid, 1);
  shown.Family = Session().PictureMode ? TFamily::Picture : TFamily::Numbered;
  RecordGameOnScreen(shown);
  std::unique_ptr<TBoard> board = CreateBoard(shown.Game, shown.Grid, Session().Store.get());
  if (shuffle) {
    TRandom random(FreshSeed());
    ShuffleBoard(*board, random, SessionTuning());
  }
  return board;
}

inline std::unique_ptr<TBoard> BuildBoard(const TGameSetup& setup) {
  return BuildBoard(setup, Session().Store.get());
}

inline int ShuffleBoard(TBoard& board, int maxPasses = MaxShufflePasses,
                        TRotorPick pick = TRotorPick::Single) {
  TRandom random(FreshSeed());
  return ShuffleBoard(board, random, SessionTuning(), maxPasses, pick);
}

inline int ShuffleBoardStepwise(TBoard& board, int maxPasses = MaxShufflePasses) {
  TRandom random(FreshSeed());
  return ShuffleBoardStepwise(board, random, SessionTuning(), maxPasses);
}

inline int ShuffleStrictness() {
  return ShuffleStrictness(SessionTuning());
}
inline int OverloadThreshold(int lineLength) {
  return OverloadThreshold(lineLength, SessionTuning());
}
inline bool RowOverloaded(const TBoard& board, int row) {
  return RowOverloaded(board, row, SessionTuning());
}
inline bool ColumnOverloaded(const TBoard& board, int col) {
  return ColumnOverloaded(board, col, SessionTuning());
}

// Draws for tests that want some turns, from one generator seeded once.
inline TRandom& TestRandom() {
  static TRandom random(FreshSeed());
  return random;
}
inline int Random(int n) {
  return TestRandom().Below(n);
}
inline int RandomTurn(const TBtn& rotor) {
  return RandomTurn(rotor, TestRandom());
}

inline std::optional<TGameSnapshot> ParseResumeText(std::string_view text, TFamily family,
                                                    const TPictureFinder& pictures) {
  return ParseResumeText(text, family, Session().Store.get(), pictures);
}
