#pragma once
// Text helpers of the rules and the stored forms: the word rule, trimming, hexadecimal
// and decimal conversion. Bytes only, no locale: the front ends add what needs one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Words of `text` for one separator character: maximal runs of other characters.
// Separators at either end or in a row never make empty words.
int WordCount(std::string_view text, char sep);
// Word `n` (counted from 1); the empty text past the last word or for n < 1.
// For one lookup; a loop over every word takes SplitWords.
std::string ExtractWord(int n, std::string_view text, char sep);
// The first `maxWords` words of `text` in one pass, by the same rule. Lists read from
// the data file can be of any length; each caller bounds them by what it can use.
std::vector<std::string> SplitWords(std::string_view text, char sep, std::size_t maxWords);

// Removes leading and trailing spaces (code 32 only).
std::string Trim(std::string_view text);

// Upper-case hexadecimal with at least `digits` digits.
std::string IntToHex(long long value, int digits);
// Reads a hexadecimal integer ("$" prefix accepted); 0 when the text is not one.
long long HexToInt(std::string_view text);

// Equal as bytes, ASCII letters in either case alike; any other byte matches only itself.
bool SameAsciiNoCase(std::string_view a, std::string_view b);

// Decimal conversion as the store does it: an optional sign, then decimal digits or
// "$" and hexadecimal digits; nothing else ("0x10" is not a number). Returns false
// when the text is not an integer that fits 32 bits.
bool TryStrToInt(std::string_view text, int& value);
// The same, but a number beyond 32 bits gives the nearest int (-2147483648 or
// 2147483647) instead of failing: only text that is no number at all gives false.
bool TryStrToIntClamped(std::string_view text, int& value);
