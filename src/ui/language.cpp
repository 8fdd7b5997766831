/*
 * Switches the language of the game at run time. A switch gathers the text files built into the
 * program for that language, writes them to the session's store, flushes and reloads them, and
 * only then exchanges the Qt translators. The two translators live in function-local slots shared
 * by the helpers here, so at most one language is installed at a time.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/language.h"
#include "store/session.h"
#include "ui/uitext.h"

namespace {

// The translations in use, one language at a time, replaced by the next language's: the
// game's own strings and Qt's (key names in shortcuts, the standard buttons of dialogs).
std::unique_ptr<QTranslator>& Translator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
std::unique_ptr<QTranslator>& QtTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

// Qt does not take ownership of an installed translator, so the slot must keep it alive. When the
// file does not load, the slot stays as it was, which is empty after the clearing in
// InstallTranslator.
void Install(std::unique_ptr<QTranslator>& slot, const QString& file) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file)) return;
  QCoreApplication::installTranslator(translator.get());
  slot = std::move(translator);
}

bool Carried(std::string_view language) {
  return std::find(Languages().begin(), Languages().end(), language) != Languages().end();
}

// The plain lines of one of the texts built into the program (":/texts/kelvo.de.txt").
std::vector<std::string> BuiltInText(const QString& name) {
  // A text that cannot be opened yields an empty list rather than an error.
  QFile file(QStringLiteral(":/texts/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  return DataCodec::ParsePlainLines(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

}  // namespace

void InstallTranslator(std::string_view language) {
  for (auto* slot : {&Translator(), &QtTranslator()}) {
    if (*slot) QCoreApplication::removeTranslator(slot->get());
    slot->reset();
  }
  // With both slots already cleared, English and unknown codes fall back to the source strings.
  if (language == "en" || !Carried(language)) return;
  const QString own = QLatin1String(language.data(), language.size());
  Install(Translator(), QStringLiteral(":/i18n/torvane_%1.qm").arg(own));
  // Debian's Qt translations; without them Qt's own texts stay English.
  Install(QtTranslator(),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_%1.qm").arg(own));
}

QString LanguageName(std::string_view language) {
  if (language == "de") return QStringLiteral("Deutsch");
  if (language == "fr") return QStringLiteral("Français");
  return QStringLiteral("English");
}

// General texts come before picture texts, and each base file before its translation: "de" with
// pictures gives kelvo.txt, kelvo.de.txt, pictures.txt, pictures.de.txt, while "en" without
// pictures gives kelvo.txt alone.
std::vector<std::vector<std::string>> LanguageSources(std::string_view language, bool pictures) {
  const QString own = QLatin1String(language.data(), language.size());
  std::vector<std::vector<std::string>> sources{BuiltInText(QStringLiteral("kelvo.txt"))};
  if (language != "en") sources.push_back(BuiltInText(QStringLiteral("kelvo.%1.txt").arg(own)));
  if (pictures) {
    sources.push_back(BuiltInText(QStringLiteral("pictures.txt")));
    if (language != "en") sources.push_back(BuiltInText(QStringLiteral("pictures.%1.txt").arg(own)));
  }
  return sources;
}

bool SwitchLanguage(std::string_view language) {
  // Refuses before anything is changed, so a false result leaves texts and translators as they
  // were.
  if (!Carried(language) || !Session().Store) return false;
  WriteLanguageTexts(*Session().Store, LanguageSources(language, Session().PictureMode));
  Session().Store->Flush(false);
  LoadLanguageTexts();
  // Comes last because Qt sends LanguageChange events when translators change, and by then the new
  // texts have been loaded.
  InstallTranslator(language);
  return true;
}
