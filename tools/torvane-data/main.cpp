// torvane-data: the modder's and translator's tool for the game's data file.
// Decodes a data file to plain lines, encodes plain lines into a data file, reads and
// changes single keys, and checks that a file is one of the game's own.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "store/encriptor.h"
#include "store/scrambler.h"
#include "store/strutils.h"

namespace {

const char kUsage[] =
    "usage: torvane-data decode FILE           print the plain lines of a data file\n"
    "       torvane-data encode TEXT... FILE   write a data file from plain text files\n"
    "                                          (later texts override keys of earlier ones)\n"
    "       torvane-data get FILE KEY          print the value of one key\n"
    "       torvane-data set FILE KEY VALUE    change one key (an empty value removes it)\n"
    "       torvane-data verify FILE           exit status 0 when FILE is a Torvane data file\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

bool Exists(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens an existing data file and insists on the marker.
std::unique_ptr<TEncriptor> OpenDataFile(const std::string& name) {
  if (!Exists(name)) {
    std::cerr << "torvane-data: " << name << ": no such file\n";
    return nullptr;
  }
  auto store = std::make_unique<TEncriptor>(name, true);
  if (!store->Valid()) {
    std::cerr << "torvane-data: " << name << ": not a Torvane data file (the marker does not verify)\n";
    return nullptr;
  }
  return store;
}

bool ReadText(const std::string& name, std::string& text) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::cerr << "torvane-data: " << name << ": cannot read\n";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Sets name=value on the line list the way the store does: first match replaced in place.
void SetLine(std::vector<std::string>& lines, const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) {
    lines.push_back(line);
    return;
  }
  std::string name = line.substr(0, eq);
  for (auto& existing : lines) {
    size_t e = existing.find('=');
    if (e != std::string::npos && SameTextNoCase(existing.substr(0, e), name)) {
      existing = line;
      return;
    }
  }
  lines.push_back(line);
}

bool WriteFileAtomically(const std::string& name, const std::string& content) {
  std::string temp = name + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    std::perror(("torvane-data: " + name).c_str());
    return false;
  }
  ::fchmod(fd, 0644);
  bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), name.c_str()) == 0;
  if (!ok) {
    std::perror(("torvane-data: " + name).c_str());
    ::unlink(temp.c_str());
  }
  return ok;
}

int Decode(const std::string& file) {
  auto store = OpenDataFile(file);
  if (!store) return 1;
  for (const auto& line : store->Lines()) std::cout << line << '\n';
  return 0;
}

int Encode(const std::vector<std::string>& texts, const std::string& file) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string text;
    if (!ReadText(texts[i], text)) return 1;
    for (auto& line : DataCodec::SplitLines(text)) {
      if (i == 0)
        lines.push_back(line);
      else if (!line.empty() && line[0] != '#')
        SetLine(lines, line);
    }
  }
  // Lines starting with "#" are the source's comments; they stay out of the data file.
  std::erase_if(lines, [](const std::string& l) { return !l.empty() && l[0] == '#'; });
  std::erase_if(lines, [](const std::string& l) { return l.empty(); });
  if (!DataCodec::HasMarker(lines))
    lines.insert(lines.begin(), std::string(StoreMarker) + "=" + StoreMarker);
  return WriteFileAtomically(file, DataCodec::Encode(DataCodec::JoinLines(lines))) ? 0 : 1;
}

int Get(const std::string& file, const std::string& key) {
  auto store = OpenDataFile(file);
  if (!store) return 1;
  for (const auto& line : store->Lines()) {
    size_t eq = line.find('=');
    if (eq != std::string::npos && SameTextNoCase(line.substr(0, eq), key)) {
      std::cout << store->ReadString(key) << '\n';
      return 0;
    }
  }
  std::cerr << "torvane-data: " << file << ": no key " << key << '\n';
  return 1;
}

int Set(const std::string& file, const std::string& key, const std::string& value) {
  if (key.empty() || key.find('=') != std::string::npos || key.find_first_of("\r\n") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos) {
    std::cerr << "torvane-data: a key must be non-empty without '=', and neither may hold a line break\n";
    return 2;
  }
  if (SameTextNoCase(key, StoreMarker)) {
    std::cerr << "torvane-data: the marker entry cannot be changed, or the file would no longer verify\n";
    return 2;
  }
  auto store = OpenDataFile(file);
  if (!store) return 1;
  // An empty value removes the key; it must not add an empty entry for a missing one.
  if (value.empty())
    store->DeleteKey(key);
  else
    store->WriteString(key, value);
  try {
    store->Flush(false);
  } catch (const EStoreError& e) {
    std::cerr << "torvane-data: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

int Verify(const std::string& file) {
  if (!Exists(file)) {
    std::cerr << "torvane-data: " << file << ": no such file\n";
    return 1;
  }
  TEncriptor store(file, true);
  if (!store.Valid()) {
    std::cout << file << ": not a Torvane data file\n";
    return 1;
  }
  std::cout << file << ": valid\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string cmd = args[0];
  try {
    if (cmd == "decode" && args.size() == 2) return Decode(args[1]);
    if (cmd == "encode" && args.size() >= 3)
      return Encode(std::vector<std::string>(args.begin() + 1, args.end() - 1), args.back());
    if (cmd == "get" && args.size() == 3) return Get(args[1], args[2]);
    if (cmd == "set" && args.size() == 4) return Set(args[1], args[2], args[3]);
    if (cmd == "verify" && args.size() == 2) return Verify(args[1]);
    if (cmd == "-h" || cmd == "--help" || cmd == "help") {
      std::cout << kUsage;
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "torvane-data: " << e.what() << '\n';
    return 1;
  }
  return Usage();
}
