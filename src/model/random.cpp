#include "model/random.h"

#include <chrono>

namespace random_internal {

constinit TPcg32 Generator;

void TPcg32::Seed(std::uint64_t seed, std::uint64_t stream) {
  FState = 0;
  FIncrement = (stream << 1u) | 1u;
  Next();
  FState += seed;
  Next();
}

}  // namespace random_internal

namespace {

using random_internal::Generator;

constexpr std::uint64_t kStream = 0x5851f42d4c957f2dULL;
std::optional<std::uint32_t> TestSeed;
std::optional<std::uint32_t> ScopedSeed;

void SeedFromClock() {
  auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Generator.Seed(wall ^ (steady << 32 | steady >> 32), kStream);
}

// Draws taken before any Randomize (the colour draw, the demo) come from the clock too.
const bool SeededAtStart = (SeedFromClock(), true);

}  // namespace

void Randomize() {
  if (ScopedSeed)
    Generator.Seed(*ScopedSeed, kStream);
  else if (TestSeed)
    Generator.Seed(*TestSeed, kStream);
  else
    SeedFromClock();
}

void SetTestSeed(std::optional<std::uint32_t> seed) {
  TestSeed = seed;
  Randomize();
}

TSeedScope::TSeedScope(std::uint32_t seed) : FOuter(ScopedSeed) {
  ScopedSeed = seed;
}

TSeedScope::~TSeedScope() {
  ScopedSeed = FOuter;
  // What follows should not be predictable from the scope's seed.
  Randomize();
}
