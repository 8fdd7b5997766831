#pragma once
// The program-wide values for a test class: one session for the whole run of the
// class, or a new one per test where init() calls Renew(), so that no test sees what
// the one before it left behind.
#include <optional>

#include "store/session.h"

class TFreshSession {
 public:
  TFreshSession() { Renew(); }
  // Ends the session of the last test (its store writes what is pending) and starts one
  // as the program has it at start-up.
  void Renew() {
    FSession.reset();
    FSession.emplace();
  }

 private:
  std::optional<TSession> FSession;
};
