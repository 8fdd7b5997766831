/*
 * Keeps values as name=value lines in a vector, scanned from the front. Reads, writes and single
 * deletes go through Find, so they act on the first line of a name; prefix deletion tests the
 * lines directly. Renaming uses only the virtual calls, so other stores can inherit it.
 */
#include "model/keystore.h"

#include <algorithm>

#include "model/text.h"

void TKeyStore::RenameKeyPrefix(std::string_view oldPrefix, std::string_view newPrefix) {
  // Matches are copied first, because deleting and writing may change the lines being walked.
  std::vector<std::pair<std::string, std::string>> renamed;
  for (const std::string& line : Lines()) {
    const std::size_t eq = line.find('=');
    // The prefix must fit within the name, so it never matches into the value.
    if (eq == std::string::npos || eq < oldPrefix.size() ||
        !SameAsciiNoCase(std::string_view(line).substr(0, oldPrefix.size()), oldPrefix))
      continue;
    renamed.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  for (const auto& [name, value] : renamed) {
    DeleteKey(name);
    // Renaming 9_ to 12_ turns 9_1 into 12_1.
    WriteString(std::string(newPrefix) + name.substr(oldPrefix.size()), value);
  }
}

std::vector<std::string>::const_iterator TMemoryKeyStore::Find(std::string_view name) const {
  return std::find_if(FLines.begin(), FLines.end(), [&](const std::string& line) {
    const std::size_t eq = line.find('=');
    return eq != std::string::npos && SameAsciiNoCase(std::string_view(line).substr(0, eq), name);
  });
}

std::string TMemoryKeyStore::ReadString(std::string_view name) const {
  const auto it = Find(name);
  return it == FLines.end() ? std::string() : Trim(std::string_view(*it).substr(it->find('=') + 1));
}

void TMemoryKeyStore::WriteString(std::string_view name, std::string_view value) {
  const auto it = Find(name);
  std::string line = std::string(name) + "=" + std::string(value);
  if (it == FLines.end()) {
    FLines.push_back(std::move(line));
    return;
  }
  const auto index = it - FLines.cbegin();
  // An empty value removes the line found; any other replaces it where it stands, keeping the
  // order.
  if (value.empty())
    FLines.erase(FLines.begin() + index);
  else
    FLines[static_cast<std::size_t>(index)] = std::move(line);
}

void TMemoryKeyStore::DeleteKey(std::string_view name) {
  const auto it = Find(name);
  if (it != FLines.end()) FLines.erase(it);
}

void TMemoryKeyStore::DeleteKeysWithPrefix(std::string_view prefix) {
  std::erase_if(FLines, [&](const std::string& line) {
    return line.size() >= prefix.size() &&
           SameAsciiNoCase(std::string_view(line).substr(0, prefix.size()), prefix);
  });
}
