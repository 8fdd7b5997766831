#pragma once
// The game clock: milliseconds of play, from the first turn to the win, without the
// time the game was paused. The time source is injected so that tests need not wait.
#include <cstdint>
#include <functional>
#include <string>

// Milliseconds on some steady clock; only differences are used.
using TTimeSource = std::function<std::int64_t()>;
// The real one: std::chrono::steady_clock.
std::int64_t SteadyMilliseconds();

class TClock {
 public:
  // Idle: no turn yet. Stopped: the game was won.
  enum class TState { Idle, Running, Paused, Stopped };

  explicit TClock(TTimeSource now = SteadyMilliseconds);

  // Back to Idle at 0.
  void Reset();
  // A move was made: an idle, paused or stopped clock runs (on from where it stood).
  void Run();
  // The window was minimised, lost the focus or the player paused: a running clock waits.
  void Pause();
  // A paused clock runs again; an idle or stopped one stays as it is.
  void Resume();
  // The win: the time stands still until a later move.
  void Stop();
  // A clock brought back from a saved game: paused at elapsed, or idle when that is 0
  // and no move has been made.
  void Restore(std::int64_t elapsedMs, bool started);

  std::int64_t ElapsedMs() const;
  TState State() const { return FState; }
  bool Running() const { return FState == TState::Running; }

 private:
  // Adds the running stretch up to now to the total.
  void Bank();

  TTimeSource FNow;
  TState FState = TState::Idle;
  std::int64_t FBanked = 0;  // elapsed before the current running stretch
  std::int64_t FSince = 0;   // start of the current running stretch
};

// "m:ss", and "h:mm:ss" from an hour on; seconds are truncated, negatives count as 0.
std::string FormatClock(std::int64_t ms);

// How long a running clock that stands at ms takes to show its next second, with a millisecond
// to spare so that a timer firing on the dot finds the new second already there (1 to 1001 ms).
std::int64_t MsToNextShownSecond(std::int64_t ms);
