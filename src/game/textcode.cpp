/*
 * Provides the strict readers and writers that text records are built from. Readers return nullopt
 * at the first character they cannot accept, so callers test one result instead of handling
 * partial values. Escape keeps separators out of names, which lets SplitFields cut a record
 * without knowing about escapes, and Checksum builds on Hash and Hex.
 */
#include "game/textcode.h"

namespace gametext {

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

int HexDigit(char ch) {
  if (IsDigit(ch)) return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

bool Plain(char ch) {
  return IsDigit(ch) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '.' || ch == '_' ||
         ch == '-';
}

}  // namespace

// "a|b|c" with most 2 gives "a" and "b|c". The result has at least one field, as empty text gives
// one empty field. The views point into text, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text, char sep, std::size_t most) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() + 1 < most) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) break;
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t low, std::int64_t high) {
  const bool negative = !text.empty() && text[0] == '-';
  // A lone "-" leaves nothing behind and is refused below. Leading zeros are accepted, so "007"
  // reads as 7.
  if (negative) text.remove_prefix(1);
  // Eighteen digits cannot overflow 64 bits, and no field here needs more.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseHex(std::string_view text, int digits) {
  // Beyond 16 digits the shift below would push the top bits out of the 64-bit value.
  if (text.empty() || text.size() > static_cast<std::size_t>(digits) || digits > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char ch : text) {
    const int digit = HexDigit(ch);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::string Hex(std::uint64_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right and drops what does not fit: 0x1A3 in two digits is "A3".
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char ch : text) {
    if (Plain(ch))
      escaped += ch;
    else
      escaped += "%" + Hex(static_cast<unsigned char>(ch), 2);
  }
  return escaped;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Plain(text[i])) {
      plain += text[i];
      continue;
    }
    // A "%" needs two more characters, so "%2" at the end of the text is refused before the reads
    // below pass its end.
    if (text[i] != '%' || text.size() - i < 3) return std::nullopt;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    plain += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step passes the "%".
    i += 2;
  }
  return plain;
}

bool HasControl(std::string_view text) {
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, so
    // accented titles would be refused.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::uint64_t Hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char ch : text) {
    // The xor comes before the multiplication, and the product wraps modulo 2^64. Any change here
    // invalidates the checksums already stored.
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string Checksum(std::string_view text, int digits) {
  const std::uint64_t hash = Hash(text);
  // Folds the upper half into the lower, so an eight-digit checksum depends on all 64 bits of the
  // hash.
  return Hex(hash ^ (hash >> 32), digits);
}

}  // namespace gametext
