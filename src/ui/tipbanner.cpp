/*
 * One label serves note after note: ShowOver fills, places and raises it, then a timeout or a
 * press hides it without deleting it.
 */
#include "ui/tipbanner.h"

#include <QMouseEvent>
#include <QPalette>

TTipBanner::TTipBanner(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("TipBanner"));
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setMargin(1);
  setAutoFillBackground(true);
  // A note's pale yellow with dark text, readable whatever the desktop's palette.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 244, 196));
  colours.setColor(QPalette::WindowText, QColor(40, 34, 10));
  setPalette(colours);
  setCursor(Qt::PointingHandCursor);
  FTimer.setSingleShot(true);
  connect(&FTimer, &QTimer::timeout, this, &QWidget::hide);
  // Hidden explicitly, so that showing the parent does not bring up an empty note.
  hide();
}

void TTipBanner::ShowOver(const QRect& area, const QString& text, int ms) {
  setText(text);
  setToolTip(text);
  Cover(area);
  show();
  raise();
  // Starting a running timer restarts it, so a note replacing another gets its full time.
  FTimer.start(ms);
}

void TTipBanner::Cover(const QRect& area) {
  setGeometry(area);
}

void TTipBanner::mousePressEvent(QMouseEvent* event) {
  FTimer.stop();
  hide();
  event->accept();
}
