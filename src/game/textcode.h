#pragma once
// The small text codecs behind game codes, resume records and best results: strict
// fields and numbers, escaped names, hexadecimal and a hash for checksums. Every
// reader here works in one pass and refuses rather than guesses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gametext {

// Splits at every separator, keeping empty fields ("a..b" has three fields), and at
// most `most` fields: the last one takes the rest of the text, separators included.
std::vector<std::string_view> SplitFields(std::string_view text, char sep, std::size_t most = SIZE_MAX);

// Decimal digits with an optional leading "-", and nothing else, within [low, high].
std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t low, std::int64_t high);
// One to `digits` hexadecimal digits, either case.
std::optional<std::uint64_t> ParseHex(std::string_view text, int digits);
// Exactly `digits` upper-case hexadecimal digits of the low bits of value.
std::string Hex(std::uint64_t value, int digits);

// Letters, digits, ".", "_" and "-" stay; every other byte becomes "%" and two
// upper-case hexadecimal digits, so the result has no separator, space or
// non-ASCII byte in it.
std::string Escape(std::string_view text);
// The inverse; nullopt for a "%" not followed by two hexadecimal digits or for a
// byte that Escape would have escaped.
std::optional<std::string> Unescape(std::string_view text);

// True when text holds a control character: a byte below 32 (NUL, line breaks, tabs
// included) or DEL. Text read back from a code or record must not carry one.
bool HasControl(std::string_view text);

// 64-bit FNV-1a: stable across machines and builds, which is all a checksum here needs.
std::uint64_t Hash(std::string_view text);
// The hash folded to `digits` hexadecimal digits.
std::string Checksum(std::string_view text, int digits);

}  // namespace gametext
