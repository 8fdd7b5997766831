#pragma once
// The game's only persistent storage: name=value lines kept wholly in memory and
// written to one scrambled data file.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/keystore.h"

struct stat;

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

// Raised when a data file must not be used at all, for a reason the player has to be
// told: it is too big to be one of ours, or another game has it open.
class EStoreRefused : public EStoreError {
 public:
  using EStoreError::EStoreError;
};

// Data files are a few hundred kilobytes; anything this big is not one of ours, and
// decoding it would take several times its size in memory.
inline constexpr long long MaxDataFileSize = 64LL * 1024 * 1024;

// Holds a data file for one process at a time. Each flush writes the whole file, so two
// games writing one file would silently undo each other's changes. The lock is a kernel
// lock on "<data file>.lock" beside the real file: it goes away with the process, also
// when the process is killed, so a crash never leaves the folder locked. Taking the lock
// also removes the temporary files that killed flushes of this data file left behind.
class TDataFileLock {
 public:
  // Throws EStoreRefused when another process holds the lock, and when no lock can be
  // taken at all (the lock file is a folder or no regular file, cannot be made, or the
  // file system has no locks): going on without one would let a second holder in.
  explicit TDataFileLock(const std::string& fileName);
  ~TDataFileLock();
  TDataFileLock(const TDataFileLock&) = delete;
  TDataFileLock& operator=(const TDataFileLock&) = delete;
  bool Held() const { return FFd >= 0; }

 private:
  int FFd = -1;
};

// Exclusive: the store holds its data file (TDataFileLock) for as long as it lives and
// is refused while another process holds it; the game and every change by the data file
// tool open it so. Shared: the store only reads, whoever holds the file (the help-only
// start, which never writes, runs beside a game).
enum class TStoreAccess { Shared, Exclusive };

class TEncriptor : public TKeyStore {
 public:
  // Reads the file (an absent file gives an empty, invalid store). Exclusive holds it only
  // once it is known to be a data file of the game's: an invalid one is read, not held.
  // Throws EStoreError when an existing file cannot be read, EStoreRefused when it is
  // bigger than MaxDataFileSize or (Exclusive) cannot be held (TDataFileLock).
  TEncriptor(std::string fileName, bool scrambled, TStoreAccess access = TStoreAccess::Shared);
  // Flushes pending changes, unless the last flush failed and nothing changed since
  // (its caller has reported that); never throws.
  ~TEncriptor() override;
  TEncriptor(const TEncriptor&) = delete;
  TEncriptor& operator=(const TEncriptor&) = delete;

  std::string ReadString(std::string_view name) const override;
  int ReadInteger(std::string_view name) const;  // throws EConvertError
  // An amount: like ReadInteger, but a number beyond 32 bits reads as the nearest int,
  // so that it can be kept within range like any other; throws only for text that is
  // no number at all.
  int ReadAmount(std::string_view name) const;
  bool ReadFlag(std::string_view name) const;

  void WriteString(std::string_view name, std::string_view value) override;
  void WriteInteger(std::string_view name, int value);
  void WriteFlag(std::string_view name, bool value);
  void DeleteKey(std::string_view name) override;
  void DeleteKeysWithPrefix(std::string_view prefix) override;
  void RenameKeyPrefix(std::string_view oldPrefix, std::string_view newPrefix) override;

  // Writes the file when forced or modified; false when nothing had to be done.
  // Throws EStoreError when the file exists but cannot be replaced; Modified stays set.
  bool Flush(bool force);

  bool Valid() const { return FValid; }
  bool Scrambled() const { return FScrambled; }
  const std::string& FileName() const { return FFileName; }
  const std::vector<std::string>& Lines() const override { return FLines; }

 private:
  int IndexOf(std::string_view name) const;
  void Changed();
  // Reads the lines of the file again; read gets the status of the file read.
  void Read(struct stat* read);

  std::string FFileName;
  bool FModified = false;
  std::vector<std::string> FLines;
  bool FValid = false;
  bool FScrambled = true;
  // The last flush failed and nothing changed since: its caller has reported it, so
  // the flush on destruction does not try (and report) the same write again.
  bool FFlushFailed = false;
  std::unique_ptr<TDataFileLock> FLock;
};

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
// Names compare ignoring the case of ASCII letters only, byte by byte: the data file is
// bytes in no particular character set, so no other bytes are alike.
bool SameName(std::string_view a, std::string_view b);
// Index of the first line whose name (the text before its first "=") is `name`.
std::optional<size_t> FindName(const std::vector<std::string>& lines, std::string_view name);
// Replaces the file `name` by `content` the way every data file is written: a complete
// new file beside it, flushed to the disk and renamed over it, so that the name always
// holds either the old or the new file. A symbolic link is written through, as an
// editor does: its target is replaced and the link stays. An existing file keeps its
// permissions and owner; one without any write permission is refused. A new file gets
// the permissions of any new file (0666 less the umask). Throws EStoreError.
void WriteFile(const std::string& name, std::string_view content);

// The plain lines of a data file as the data file tool prints and reads them, one line
// per line: "#" starts a comment and blank lines are left out, so a line of the data file
// that is empty or starts with "#" or "\" is printed behind an escaping "\".
std::string FormatPlainLines(const std::vector<std::string>& lines);
std::vector<std::string> ParsePlainLines(std::string_view text);
}  // namespace DataCodec
