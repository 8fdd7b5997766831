#include "platform/shell.h"

#include <sys/stat.h>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "platform/regularfile.h"
#include "platform/rtf.h"

namespace {

// The desktop's openers (xdg-open and what it calls) are shell scripts that pass the URL
// on. Characters that mean something to a shell and that an address never needs
// literally travel percent-encoded, so that no quoting slip further down can turn an
// address from the data file into a command.
QByteArray Harden(const QByteArray& encoded) {
  static constexpr char ShellMeta[] = "$`'\"\\;|<>(){}!*";
  QByteArray out;
  out.reserve(encoded.size());
  for (const char c : encoded) {
    if (c != '\0' && std::char_traits<char>::find(ShellMeta, sizeof(ShellMeta) - 1, c)) {
      out += '%';
      out += QByteArray::number(static_cast<unsigned char>(c), 16).toUpper();
    } else {
      out += c;
    }
  }
  return out;
}

// Unsafe when the URL cannot travel as given, NoOpener when the desktop could not be asked.
TAddressHandOver Hand(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return TAddressHandOver::Unsafe;
  const QByteArray encoded = Harden(url.toEncoded(QUrl::FullyEncoded));
  const QUrl safe = QUrl::fromEncoded(encoded, QUrl::StrictMode);
  if (!safe.isValid()) return TAddressHandOver::Unsafe;
  if (QDesktopServices::openUrl(safe)) return TAddressHandOver::Handed;
  // Without a desktop integration (a bare X session) ask xdg-open directly. The URL is
  // one argument of the program and starts with its scheme, so it can be taken neither
  // for an option nor for shell input.
  return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromLatin1(encoded)})
             ? TAddressHandOver::Handed
             : TAddressHandOver::NoOpener;
}

// A host name as DNS knows it (international names in their ASCII form), or an IP literal.
bool PlainHost(const QString& host) {
  static const QRegularExpression name(
      QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                     "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*\\.?$"));
  static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
  if (host.isEmpty()) return false;
  if (host.contains(u':')) return ipv6.match(host).hasMatch();
  return name.match(QString::fromLatin1(QUrl::toAce(host))).hasMatch();
}

}  // namespace

TAddressHandOver OpenAddress(const std::string& address) {
  const QString text = QString::fromStdString(address).trimmed();
  if (text.isEmpty()) return TAddressHandOver::Unset;
  // A scheme other than the web's is refused (javascript:, file:, ...); an address
  // without one ("torvane.example.org", "localhost:8080/x") is taken as a web address.
  static const QRegularExpression web(QStringLiteral("^https?://"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
  QUrl url;
  if (web.match(text).hasMatch())
    url = QUrl(text);
  else if (otherScheme.match(text).hasMatch())
    return TAddressHandOver::Unsafe;
  else
    url = QUrl(QStringLiteral("http://") + text);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      !PlainHost(url.host()))
    return TAddressHandOver::Unsafe;
  return Hand(url);
}

TAddressHandOver OpenMailAddress(const std::string& email) {
  QString address = QString::fromStdString(email).trimmed();
  if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address = address.mid(7);
  // One plain address: no further headers, recipients or commands can ride along.
  // The local part: the characters mail addresses are made of, without those that
  // would start a query ("?", "&", "%", "/") in a mailto: address.
  static const QRegularExpression local(QStringLiteral("^[\\p{L}\\p{N}.!#$'*+=^_`{|}~-]+$"));
  if (address.isEmpty()) return TAddressHandOver::Unset;
  const qsizetype at = address.indexOf(u'@');
  if (at <= 0 || address.indexOf(u'@', at + 1) >= 0) return TAddressHandOver::Unsafe;
  const QString user = address.left(at), domain = address.mid(at + 1);
  if (!local.match(user).hasMatch() || domain.contains(u':') || !PlainHost(domain))
    return TAddressHandOver::Unsafe;
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address);
  return Hand(url);
}

THelpHandOver OpenHelpDocument(const std::string& fileName) {
  const QString path = QString::fromStdString(fileName);
  const TFileRead file = ReadRegularFile(path, HelpFileLimit);
  switch (file.Refusal) {
    case TFileRefusal::None:
      break;
    case TFileRefusal::Missing:
      return THelpHandOver::Missing;
    case TFileRefusal::NotRegular:
      return THelpHandOver::NotRegular;
    case TFileRefusal::TooLarge:
      return THelpHandOver::TooLarge;
    case TFileRefusal::Unreadable:
      return THelpHandOver::Unreadable;
  }
  // A viewer may well run a program it is given, whatever it is called.
  if (file.Mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return THelpHandOver::Executable;
  if (!IsRtf(file.Bytes)) return THelpHandOver::NotRtf;
  const QString real = QFileInfo(path).canonicalFilePath();
  if (!real.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) return THelpHandOver::NotRtfName;
  // The file checked must be the one handed over, not one put in its place meanwhile.
  struct stat st {};
  if (::stat(QFile::encodeName(real).constData(), &st) != 0 ||
      static_cast<quint64>(st.st_dev) != file.Device || static_cast<quint64>(st.st_ino) != file.Inode)
    return THelpHandOver::Unreadable;
  switch (Hand(QUrl::fromLocalFile(real))) {
    case TAddressHandOver::Handed:
      return THelpHandOver::Handed;
    case TAddressHandOver::NoOpener:
      return THelpHandOver::NoViewer;
    default:
      return THelpHandOver::Unreadable;
  }
}
