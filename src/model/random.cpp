/*
 * Seeds the generator and mixes a 32-bit seed from two clocks.
 */
#include "model/random.h"

#include <chrono>

namespace {

constexpr std::uint64_t kStream = 0x5851f42d4c957f2dULL;

}  // namespace

// The low bit keeps the increment odd, which the full period needs.
TRandom::TRandom(std::uint32_t seed) : FIncrement((kStream << 1u) | 1u) {
  Next();
  FState += seed;
  Next();
}

std::uint32_t ClockSeed() {
  auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::uint64_t mixed = wall ^ (steady << 32 | steady >> 32);
  // Folds in the high half before truncation drops it.
  return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}
