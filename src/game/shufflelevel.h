#pragma once
// How far a new game is mixed: a few turns for a gentle start, more for a medium one, or
// the full shuffle. Kept in the data file under "SHUFFLELEVEL" ("gentle", "medium" or
// "full"); a missing or unknown value reads as the full shuffle, so a data file from
// before the choice plays as it always did.
#include <optional>
#include <string_view>

class TKeyStore;

enum class TShuffleLevel { Full, Gentle, Medium };

inline constexpr char kShuffleLevelKey[] = "SHUFFLELEVEL";
inline constexpr int kGentleTurns = 5, kMediumTurns = 15;

// The single steps of a short shuffle; 0 for the full one.
int ShuffleTurnsOf(TShuffleLevel level);
// The level whose short shuffle takes `turns` steps (0: Full); nullopt for any other count.
std::optional<TShuffleLevel> ShuffleLevelOf(int turns);

TShuffleLevel ReadShuffleLevel(const TKeyStore& store);
void WriteShuffleLevel(TKeyStore& store, TShuffleLevel level);
// The stored word of a level, and the level of a stored word.
std::string_view ShuffleLevelWord(TShuffleLevel level);
std::optional<TShuffleLevel> ShuffleLevelOfWord(std::string_view word);
