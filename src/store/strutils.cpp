#include "store/strutils.h"

#include <QString>
#include <cctype>
#include <charconv>
#include <limits>


int WordCount(std::string_view text, char sep) {
  int count = 0;
  bool inWord = false;
  for (char ch : text) {
    if (ch == sep) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++count;
    }
  }
  return count;
}

std::string ExtractWord(int n, std::string_view text, char sep) {
  if (n < 1) return {};
  int index = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == sep) ++i;
    if (i >= text.size()) break;
    size_t start = i;
    while (i < text.size() && text[i] != sep) ++i;
    if (++index == n) return std::string(text.substr(start, i - start));
  }
  return {};
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string IntToHex(long long value, int digits) {
  static const char* hex = "0123456789ABCDEF";
  unsigned long long v = static_cast<unsigned long long>(value);
  std::string out;
  do {
    out.insert(out.begin(), hex[v & 15]);
    v >>= 4;
  } while (v != 0);
  while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
  return out;
}

long long HexToInt(std::string_view text) {
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  if (text.empty() || text.size() > 16) return 0;
  unsigned long long v = 0;
  for (char ch : text) {
    int d;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    else return 0;
    v = v * 16 + static_cast<unsigned>(d);
  }
  return static_cast<long long>(v);
}

std::string NormalizeTitle(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
  std::string trimmed = Trim(s.toStdString());
  s = QString::fromStdString(trimmed);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s.toStdString();
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                      Qt::CaseInsensitive) == 0;
}

std::string UpperCase(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}

bool TryStrToInt(std::string_view text, int& value) {
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    int d;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    else if (hex && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    else if (hex && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    else return false;
    v = v * (hex ? 16 : 10) + d;
    if (v > (1LL << 32)) return false;
  }
  if (negative) v = -v;
  if (hex && !negative && v <= 0xFFFFFFFFLL && v > std::numeric_limits<int>::max()) {
    v = static_cast<int>(static_cast<unsigned>(v));  // $FFFFFFFF reads as -1
  }
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(v);
  return true;
}

