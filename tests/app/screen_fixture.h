#pragma once
// What the real-window suites (XCB) share: the screen as it shows a widget, pixels of
// a colour on it, screenshots for the record, and real keys and clicks by xdotool.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

// The widget as the screen shows it.
inline QImage OnScreen(const QWidget* widget) {
  const QPoint at = widget->mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
      .toImage();
}

// Pixels of image near colour, give or take the screen's rounding.
inline int PixelsNear(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
              std::abs(qBlue(p) - colour.blue()) <
          12)
        ++count;
    }
  return count;
}

// The screen within area, saved as <TORVANE_SHOTS>/<name>.png; nothing without it.
inline void SaveShot(const QRect& area, const QString& name) {
  const QByteArray folder = qgetenv("TORVANE_SHOTS");
  if (folder.isEmpty()) return;
  QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// A window with its frame.
inline void SaveShot(const QWidget* window, const QString& name) {
  SaveShot(window->frameGeometry(), name);
}

inline void Xdotool(const QStringList& args) {
  QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), args), 0);
}

// A real key press, named as xdotool names keys.
inline void Key(const char* key) {
  Xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
}
