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

// The titles of the shipped picture library, which each language has its own of: the
// library's entries ("PIC1=Mountain lake~1~pic1.bmp") and the current picture's title
// (JIGNAME). A change of language retitles only the entries that still hold a shipped
// picture; a player's own pictures keep the titles the player gave them.
bool IsPictureTitleKey(std::string_view key);

// The lines of `lines` (plain "NAME=value" lines) whose key belongs to a language.
std::vector<std::string> LanguageLines(const std::vector<std::string>& lines);
// The same with the picture titles that have a value: all a translation has to hold.
std::vector<std::string> TranslatedLines(const std::vector<std::string>& lines);
// Keys of the English texts and picture titles that `overlay` lacks, in the English order,
// and keys of `overlay` that are neither.
std::vector<std::string> MissingTexts(const std::vector<std::string>& english,
                                      const std::vector<std::string>& overlay);
std::vector<std::string> ExtraTexts(const std::vector<std::string>& english,
                                    const std::vector<std::string>& overlay);

// Writes the language lines of `sources` (later sources override earlier ones) into the
// store, replacing the texts it holds, and retitles the store's shipped pictures (an entry
// of the same grid and file as the sources' entry of its key, and the current picture's
// title when it is one of them); it touches no other entry. Does not flush.
void WriteLanguageTexts(TEncriptor& store, const std::vector<std::vector<std::string>>& sources);
