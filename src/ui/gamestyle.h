#pragma once
// The program's style: the desktop's own, except that the menu bar's overflow arrows and the
// dialog buttons' glyphs are read from the toolkit's own pictures by name. Asked for them, the
// stock style reads them through the generic image loader, which loads every image format
// plugin on the machine (a dozen libraries, several milliseconds and over a megabyte, on the way
// to the first paint or the first question) just to find out that they are PNG files.
#include <QProxyStyle>

class TGameStyle : public QProxyStyle {
  Q_OBJECT
 public:
  TGameStyle() = default;

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
