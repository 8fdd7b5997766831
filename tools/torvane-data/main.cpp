// torvane-data: the modder's and translator's tool for the game's data file.
// Decodes a data file to plain lines, encodes plain lines into a data file, reads and
// changes single keys, and checks that a file is one of the game's own.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "store/encriptor.h"
#include "store/language.h"
#include "store/scrambler.h"

namespace {

const char kUsage[] =
    "usage: torvane-data decode FILE           print the plain lines of a data file\n"
    "       torvane-data encode TEXT... FILE   write a data file from plain text files\n"
    "                                          (later texts override keys of earlier ones)\n"
    "       torvane-data get FILE KEY          print the value of one key\n"
    "       torvane-data set FILE KEY VALUE    change one key (an empty value removes it)\n"
    "       torvane-data verify FILE           exit status 0 when FILE is a Torvane data file\n"
    "       torvane-data missing OVERLAY [TEXT] list the English texts a translation lacks\n"
    "                                          (TEXT: the English text, by default OVERLAY\n"
    "                                          without its language, kelvo.de.txt -> kelvo.txt)\n"
    "       torvane-data --version             print the version\n"
    "       torvane-data --help                show this text\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

bool Exists(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens an existing data file and insists on the marker. Changes need the data file to
// themselves (Exclusive), or a game running on it would undo them at its next flush.
std::unique_ptr<TEncriptor> OpenDataFile(const std::string& name, TStoreAccess access) {
  if (!Exists(name)) {
    std::cerr << "torvane-data: " << name << ": no such file\n";
    return nullptr;
  }
  auto store = std::make_unique<TEncriptor>(name, true, access);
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

// Sets name=value on the line list the way the store finds names: first match replaced in place.
void SetLine(std::vector<std::string>& lines, const std::string& line) {
  const size_t eq = line.find('=');
  const std::optional<size_t> at = eq == std::string::npos
                                       ? std::nullopt
                                       : DataCodec::FindName(lines, std::string_view(line).substr(0, eq));
  if (at)
    lines[*at] = line;
  else
    lines.push_back(line);
}

int Decode(const std::string& file) {
  auto store = OpenDataFile(file, TStoreAccess::Shared);
  if (!store) return 1;
  std::cout << DataCodec::FormatPlainLines(store->Lines());
  return 0;
}

int Encode(const std::vector<std::string>& texts, const std::string& file) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string text;
    if (!ReadText(texts[i], text)) return 1;
    for (auto& line : DataCodec::ParsePlainLines(text)) {
      if (i == 0)
        lines.push_back(std::move(line));
      else
        SetLine(lines, line);
    }
  }
  if (!DataCodec::HasMarker(lines)) lines.insert(lines.begin(), std::string(StoreMarker) + "=" + StoreMarker);
  const std::string content = DataCodec::Encode(DataCodec::JoinLines(lines));
  if (static_cast<long long>(content.size()) > MaxDataFileSize) {
    std::cerr << "torvane-data: " << file << ": the data file would be " << (content.size() >> 20)
              << " MB; the game reads data files of at most " << (MaxDataFileSize >> 20) << " MB\n";
    return 1;
  }
  // A file that is there may be in use by a game, which would write its own copy back.
  std::optional<TDataFileLock> lock;
  if (Exists(file)) lock.emplace(file);
  DataCodec::WriteFile(file, content);
  return 0;
}

int Get(const std::string& file, const std::string& key) {
  auto store = OpenDataFile(file, TStoreAccess::Shared);
  if (!store) return 1;
  if (DataCodec::FindName(store->Lines(), key)) {
    std::cout << store->ReadString(key) << '\n';
    return 0;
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
  if (DataCodec::SameName(key, StoreMarker)) {
    std::cerr << "torvane-data: the marker entry cannot be changed, or the file would no longer verify\n";
    return 2;
  }
  auto store = OpenDataFile(file, TStoreAccess::Exclusive);
  if (!store) return 1;
  // An empty value removes the key; it must not add an empty entry for a missing one.
  if (value.empty())
    store->DeleteKey(key);
  else
    store->WriteString(key, value);
  store->Flush(false);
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

// The English text beside an overlay: "kelvo.de.txt" -> "kelvo.txt".
std::string EnglishTextOf(const std::string& overlay) {
  const size_t slash = overlay.rfind('/');
  const size_t last = overlay.rfind('.');
  const size_t language =
      last == std::string::npos || last == 0 ? std::string::npos : overlay.rfind('.', last - 1);
  if (language == std::string::npos || (slash != std::string::npos && language < slash)) return {};
  return overlay.substr(0, language) + overlay.substr(last);
}

// Prints what a translator still has to do: each English text the overlay lacks as the
// line to translate, and each key that is no English text. Status 1 when there is any.
int Missing(const std::string& overlay, std::string english) {
  if (english.empty()) english = EnglishTextOf(overlay);
  if (english.empty()) {
    std::cerr << "torvane-data: " << overlay << ": name the English text, the file name has no language\n";
    return 2;
  }
  std::string englishText, overlayText;
  if (!ReadText(english, englishText) || !ReadText(overlay, overlayText)) return 1;
  const auto englishLines = DataCodec::ParsePlainLines(englishText);
  const auto overlayLines = DataCodec::ParsePlainLines(overlayText);
  const auto missing = MissingTexts(englishLines, overlayLines);
  const auto extra = ExtraTexts(englishLines, overlayLines);
  for (const std::string& key : missing)
    std::cout << englishLines[*DataCodec::FindName(englishLines, key)] << '\n';
  for (const std::string& key : extra) std::cout << "# not an English text: " << key << '\n';
  return missing.empty() && extra.empty() ? 0 : 1;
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
    if (cmd == "missing" && (args.size() == 2 || args.size() == 3))
      return Missing(args[1], args.size() == 3 ? args[2] : std::string());
    if (cmd == "--version" && args.size() == 1) {
      std::cout << "torvane-data " << TORVANE_VERSION << '\n';
      return 0;
    }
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
