/*
 * Does its case work in QString, so letters beyond ASCII are handled too, and returns UTF-8.
 */
#include "store/strutils.h"

#include <QString>

std::string NormalizeTitle(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
  // Trimming comes before the capital, or a leading blank would be raised instead of the letter: "
  // mAIN road" becomes "Main road".
  std::string trimmed = Trim(s.toStdString());
  s = QString::fromStdString(trimmed);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s.toStdString();
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) ==
         0;
}

std::string UpperCase(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}
