#pragma once
// The language the game speaks: the program's own texts (Qt's translation of the
// strings in the code) follow the language of the data file's texts.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

// Loads the program's translation for `language` in place of the one before ("en" and
// a language without one leave the English strings of the code).
void InstallTranslator(std::string_view language);
// A language's name in that language, as a list to choose from shows it.
QString LanguageName(std::string_view language);
// The plain sources of `language`'s texts as the game carries them: the English texts,
// then the language's own (for the picture family, its texts after those).
std::vector<std::vector<std::string>> LanguageSources(std::string_view language, bool pictures);
// Rewrites the texts of the open data file in `language` and flushes it; every setting,
// puzzle, best result, kept game and picture entry stays. Then reloads the texts and the
// program's translation. False (nothing changed) for a language the game does not carry.
bool SwitchLanguage(std::string_view language);
