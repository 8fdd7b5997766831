/*
 * Splits text into words and converts integers to and from text. Counting, picking and splitting
 * words all step a position through one scanner, so they agree on what a word is. The two decimal
 * readers share one integer scan and differ only in how they treat a number outside the int range.
 * No state is kept between calls.
 */
#include "model/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace {

// The word rule in one place: the next maximal run of characters other than `sep`
// from `pos` on, which is moved past it; false when no word is left.
bool NextWord(std::string_view text, char sep, size_t& pos, std::string_view& word) {
  while (pos < text.size() && text[pos] == sep) ++pos;
  if (pos >= text.size()) return false;
  const size_t start = pos;
  while (pos < text.size() && text[pos] != sep) ++pos;
  // The word is a view into `text`, so it is valid only while the caller's characters live;
  // ExtractWord and SplitWords copy it into strings.
  word = text.substr(start, pos - start);
  return true;
}

}  // namespace

int WordCount(std::string_view text, char sep) {
  int count = 0;
  size_t pos = 0;
  for (std::string_view word; NextWord(text, sep, pos, word);) ++count;
  return count;
}

std::string ExtractWord(int n, std::string_view text, char sep) {
  if (n < 1) return {};
  int index = 0;
  size_t pos = 0;
  for (std::string_view word; NextWord(text, sep, pos, word);)
    if (++index == n) return std::string(word);
  return {};
}

std::vector<std::string> SplitWords(std::string_view text, char sep, std::size_t maxWords) {
  std::vector<std::string> words;
  size_t pos = 0;
  std::string_view word;
  while (words.size() < maxWords && NextWord(text, sep, pos, word)) words.emplace_back(word);
  return words;
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string IntToHex(long long value, int digits) {
  static const char* hex = "0123456789ABCDEF";
  // Unsigned, so that the shift brings in zeros and the loop ends for negatives too: -1 gives
  // sixteen F digits.
  unsigned long long v = static_cast<unsigned long long>(value);
  std::string out;
  // Runs at least once, so 0 still gives one digit; 255 with `digits` 4 gives "FF", then "00FF".
  do {
    out.insert(out.begin(), hex[v & 15]);
    v >>= 4;
  } while (v != 0);
  while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
  return out;
}

long long HexToInt(std::string_view text) {
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  // Sixteen digits fill 64 bits exactly, so `v` cannot overflow; leading zeros count towards the
  // limit. Sixteen F digits read as -1.
  if (text.empty() || text.size() > 16) return 0;
  unsigned long long v = 0;
  for (char ch : text) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return 0;
    v = v * 16 + static_cast<unsigned>(d);
  }
  return static_cast<long long>(v);
}

namespace {

// An integer as the store writes it, read in one pass. Past 33 bits the magnitude stops
// growing (Huge): no int is that large, and a thousand digits cost no more than ten.
struct TScannedInt {
  bool Number = false;
  bool Huge = false;
  long long Value = 0;  // signed; meaningful when Number and not Huge
  bool Negative = false;
};

TScannedInt ScanInt(std::string_view text) {
  TScannedInt scan;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    scan.Negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  }
  // A lone sign or "$" has no digits and stays no number.
  if (i >= text.size()) return scan;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (hex && ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (hex && ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return scan;
    if (!scan.Huge) v = v * (hex ? 16 : 10) + d;
    // `v` is at most 2^32 before each step, so even times 16 it fits a long long. The loop runs on
    // after Huge because a later bad character must still make the text no number.
    if (v > (1LL << 32)) scan.Huge = true;
  }
  scan.Number = true;
  if (scan.Negative) v = -v;
  // Only unsigned hexadecimal wraps: $80000000 gives -2147483648, while decimal 4294967295 and
  // -$FFFFFFFF keep their size and fall outside int.
  if (hex && !scan.Negative && v <= 0xFFFFFFFFLL && v > std::numeric_limits<int>::max()) {
    v = static_cast<int>(static_cast<unsigned>(v));  // $FFFFFFFF reads as -1
  }
  scan.Value = v;
  return scan;
}

}  // namespace

bool TryStrToInt(std::string_view text, int& value) {
  const TScannedInt scan = ScanInt(text);
  // On every failure `value` keeps what the caller put there.
  if (!scan.Number || scan.Huge) return false;
  if (scan.Value < std::numeric_limits<int>::min() || scan.Value > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(scan.Value);
  return true;
}

bool TryStrToIntClamped(std::string_view text, int& value) {
  const TScannedInt scan = ScanInt(text);
  if (!scan.Number) return false;
  constexpr long long low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  // Value stopped growing when Huge was set, so the sign alone picks the limit.
  value = scan.Huge ? static_cast<int>(scan.Negative ? low : high)
                    : static_cast<int>(std::clamp(scan.Value, low, high));
  return true;
}

bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
  return true;
}
