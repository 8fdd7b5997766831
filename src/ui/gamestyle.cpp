#include "ui/gamestyle.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace {

constexpr const char* kImageFolder = ":/qt-project.org/styles/commonstyle/images/";

// An icon made of PNG pictures that are read the first time the icon is drawn or measured.
// The menu bar makes its overflow button, and asks for its icon, in its constructor, but
// shows it only when its menus do not fit.
class TLazyPngIcon : public QIconEngine {
 public:
  explicit TLazyPngIcon(QStringList paths) : FPaths(std::move(paths)) {}

  QIconEngine* clone() const override { return new TLazyPngIcon(*this); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Loaded().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Loaded().availableSizes(mode, state);
  }
  bool isNull() override { return false; }

 private:
  const QIcon& Loaded() {
    if (FIcon.isNull())
      for (const QString& path : FPaths) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) FIcon.addPixmap(QPixmap::fromImage(image));
      }
    return FIcon;
  }

  QStringList FPaths;
  QIcon FIcon;
};

// One of the toolkit's own icons in every size it draws it, or a null icon when one of its
// pictures is not where this toolkit version keeps it.
QIcon ToolkitIcon(const char* stem, std::initializer_list<int> sizes) {
  QStringList paths;
  for (const int size : sizes) {
    paths << QString::fromLatin1(kImageFolder) + QString::fromLatin1(stem) + QString::number(size) +
                 QStringLiteral(".png");
    if (!QFile::exists(paths.back())) return {};
  }
  return QIcon(new TLazyPngIcon(paths));
}

// A glyph of the game's dialog buttons: the name the toolkit keeps its pictures under, and the
// icon theme's name for it.
struct TDialogGlyph {
  const char* Stem;
  const char* ThemeName;
};

std::optional<TDialogGlyph> DialogGlyph(QStyle::StandardPixmap glyph) {
  switch (glyph) {
    case QStyle::SP_DialogOkButton:
      return TDialogGlyph{"standardbutton-ok-", "dialog-ok"};
    case QStyle::SP_DialogCancelButton:
      return TDialogGlyph{"standardbutton-cancel-", "dialog-cancel"};
    case QStyle::SP_DialogHelpButton:
      return TDialogGlyph{"standardbutton-help-", "help-contents"};
    default:
      return std::nullopt;
  }
}

}  // namespace

QIcon TGameStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                               const QWidget* widget) const {
  const Qt::LayoutDirection direction =
      widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
  QIcon icon;
  if (standardIcon == SP_ToolBarHorizontalExtensionButton)
    icon = direction == Qt::LeftToRight ? ToolkitIcon("toolbar-ext-h-", {8, 16, 32})
                                        : ToolkitIcon("toolbar-ext-h-rtl-", {8, 16, 32});
  else if (standardIcon == SP_ToolBarVerticalExtensionButton)
    icon = ToolkitIcon("toolbar-ext-v-", {5, 10, 20});
  else if (const std::optional<TDialogGlyph> glyph = DialogGlyph(standardIcon);
           glyph && !(QGuiApplication::desktopSettingsAware() &&
                      QIcon::hasThemeIcon(QString::fromLatin1(glyph->ThemeName))))
    // The desktop's icon theme comes first, as in the stock style.
    icon = ToolkitIcon(glyph->Stem, {16, 32, 128});
  return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}
