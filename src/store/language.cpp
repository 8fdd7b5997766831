/*
 * Separates the entries that depend on the language from the other name=value lines, compares two
 * sets of them and merges them into a store. IsLanguageKey draws the line and LanguageLines
 * filters by it; the comparisons and the merge rest on that filter, so other store entries stay
 * untouched. Changes stay in memory until the store is flushed.
 */
#include "store/language.h"

#include <algorithm>

#include "store/configuration.h"
#include "store/encriptor.h"

namespace {

// The result points into the line, which must outlive it; a line without "=" is returned whole.
std::string_view KeyOf(std::string_view line) {
  return line.substr(0, line.find('='));
}

bool HasKey(const std::vector<std::string>& lines, std::string_view key) {
  return DataCodec::FindName(lines, key).has_value();
}

}  // namespace

const std::vector<std::string_view>& Languages() {
  static const std::vector<std::string_view> languages = {"en", "de", "fr"};
  return languages;
}

bool IsLanguageKey(std::string_view key) {
  static const std::string_view own[] = {"LANGUAGE", "PRODUCT", "BUILDER", "HELPFILE"};
  const auto same = [key](std::string_view k) { return DataCodec::SameName(k, key); };
  return std::any_of(std::begin(own), std::end(own), same) ||
         std::any_of(TextKeys().begin(), TextKeys().end(), same);
}

std::string StoredLanguage(const TEncriptor& store) {
  const std::string language = store.ReadString("LANGUAGE");
  return language.empty() ? std::string("en") : language;
}

std::vector<std::string> LanguageLines(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines)
    if (line.find('=') != std::string::npos && IsLanguageKey(KeyOf(line))) texts.push_back(line);
  return texts;
}

// An overlay entry with an empty value still counts as present.
std::vector<std::string> MissingTexts(const std::vector<std::string>& english,
                                      const std::vector<std::string>& overlay) {
  std::vector<std::string> missing;
  for (const std::string& line : LanguageLines(english))
    if (!HasKey(overlay, KeyOf(line))) missing.emplace_back(KeyOf(line));
  return missing;
}

std::vector<std::string> ExtraTexts(const std::vector<std::string>& english,
                                    const std::vector<std::string>& overlay) {
  const std::vector<std::string> texts = LanguageLines(english);
  std::vector<std::string> extra;
  // Overlay lines are not filtered, so a key that is no language key is reported even when the
  // English lines hold it too.
  for (const std::string& line : overlay)
    if (!HasKey(texts, KeyOf(line))) extra.emplace_back(KeyOf(line));
  return extra;
}

// Later sources win: HELPFILE=a followed by HELPFILE=b leaves b, in the first one's place.
// LANGUAGE is merged like a text, so without it in a source the store loses it and StoredLanguage
// answers "en".
void WriteLanguageTexts(TEncriptor& store, const std::vector<std::vector<std::string>>& sources) {
  std::vector<std::string> merged;
  for (const auto& source : sources)
    for (const std::string& line : LanguageLines(source)) {
      const auto at = DataCodec::FindName(merged, KeyOf(line));
      if (at)
        merged[*at] = line;
      else
        merged.push_back(line);
    }
  // A text the new language does not have must not stay behind in the old one.
  for (const std::string& line : LanguageLines(store.Lines()))
    if (!HasKey(merged, KeyOf(line))) store.DeleteKey(KeyOf(line));
  for (const std::string& line : merged) {
    // LanguageLines lets only lines with "=" through, so eq is valid; later "=" signs belong to
    // the value.
    const size_t eq = line.find('=');
    store.WriteString(std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1));
  }
}
