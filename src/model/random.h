#pragma once
// The random numbers of the rules: the shuffle, the demonstration and the colour draw
// each take theirs from a generator handed to them, so that a seed given again draws
// exactly the same numbers (a game code replays its shuffle so).
#include <cstdint>

// PCG32 (permuted congruential generator, XSH-RR output): small, fast and of good
// statistical quality. A shuffle may draw well over a hundred thousand numbers while
// the player waits, so drawing is inline.
class TRandom {
 public:
  explicit TRandom(std::uint32_t seed);

  std::uint32_t Next() {
    std::uint64_t old = FState;
    FState = old * 6364136223846793005ULL + FIncrement;
    auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((-rotation) & 31u));
  }

  // A uniform integer in 0..n-1; 0 (and no number drawn) when n <= 0.
  int Below(int n) {
    if (n <= 0) return 0;
    // Scaling the 32-bit draw (rather than a library distribution, whose method
    // is not fixed) keeps a seeded sequence the same everywhere.
    return static_cast<int>((static_cast<std::uint64_t>(Next()) * static_cast<std::uint64_t>(n)) >> 32);
  }

 private:
  std::uint64_t FState = 0;
  std::uint64_t FIncrement = 0;
};

// A seed from the wall clock and the steady clock, different at every call.
std::uint32_t ClockSeed();
