#include "store/afresh.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/encriptor.h"

std::string DamagedName(const std::string& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return file + ".damaged-" + stamp;
}

namespace {

// Renames from to to unless to exists; errno tells why not.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename without replacing: a second name, then the first one
  // goes. link() itself refuses a name that is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::string StartAfresh(const std::string& file, std::string_view fresh, std::time_t when) {
  const TDataFileLock hold(file);
  std::string kept;
  struct stat st;
  if (::lstat(file.c_str(), &st) == 0) {
    const std::string name = DamagedName(file, when);
    constexpr int kTries = 100;
    for (int n = 1; kept.empty(); ++n) {
      const std::string candidate = n == 1 ? name : name + "-" + std::to_string(n);
      if (RenameNoReplace(file, candidate))
        kept = candidate;
      else if (errno != EEXIST || n == kTries)
        throw EStoreError("Cannot keep data file '" + file + "' as '" + candidate +
                          "': " + std::strerror(errno));
    }
  }
  DataCodec::WriteFile(file, fresh);
  return kept;
}
