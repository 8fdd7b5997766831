#include "store/encriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "store/scrambler.h"
#include "store/strutils.h"

std::unique_ptr<TEncriptor> Store;

namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char ch : s)
    if (ch >= 0x80) return false;
  return true;
}

char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

// Names and prefixes compare ignoring case; plain ASCII (every key the game uses)
// takes the quick path, anything else the Unicode-aware one.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
  }
  return SameTextNoCase(a, b);
}

bool StartsWithNoCase(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  return EqualNoCase(line.substr(0, prefix.size()), prefix);
}

std::string ErrorText(const std::string& what, const std::string& file, int err) {
  return what + " '" + file + "': " + std::strerror(err);
}

// Whether something exists under the data file's name. Only "nothing there" counts as
// absent; a name that cannot even be looked up, or that names a directory or other
// non-file, is an error: treating it as an empty store would hide the player's data.
bool DataFileExists(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw EStoreError(ErrorText("Cannot open data file", name, errno));
  }
  if (S_ISDIR(st.st_mode)) throw EStoreError(ErrorText("Cannot read data file", name, EISDIR));
  if (!S_ISREG(st.st_mode)) throw EStoreError("Cannot read data file '" + name + "': not a regular file");
  return true;
}

// The file a flush replaces: the target of a symbolic link rather than the link
// itself, so that a data file kept elsewhere through a link stays linked.
std::string ResolvedPath(const std::string& name) {
  char* real = ::realpath(name.c_str(), nullptr);
  if (!real) return name;
  std::string path(real);
  std::free(real);
  return path;
}

const char kHex[] = "0123456789ABCDEF";

std::string HexPass(std::string_view in) {
  std::string out;
  out.reserve(in.size() * 2);
  for (unsigned char x : in) {
    unsigned char v = x ^ ScrambleKey;
    out.push_back(kHex[v >> 4]);
    out.push_back(kHex[v & 15]);
  }
  return out;
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::string InverseHexPass(std::string_view in) {
  std::string out;
  out.reserve(in.size() / 2 + 1);
  for (size_t i = 0; i < in.size(); i += 2) {
    int value;
    if (i + 1 < in.size()) {
      int hi = HexDigit(in[i]), lo = HexDigit(in[i + 1]);
      value = (hi < 0 || lo < 0) ? 0 : hi * 16 + lo;
    } else {
      int d = HexDigit(in[i]);
      value = d < 0 ? 0 : d;
    }
    out.push_back(static_cast<char>((value & 0xFF) ^ ScrambleKey));
  }
  return out;
}

void ApplyOffset(std::string& text, int sign) {
  int r = 0;
  for (char& ch : text) {
    ch = static_cast<char>((static_cast<unsigned char>(ch) + sign * r + 256) & 0xFF);
    r = r == ScrambleMaxOffset ? 0 : r + 1;
  }
}

}  // namespace

namespace DataCodec {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string Encode(std::string_view plain) {
  std::string body = HexPass(HexPass(plain));
  ApplyOffset(body, +1);
  std::string file;
  file.reserve(body.size() + body.size() / 40 + 2);
  for (size_t i = 0; i < body.size(); i += 80) {
    file.append(body, i, 80);
    file += "\r\n";
  }
  return file;
}

std::string Decode(std::string_view file) {
  std::string body;
  body.reserve(file.size());
  for (const auto& line : SplitLines(file)) body += line;  // empty lines add nothing
  ApplyOffset(body, -1);
  return InverseHexPass(InverseHexPass(body));
}

bool HasMarker(const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (EqualNoCase(std::string_view(line).substr(0, eq), StoreMarker))
      return Trim(std::string_view(line).substr(eq + 1)) == StoreMarker;
  }
  return false;
}

}  // namespace DataCodec

TEncriptor::TEncriptor(std::string fileName, bool scrambled)
    : FFileName(std::move(fileName)), FScrambled(scrambled) {
  if (DataFileExists(FFileName)) {
    std::FILE* f = std::fopen(FFileName.c_str(), "rb");
    if (!f) throw EStoreError(ErrorText("Cannot open data file", FFileName, errno));
    std::string content;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    bool failed = std::ferror(f);
    int err = errno;
    std::fclose(f);
    if (failed) throw EStoreError(ErrorText("Cannot read data file", FFileName, err));
    FLines = DataCodec::SplitLines(FScrambled ? DataCodec::Decode(content) : content);
  }
  FValid = DataCodec::HasMarker(FLines);
  FModified = false;
}

TEncriptor::~TEncriptor() {
  try {
    Flush(false);
  } catch (const std::exception& e) {
    std::cerr << "torvane: " << e.what() << '\n';
  }
}

int TEncriptor::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < FLines.size(); ++i) {
    std::string_view line = FLines[i];
    size_t eq = line.find('=');
    if (eq != std::string_view::npos && EqualNoCase(line.substr(0, eq), name))
      return static_cast<int>(i);
  }
  return -1;
}

std::string TEncriptor::ReadString(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) return {};
  std::string_view line = FLines[static_cast<size_t>(i)];
  return Trim(line.substr(line.find('=') + 1));
}

int TEncriptor::ReadInteger(std::string_view name) const {
  std::string text = ReadString(name);
  if (text.empty()) return 0;
  int value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

bool TEncriptor::ReadFlag(std::string_view name) const { return ReadString(name) == "1"; }

void TEncriptor::WriteString(std::string_view name, std::string_view value) {
  int i = IndexOf(name);
  std::string line = std::string(name) + "=" + std::string(value);
  if (i < 0) {
    FLines.push_back(std::move(line));
    FModified = true;
    return;
  }
  std::string& current = FLines[static_cast<size_t>(i)];
  if (std::string_view(current).substr(current.find('=') + 1) == value) return;
  if (value.empty())
    FLines.erase(FLines.begin() + i);
  else
    current = std::move(line);
  FModified = true;
}

void TEncriptor::WriteInteger(std::string_view name, int value) {
  WriteString(name, std::to_string(value));
}

void TEncriptor::WriteFlag(std::string_view name, bool value) { WriteString(name, value ? "1" : "0"); }

void TEncriptor::DeleteKey(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) return;
  FLines.erase(FLines.begin() + i);
  FModified = true;
}

void TEncriptor::DeleteKeysWithPrefix(std::string_view prefix) {
  size_t before = FLines.size();
  std::erase_if(FLines, [&](const std::string& line) { return StartsWithNoCase(line, prefix); });
  if (FLines.size() != before) FModified = true;
}

void TEncriptor::RenameKeyPrefix(std::string_view oldPrefix, std::string_view newPrefix) {
  const size_t count = FLines.size();
  for (size_t i = 0; i < count; ++i) {
    std::string& line = FLines[i];
    if (!StartsWithNoCase(line, oldPrefix)) continue;
    std::string renamed = std::string(newPrefix) + line.substr(oldPrefix.size());
    if (renamed != line) {
      line = std::move(renamed);
      FModified = true;
    }
  }
}

bool TEncriptor::Flush(bool force) {
  if (!force && !FModified) return false;
  struct stat st;
  if (::stat(FFileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // The data file is never created: a vanished file simply stops being written.
    FModified = false;
    return true;
  }
  // A file without any write permission is read-only for everybody, the
  // superuser included: replacing it would silently defeat the player's choice.
  if (::access(FFileName.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)
    throw EStoreError(ErrorText("Cannot write data file", FFileName, EACCES));

  std::string plain = DataCodec::JoinLines(FLines);
  std::string content = FScrambled ? DataCodec::Encode(plain) : plain;

  // Write a complete new file beside the old one and rename it over, so that the
  // data file is always either the old or the new one, never a torn one.
  const std::string target = ResolvedPath(FFileName);
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw EStoreError(ErrorText("Cannot write data file", FFileName, errno));
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw EStoreError(ErrorText("Cannot write data file", FFileName, err));
  };
  ::fchmod(fd, st.st_mode & 07777);
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw EStoreError(ErrorText("Cannot write data file", FFileName, err));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw EStoreError(ErrorText("Cannot write data file", FFileName, err));
  }
  FModified = false;
  return true;
}
