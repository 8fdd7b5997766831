/*
 * Maps the shuffle levels to turn counts and to stored words. Both reverse lookups try every level
 * through the forward function, so the counts and words are written in one place; a new level must
 * also join the lists in those loops.
 */
#include "game/shufflelevel.h"

#include <string>

#include "model/keystore.h"
#include "model/text.h"

int ShuffleTurnsOf(TShuffleLevel level) {
  switch (level) {
    case TShuffleLevel::Gentle:
      return kGentleTurns;
    case TShuffleLevel::Medium:
      return kMediumTurns;
    case TShuffleLevel::Full:
      break;
  }
  return 0;
}

// 5 gives Gentle, 15 Medium and 0 Full; 7 matches no level and gives nullopt.
std::optional<TShuffleLevel> ShuffleLevelOf(int turns) {
  for (TShuffleLevel level : {TShuffleLevel::Full, TShuffleLevel::Gentle, TShuffleLevel::Medium})
    if (ShuffleTurnsOf(level) == turns) return level;
  return std::nullopt;
}

std::string_view ShuffleLevelWord(TShuffleLevel level) {
  switch (level) {
    case TShuffleLevel::Gentle:
      return "gentle";
    case TShuffleLevel::Medium:
      return "medium";
    case TShuffleLevel::Full:
      break;
  }
  return "full";
}

// Case is ignored, so "GENTLE" also reads as Gentle.
std::optional<TShuffleLevel> ShuffleLevelOfWord(std::string_view word) {
  for (TShuffleLevel level : {TShuffleLevel::Full, TShuffleLevel::Gentle, TShuffleLevel::Medium})
    if (SameAsciiNoCase(word, ShuffleLevelWord(level))) return level;
  return std::nullopt;
}

TShuffleLevel ReadShuffleLevel(const TKeyStore& store) {
  // An empty string matches no word, so it ends up as Full too.
  return ShuffleLevelOfWord(store.ReadString(kShuffleLevelKey)).value_or(TShuffleLevel::Full);
}

void WriteShuffleLevel(TKeyStore& store, TShuffleLevel level) {
  store.WriteString(kShuffleLevelKey, ShuffleLevelWord(level));
}
