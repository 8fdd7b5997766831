/*
 * Tells language texts and picture titles apart from the other name=value lines, compares an
 * English set with an overlay, and switches a store to another language. The switch merges the
 * source sets with later ones winning, deletes stored texts the merge lacks, writes the rest, then
 * retitles pictures the store already holds. Changes stay in the store's memory until it is
 * flushed.
 */
#include "store/language.h"

#include <algorithm>

#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/strutils.h"

namespace {

// A line without "=" comes back whole, as its own key. The result is a view into the line, so the
// line must outlive it.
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

// An absent or blank entry reads as "en"; any other value is returned without a check against
// Languages().
std::string StoredLanguage(const TEncriptor& store) {
  const std::string language = store.ReadString("LANGUAGE");
  return language.empty() ? std::string("en") : language;
}

bool IsPictureTitleKey(std::string_view key) {
  if (DataCodec::SameName(key, "JIGNAME")) return true;
  // The length test demands at least one digit: "PIC12" passes, "PIC" and "PICX" do not.
  if (key.size() < 4 || !DataCodec::SameName(key.substr(0, 3), "PIC")) return false;
  return std::all_of(key.begin() + 3, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns copies, so WriteLanguageTexts can delete from the store while walking them. A key stored
// twice appears twice and so gets two DeleteKey calls, each removing one line.
std::vector<std::string> LanguageLines(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines)
    if (line.find('=') != std::string::npos && IsLanguageKey(KeyOf(line))) texts.push_back(line);
  return texts;
}

std::vector<std::string> TranslatedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string_view key = KeyOf(line);
    // A picture slot with no value, such as "PIC7=", has no title to translate; a language key
    // counts even when empty.
    if (IsLanguageKey(key) || (IsPictureTitleKey(key) && eq + 1 < line.size())) texts.push_back(line);
  }
  return texts;
}

std::vector<std::string> MissingTexts(const std::vector<std::string>& english,
                                      const std::vector<std::string>& overlay) {
  std::vector<std::string> missing;
  for (const std::string& line : TranslatedLines(english))
    if (!HasKey(overlay, KeyOf(line))) missing.emplace_back(KeyOf(line));
  return missing;
}

std::vector<std::string> ExtraTexts(const std::vector<std::string>& english,
                                    const std::vector<std::string>& overlay) {
  // Because empty picture slots are filtered out here, an overlay's "PIC7=..." is extra when the
  // English line is just "PIC7=".
  const std::vector<std::string> texts = TranslatedLines(english);
  std::vector<std::string> extra;
  for (const std::string& line : overlay)
    if (!HasKey(texts, KeyOf(line))) extra.emplace_back(KeyOf(line));
  return extra;
}

namespace {

// The last line of each key of `sources`' lines that `wanted` picks, in first-seen order.
std::vector<std::string> Merged(const std::vector<std::vector<std::string>>& sources,
                                bool (*wanted)(std::string_view)) {
  std::vector<std::string> merged;
  for (const auto& source : sources)
    for (const std::string& line : source) {
      if (line.find('=') == std::string::npos || !wanted(KeyOf(line))) continue;
      // Replacing in place keeps the order: "A=1", "B=2" followed by "a=3" gives "a=3", "B=2".
      const auto at = DataCodec::FindName(merged, KeyOf(line));
      if (at)
        merged[*at] = line;
      else
        merged.push_back(line);
    }
  return merged;
}

// Library entries are "title~grid~file": the same picture whatever its title.
bool SamePicture(std::string_view a, std::string_view b) {
  const size_t at = a.find('~');
  const size_t bt = b.find('~');
  return at != std::string_view::npos && bt != std::string_view::npos && a.substr(at) == b.substr(bt);
}

void RetitlePictures(TEncriptor& store, const std::vector<std::vector<std::string>>& sources) {
  const std::string jig = store.ReadString("JIG");
  std::string jigName = store.ReadString("JIGNAME");
  for (const std::string& line : Merged(sources, IsPictureTitleKey)) {
    const std::string_view key = KeyOf(line);
    if (DataCodec::SameName(key, "JIGNAME")) continue;
    const std::string entry = line.substr(key.size() + 1);
    const std::string held = store.ReadString(key);
    // An empty slot has no "~" and fails SamePicture, so pictures the store lacks are never added.
    if (held == entry || !SamePicture(held, entry)) continue;
    // The current picture's title is its entry's title and the grid ("Mountain lake 4x6").
    const std::string oldTitle = ExtractWord(1, held, '~');
    if (!jig.empty() && SameTextNoCase(ExtractWord(3, held, '~'), jig) &&
        jigName.rfind(oldTitle + " ", 0) == 0) {
      // With "Mountain lake" becoming "Bergsee", "Mountain lake 4x6" turns into "Bergsee 4x6". The
      // space required after the old title keeps "Mountain" from matching "Mountainside 4x6".
      jigName = ExtractWord(1, entry, '~') + jigName.substr(oldTitle.size());
      store.WriteString("JIGNAME", jigName);
    }
    store.WriteString(key, entry);
  }
}

}  // namespace

void WriteLanguageTexts(TEncriptor& store, const std::vector<std::vector<std::string>>& sources) {
  const std::vector<std::string> merged = Merged(sources, IsLanguageKey);
  // A text the new language does not have must not stay behind in the old one.
  for (const std::string& line : LanguageLines(store.Lines()))
    if (!HasKey(merged, KeyOf(line))) store.DeleteKey(KeyOf(line));
  for (const std::string& line : merged) {
    // Merged lets through only lines with "=", so eq is valid; splitting at the first one keeps
    // any later "=" in the value.
    const size_t eq = line.find('=');
    store.WriteString(std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1));
  }
  RetitlePictures(store, sources);
}
