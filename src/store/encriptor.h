#pragma once
// The game's only persistent storage: name=value lines kept wholly in memory and
// written to one scrambled data file.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised by ReadInteger for a value that is not a decimal (or $hex) integer.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when the data file cannot be read, or cannot be written by Flush.
class EStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TEncriptor {
 public:
  // Reads the file (an absent file gives an empty, invalid store).
  // Throws EStoreError when an existing file cannot be read.
  TEncriptor(std::string fileName, bool scrambled);
  // Flushes pending changes; never throws.
  ~TEncriptor();
  TEncriptor(const TEncriptor&) = delete;
  TEncriptor& operator=(const TEncriptor&) = delete;

  std::string ReadString(std::string_view name) const;
  int ReadInteger(std::string_view name) const;  // throws EConvertError
  bool ReadFlag(std::string_view name) const;

  void WriteString(std::string_view name, std::string_view value);
  void WriteInteger(std::string_view name, int value);
  void WriteFlag(std::string_view name, bool value);
  void DeleteKey(std::string_view name);
  void DeleteKeysWithPrefix(std::string_view prefix);
  void RenameKeyPrefix(std::string_view oldPrefix, std::string_view newPrefix);

  // Writes the file when forced or modified; false when nothing had to be done.
  // Throws EStoreError when the file exists but cannot be replaced; Modified stays set.
  bool Flush(bool force);

  bool Valid() const { return FValid; }
  bool Scrambled() const { return FScrambled; }
  const std::string& FileName() const { return FFileName; }
  const std::vector<std::string>& Lines() const { return FLines; }

 private:
  int IndexOf(std::string_view name) const;

  std::string FFileName;
  bool FModified = false;
  std::vector<std::string> FLines;
  bool FValid = false;
  bool FScrambled = true;
};

// The one store of the running program, created by OpenStore.
extern std::unique_ptr<TEncriptor> Store;

// The codec of the data file, shared with the data file tool.
namespace DataCodec {
// Plain text of the lines: each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// Splits at CR, LF or CR LF; a final terminator makes no empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// The scrambled file body (80-character lines plus CR LF) for a plain text.
std::string Encode(std::string_view plain);
// The plain text of a scrambled file body; damaged input decodes to garbage, never fails.
std::string Decode(std::string_view file);
// True when the lines hold the marker entry with its own name as value.
bool HasMarker(const std::vector<std::string>& lines);
}  // namespace DataCodec
