#include "store/encriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <random>
#include <tuple>
#include <utility>

#include "store/scrambler.h"
#include "store/strutils.h"

namespace {

bool StartsWithNoCase(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && DataCodec::SameName(line.substr(0, prefix.size()), prefix);
}

std::string ErrorText(const std::string& what, const std::string& file, int err) {
  return what + " '" + file + "': " + std::strerror(err);
}

// Closes a descriptor when it goes out of scope.
struct TFd {
  int fd;
  ~TFd() { ::close(fd); }
};

// ---- Paths

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write replaces: the target of a symbolic link rather than the link itself
// (also when the target does not exist yet), so that a data file kept elsewhere through
// a link stays linked, as it does when an editor saves it.
std::string LinkTarget(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) break;
    const std::string link(buf, static_cast<size_t>(n));
    path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
  }
  return path;
}

// ---- Our temporary files

// New data files are written under a hidden name of their own pattern beside the file
// they replace, so that the debris of a killed write is recognised as ours and removed
// (TDataFileLock), and no file of the player's can ever be taken for one.
std::string TempLead(const std::string& target) {
  return "." + BaseNameOf(target) + ".torvane-";
}

constexpr char kTempLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTempSuffix = 6;

std::string TempSuffix() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kTempLetters - 2);
  std::string suffix(kTempSuffix, ' ');
  for (char& ch : suffix) ch = kTempLetters[pick(random)];
  return suffix;
}

bool IsTempName(std::string_view entry, std::string_view lead) {
  if (entry.size() != lead.size() + kTempSuffix || entry.substr(0, lead.size()) != lead) return false;
  return entry.substr(lead.size()).find_first_not_of(kTempLetters) == std::string_view::npos;
}

// Removes what killed writes of the data file `target` left behind: regular files of our
// pattern owned by us, nothing else. Only the holder of the data file calls this, so no
// write of ours can be under way.
void RemoveStaleTemps(const std::string& target) {
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (!folder) return;
  const std::string lead = TempLead(target);
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder)) {
    struct stat st;
    if (IsTempName(entry->d_name, lead) &&
        ::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid())
      stale.emplace_back(entry->d_name);
  }
  for (const auto& name : stale) ::unlinkat(::dirfd(folder), name.c_str(), 0);
  ::closedir(folder);
}

// The new content of a file, beside the file it replaces. Unnamed (O_TMPFILE) where the
// file system allows it, so that a kill while it is written leaves nothing; it is given a
// name of our pattern only for the rename. Whatever goes wrong, it is removed again.
class TNewFile {
 public:
  explicit TNewFile(const std::string& target) : FFolder(FolderOf(target)), FLead(TempLead(target)) {}
  ~TNewFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FName.empty()) ::unlink(FName.c_str());
  }
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;

  bool OpenUnnamed() {
    FFd = ::open(FFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return FFd >= 0;
  }
  bool OpenNamed() {
    return WithFreshName([this](const std::string& name) {
      FFd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
      return FFd >= 0;
    });
  }
  // Links an unnamed file under a name of our pattern; fails where /proc is missing.
  bool Link() {
    const std::string self = "/proc/self/fd/" + std::to_string(FFd);
    return WithFreshName([&self](const std::string& name) {
      return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
  }
  bool Named() const { return !FName.empty(); }
  int Fd() const { return FFd; }
  bool Close() { return ::close(std::exchange(FFd, -1)) == 0; }
  bool RenameOver(const std::string& target) {
    if (::rename(FName.c_str(), target.c_str()) != 0) return false;
    FName.clear();
    return true;
  }

 private:
  template <class Make>
  bool WithFreshName(Make make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = FFolder + "/" + FLead + TempSuffix();
      if (make(name)) {
        FName = std::move(name);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  std::string FFolder, FLead, FName;
  int FFd = -1;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself survive a power cut. File systems that cannot sync a
// folder say EINVAL; there is nothing more to do on them.
int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const TFd closer{fd};
  return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// The replacement keeps what the player set up on the old file.
bool KeepModeAndOwner(int fd, const struct stat& old) {
  // Only the superuser may give a file away; anybody else's new file stays their own.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
    std::ignore = ::fchown(fd, old.st_uid, old.st_gid);
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes content to a new file and renames it over target; 0, or the errno of the
// step that failed.
int Replace(const std::string& target, std::string_view content, const struct stat* old, bool unnamed) {
  TNewFile file(target);
  if (!(unnamed && file.OpenUnnamed()) && !file.OpenNamed()) return errno;
  if (old && !KeepModeAndOwner(file.Fd(), *old)) return errno;
  if (!WriteAll(file.Fd(), content) || ::fsync(file.Fd()) != 0) return errno;
  if (!file.Named() && !file.Link()) return Replace(target, content, old, false);
  if (!file.Close() || !file.RenameOver(target)) return errno;
  return SyncFolder(FolderOf(target));
}

// ---- Reading

std::string SizeInMB(long long bytes) {
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// `size` as the player would say it: "70 MB", or "over 64 MB" for a file that grew
// past the limit while it was read.
[[noreturn]] void RefuseTooBig(const std::string& name, const std::string& size) {
  throw EStoreRefused("'" + name + "' is too big to be a Torvane data file (" + size +
                      "; data files are at most " + SizeInMB(MaxDataFileSize) + ").");
}

// The content of the data file, or nothing when there is none; read gets the status of the
// file read. Only a regular file is read (a FIFO would block for ever, a device never
// end), and only up to the limit, also when it grows while it is read.
std::optional<std::string> ReadIfPresent(const std::string& name, struct stat* read) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw EStoreError(ErrorText("Cannot open data file", name, errno));
  }
  const TFd closer{fd};
  struct stat& st = *read;
  if (::fstat(fd, &st) != 0) throw EStoreError(ErrorText("Cannot read data file", name, errno));
  if (S_ISDIR(st.st_mode)) throw EStoreError(ErrorText("Cannot read data file", name, EISDIR));
  if (!S_ISREG(st.st_mode)) throw EStoreError("Cannot read data file '" + name + "': not a regular file");
  if (st.st_size > MaxDataFileSize) RefuseTooBig(name, SizeInMB(st.st_size));
  std::string content;
  content.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EStoreError(ErrorText("Cannot read data file", name, errno));
    if (n == 0) return content;
    content.append(buf, static_cast<size_t>(n));
    if (static_cast<long long>(content.size()) > MaxDataFileSize)
      RefuseTooBig(name, "over " + SizeInMB(MaxDataFileSize));
  }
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
    if (SameName(std::string_view(line).substr(0, eq), StoreMarker))
      return Trim(std::string_view(line).substr(eq + 1)) == StoreMarker;
  }
  return false;
}

bool SameName(std::string_view a, std::string_view b) {
  return SameAsciiNoCase(a, b);
}

std::optional<size_t> FindName(const std::vector<std::string>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && SameName(line.substr(0, eq), name)) return i;
  }
  return std::nullopt;
}

void WriteFile(const std::string& name, std::string_view content) {
  const std::string target = LinkTarget(name);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode))
    throw EStoreError("Cannot write data file '" + name + "': not a regular file");
  // A file without any write permission is read-only for everybody, the
  // superuser included: replacing it would silently defeat the player's choice.
  if (exists && (::access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0))
    throw EStoreError(ErrorText("Cannot write data file", name, EACCES));
  if (const int err = Replace(target, content, exists ? &old : nullptr, true))
    throw EStoreError(ErrorText("Cannot write data file", name, err));
}

std::string FormatPlainLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    if (line.empty() || line[0] == '#' || line[0] == '\\') text += '\\';
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::string> ParsePlainLines(std::string_view text) {
  std::vector<std::string> lines;
  for (auto& line : SplitLines(text)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '\\') line.erase(0, 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace DataCodec

TDataFileLock::TDataFileLock(const std::string& fileName) {
  const std::string target = LinkTarget(fileName);
  const std::string lockName = target + ".lock";
  // Whatever keeps the lock from being taken would let a second game in beside this one,
  // so it refuses the file as firmly as another holder does.
  const auto refuse = [&](const std::string& why) {
    throw EStoreRefused("'" + fileName + "' cannot be locked: " + why +
                        ". Torvane holds its data file with a lock so that two games cannot undo each "
                        "other's changes; remove or repair '" +
                        lockName + "' and start again.");
  };
  // Read-only suffices for the lock, so a lock file someone made read-only still works.
  FFd = ::open(lockName.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
  if (FFd < 0) refuse("'" + lockName + "': " + std::strerror(errno));
  struct stat st;
  if (::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(std::exchange(FFd, -1));
    refuse("'" + lockName + "' is not a regular file");
  }
  if (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(std::exchange(FFd, -1));
    if (err == EWOULDBLOCK)
      throw EStoreRefused("'" + fileName +
                          "' is in use by another Torvane game or by torvane-data. Only one at a time can "
                          "use a data file, or each would undo the other's changes: finish the other one "
                          "first.");
    refuse(std::string("the file system does not lock '") + lockName + "': " + std::strerror(err));
  }
  RemoveStaleTemps(target);
}

TDataFileLock::~TDataFileLock() {
  if (FFd >= 0) ::close(FFd);
}

TEncriptor::TEncriptor(std::string fileName, bool scrambled, TStoreAccess access)
    : FFileName(std::move(fileName)), FScrambled(scrambled) {
  struct stat read;
  Read(&read);
  // Only a file known to be the game's is held: a refused one (empty, damaged, foreign)
  // gets nothing made beside it, not even the lock.
  if (access != TStoreAccess::Exclusive || !FValid) return;
  FLock = std::make_unique<TDataFileLock>(FFileName);
  // A previous holder may have saved between the reading and the lock; a save puts a new
  // file in place, so the same file unchanged is what that holder left.
  struct stat now;
  if (::stat(FFileName.c_str(), &now) == 0 && now.st_dev == read.st_dev && now.st_ino == read.st_ino &&
      now.st_size == read.st_size && now.st_mtim.tv_sec == read.st_mtim.tv_sec &&
      now.st_mtim.tv_nsec == read.st_mtim.tv_nsec)
    return;
  Read(&read);
  if (!FValid) FLock.reset();  // replaced by something else meanwhile: not held after all
}

void TEncriptor::Read(struct stat* read) {
  FLines.clear();
  *read = {};
  if (std::optional<std::string> content = ReadIfPresent(FFileName, read))
    FLines = DataCodec::SplitLines(FScrambled ? DataCodec::Decode(*content) : *content);
  FValid = DataCodec::HasMarker(FLines);
  FModified = false;
}

TEncriptor::~TEncriptor() {
  if (FFlushFailed) return;
  try {
    Flush(false);
  } catch (const std::exception& e) {
    std::cerr << "torvane: " << e.what() << '\n';
  }
}

void TEncriptor::Changed() {
  FModified = true;
  FFlushFailed = false;
}

int TEncriptor::IndexOf(std::string_view name) const {
  const std::optional<size_t> i = DataCodec::FindName(FLines, name);
  return i ? static_cast<int>(*i) : -1;
}

std::string TEncriptor::ReadString(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) return {};
  std::string_view line = FLines[static_cast<size_t>(i)];
  return Trim(line.substr(line.find('=') + 1));
}

namespace {

int ReadNumber(const std::string& text, bool (*convert)(std::string_view, int&)) {
  if (text.empty()) return 0;
  int value = 0;
  if (!convert(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

}  // namespace

int TEncriptor::ReadInteger(std::string_view name) const {
  return ReadNumber(ReadString(name), TryStrToInt);
}

int TEncriptor::ReadAmount(std::string_view name) const {
  return ReadNumber(ReadString(name), TryStrToIntClamped);
}

bool TEncriptor::ReadFlag(std::string_view name) const {
  return ReadString(name) == "1";
}

void TEncriptor::WriteString(std::string_view name, std::string_view value) {
  int i = IndexOf(name);
  std::string line = std::string(name) + "=" + std::string(value);
  if (i < 0) {
    FLines.push_back(std::move(line));
    Changed();
    return;
  }
  std::string& current = FLines[static_cast<size_t>(i)];
  if (std::string_view(current).substr(current.find('=') + 1) == value) return;
  if (value.empty())
    FLines.erase(FLines.begin() + i);
  else
    current = std::move(line);
  Changed();
}

void TEncriptor::WriteInteger(std::string_view name, int value) {
  WriteString(name, std::to_string(value));
}

void TEncriptor::WriteFlag(std::string_view name, bool value) {
  WriteString(name, value ? "1" : "0");
}

void TEncriptor::DeleteKey(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) return;
  FLines.erase(FLines.begin() + i);
  Changed();
}

void TEncriptor::DeleteKeysWithPrefix(std::string_view prefix) {
  size_t before = FLines.size();
  std::erase_if(FLines, [&](const std::string& line) { return StartsWithNoCase(line, prefix); });
  if (FLines.size() != before) Changed();
}

void TEncriptor::RenameKeyPrefix(std::string_view oldPrefix, std::string_view newPrefix) {
  const size_t count = FLines.size();
  for (size_t i = 0; i < count; ++i) {
    std::string& line = FLines[i];
    if (!StartsWithNoCase(line, oldPrefix)) continue;
    std::string renamed = std::string(newPrefix) + line.substr(oldPrefix.size());
    if (renamed != line) {
      line = std::move(renamed);
      Changed();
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
  const std::string plain = DataCodec::JoinLines(FLines);
  try {
    DataCodec::WriteFile(FFileName, FScrambled ? DataCodec::Encode(plain) : plain);
  } catch (const EStoreError&) {
    FFlushFailed = true;
    throw;
  }
  FModified = false;
  FFlushFailed = false;
  return true;
}
