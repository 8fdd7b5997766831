#pragma once
// A one-line note laid over the status line: it goes away by itself after a while, or at a
// click on it. Lying over the status line alone, it never takes a click meant for the
// board, and it asks nothing, so play goes on while it shows.
#include <QLabel>
#include <QTimer>

class TTipBanner : public QLabel {
 public:
  explicit TTipBanner(QWidget* parent);
  // Shows text over area (in the parent's coordinates) for ms milliseconds.
  void ShowOver(const QRect& area, const QString& text, int ms = 12000);
  // Follows the area when the window changes size.
  void Cover(const QRect& area);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTimer FTimer;
};
