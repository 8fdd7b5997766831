#pragma once
// The keys of keyboard play: the arrows move the cursor over the rotor buttons, Z and
// Shift+Space turn its rotor back, X and Space forward.
#include <Qt>
#include <optional>

#include "game/cursor.h"
#include "game/game.h"

struct TPlayKey {
  std::optional<TCursorMove> Move;  // none: a turn
  TTurnDir Turn = TTurnDir::Forward;
};

// What key does in play; none when it is not a key of play (other modifiers held).
std::optional<TPlayKey> PlayKeyOf(int key, Qt::KeyboardModifiers modifiers);
