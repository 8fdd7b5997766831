#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

bool Hand(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return false;
  if (QDesktopServices::openUrl(url)) return true;
  // Without a desktop integration (a bare X session) ask xdg-open directly; the URL
  // is a single argument of the program, no shell sees it.
  return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace

bool OpenAddress(const std::string& address) {
  const QUrl url = QUrl::fromUserInput(QString::fromStdString(address).trimmed());
  const QString scheme = url.scheme().toLower();
  if (address.empty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
  return Hand(url);
}

bool OpenMailAddress(const std::string& email) {
  const QString address = QString::fromStdString(email).trimmed();
  // One plain address: no further headers or recipients can ride along.
  if (address.isEmpty() || address.contains(u'?') || address.contains(u'&') || address.contains(u',') ||
      address.contains(u' ') || !address.contains(u'@'))
    return false;
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address);
  return Hand(url);
}

bool OpenDocument(const std::string& fileName) {
  const QFileInfo info(QString::fromStdString(fileName));
  if (fileName.empty() || !info.isFile()) return false;
  return Hand(QUrl::fromLocalFile(info.absoluteFilePath()));
}
