/*
 * Counts playing time as a banked total plus the stretch now running. Pause and Stop bank that
 * stretch, Run opens a new one, and ElapsedMs adds the open one without changing anything.
 */
#include "game/clock.h"

#include <algorithm>
#include <chrono>

std::int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TClock::TClock(TTimeSource now) : FNow(std::move(now)) {}

void TClock::Reset() {
  FState = TState::Idle;
  FBanked = 0;
}

// FSince is left alone, so callers must leave Running at once or the stretch would count twice.
void TClock::Bank() {
  if (FState != TState::Running) return;
  // A steady source never runs backwards; a faulty one must not take time away.
  FBanked += std::max<std::int64_t>(0, FNow() - FSince);
}

void TClock::Run() {
  // Restarting FSince here would lose the stretch already under way.
  if (FState == TState::Running) return;
  FSince = FNow();
  FState = TState::Running;
}

void TClock::Pause() {
  if (FState != TState::Running) return;
  Bank();
  FState = TState::Paused;
}

void TClock::Resume() {
  if (FState == TState::Paused) Run();
}

void TClock::Stop() {
  Bank();
  FState = TState::Stopped;
}

void TClock::Restore(std::int64_t elapsedMs, bool started) {
  FBanked = std::max<std::int64_t>(0, elapsedMs);
  FState = started || FBanked > 0 ? TState::Paused : TState::Idle;
}

std::int64_t TClock::ElapsedMs() const {
  if (FState != TState::Running) return FBanked;
  return FBanked + std::max<std::int64_t>(0, FNow() - FSince);
}

std::string FormatClock(std::int64_t ms) {
  const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
  const std::int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (hours > 0) return std::to_string(hours) + ":" + two(minutes) + ":" + two(rest);
  return std::to_string(minutes) + ":" + two(rest);
}

std::int64_t MsToNextShownSecond(std::int64_t ms) {
  // At 2300 ms this gives 1000 - 300 + 1 = 701, which lands on 3001.
  return 1000 - std::max<std::int64_t>(0, ms) % 1000 + 1;
}
