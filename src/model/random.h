#pragma once
// The one random generator of the program: the shuffle, the demonstration and
// the colour draw all take their numbers from it. Tests fix its seed.
#include <cstdint>
#include <optional>

// Reseeds the generator: from the clock, or from the test seed when one is set.
void Randomize();
// A uniform integer in 0..n-1; 0 (and no number drawn) when n <= 0.
inline int Random(int n);
// Fixes the seed that Randomize uses (and reseeds at once); nullopt returns to the clock.
void SetTestSeed(std::optional<std::uint32_t> seed);

// While one lives, Randomize seeds with its seed, ahead of the clock and the test
// seed: a shuffle replayed from a game code must draw exactly the numbers it drew
// first. Scopes nest; when one ends the generator is reseeded by the rule in force.
class TSeedScope {
 public:
  explicit TSeedScope(std::uint32_t seed);
  ~TSeedScope();
  TSeedScope(const TSeedScope&) = delete;
  TSeedScope& operator=(const TSeedScope&) = delete;

 private:
  std::optional<std::uint32_t> FOuter;
};

namespace random_internal {

// PCG32 (permuted congruential generator, XSH-RR output): small, fast and of
// good statistical quality. A shuffle may draw well over a hundred thousand
// numbers while the player waits, so drawing is inline.
class TPcg32 {
 public:
  void Seed(std::uint64_t seed, std::uint64_t stream);
  std::uint32_t Next() {
    std::uint64_t old = FState;
    FState = old * 6364136223846793005ULL + FIncrement;
    auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((-rotation) & 31u));
  }

 private:
  std::uint64_t FState = 0x853c49e6748fea9bULL;
  std::uint64_t FIncrement = 0xda3e39cb94b95bdbULL;
};

extern TPcg32 Generator;

}  // namespace random_internal

inline int Random(int n) {
  if (n <= 0) return 0;
  // Scaling the 32-bit draw (rather than a library distribution, whose method
  // is not fixed) keeps a seeded sequence the same everywhere.
  return static_cast<int>(
      (static_cast<std::uint64_t>(random_internal::Generator.Next()) * static_cast<std::uint64_t>(n)) >> 32);
}
