#include "ui/uitext.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>

#include "store/configuration.h"
#include "store/session.h"

QString Txt(std::string_view key) {
  return Q(Session().Config.Text(key));
}

QString TxtOr(std::string_view key, const char* english) {
  const QString text = Txt(key);
  return text.isEmpty() ? Tr(english) : text;
}

QString Tr(const char* english) {
  return QCoreApplication::translate("Torvane", english);
}

QString FieldLabel(const QString& caption) {
  return Tr(QT_TRANSLATE_NOOP("Torvane", "%1:")).arg(caption);
}

QString LabelName(const QString& caption) {
  QString name = caption;
  name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  while (!name.isEmpty() && (name.back() == u':' || name.back().isSpace())) name.chop(1);
  return name.trimmed();
}

int TextWidth(const QWidget* w, const QString& text) {
  return QFontMetrics(w->font()).horizontalAdvance(text);
}

int MenuBarHeight(const QMainWindow* window) {
  const QWidget* menu = window->menuWidget();
  if (!menu || menu->isHidden()) return 0;
  if (auto* bar = qobject_cast<const QMenuBar*>(menu)) {
    if (bar->isNativeMenuBar()) return 0;
    // Until the window is shown its layout has not placed the bar yet.
    if (!window->isVisible()) {
      const int h = bar->heightForWidth(window->width());
      return h > 0 ? h : bar->sizeHint().height();
    }
  }
  return menu->height();
}

QSize ClientSize(const QWidget* window) {
  QSize size = window->size();
  if (auto* main = qobject_cast<const QMainWindow*>(window)) size.rheight() -= MenuBarHeight(main);
  return size;
}

QPoint MessageAnchor(const QWidget* window) {
  // From where the client area is on the screen, not from the frame's size: what a window
  // manager draws below or right of a window (a resize grip, say) adds to the frame
  // without moving the client.
  const auto* main = qobject_cast<const QMainWindow*>(window);
  return window->mapToGlobal(QPoint(6, (main ? MenuBarHeight(main) : 0) + 6));
}
