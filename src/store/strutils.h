#pragma once
// Text helpers of the desktop game: the model's byte helpers (word rule, trimming,
// hexadecimal) and the ones that need Unicode case rules, for names typed by the player.
#include <string>
#include <string_view>

#include "model/text.h"

// Lower-cased, trimmed, first character upper-cased (UTF-8 aware).
std::string NormalizeTitle(std::string_view text);

// Case-insensitive comparison of UTF-8 texts.
bool SameTextNoCase(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view text);
