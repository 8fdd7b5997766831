#pragma once
// The languages of the data file's texts. A data file holds the texts of one language;
// the plain sources hold the English texts (data/kelvo.txt) and one overlay per other
// language beside them (data/kelvo.de.txt) with the translated texts only.
#include <string>
#include <string_view>
#include <vector>

class TEncriptor;

// The languages the game ships, English first: "en", "de", "fr".
const std::vector<std::string_view>& Languages();
// Every key that belongs to a language: the user-interface texts, the product names,
// the help document's file name and LANGUAGE itself. Settings, puzzles, best results
// and picture entries are none of them.
bool IsLanguageKey(std::string_view key);

// The language of the data file's texts; "en" for a file from before languages.
std::string StoredLanguage(const TEncriptor& store);

// The lines of `lines` (plain "NAME=value" lines) whose key belongs to a language.
std::vector<std::string> LanguageLines(const std::vector<std::string>& lines);
// Keys of the English texts that `overlay` lacks, in the English order, and keys of
// `overlay` that are no English text.
std::vector<std::string> MissingTexts(const std::vector<std::string>& english,
                                      const std::vector<std::string>& overlay);
std::vector<std::string> ExtraTexts(const std::vector<std::string>& english,
                                    const std::vector<std::string>& overlay);

// Writes the language lines of `sources` (later sources override earlier ones) into the
// store, replacing the texts it holds and touching no other entry. Does not flush.
void WriteLanguageTexts(TEncriptor& store, const std::vector<std::vector<std::string>>& sources);
