#pragma once
// Helpers every widget test shares: files of bytes, and driving modal windows (dialogs
// and messages run their own event loops, so a test acts on them from a timer).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace testkit {

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(f.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs step once a shown modal window passing want is the active modal one. Polling from
// a timer keeps working inside the nested loops of modal windows; after ten seconds the
// wait is given up with a warning, so a failing test does not hang.
inline void WhenModal(std::function<bool(QWidget*)> want, std::function<void(QWidget*)> step) {
  auto* poll = new QTimer(qApp);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(poll, &QTimer::timeout, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && want(w)) {
      // The step may run nested loops of its own; the timer goes only once it is done.
      poll->stop();
      step(w);
      poll->deleteLater();
    } else if (waited->elapsed() > 10000) {
      poll->stop();
      poll->deleteLater();
      qWarning("no modal window turned up");
    }
  });
  poll->start(5);
}

inline std::function<bool(QWidget*)> Named(const QString& name) {
  return [name](QWidget* w) { return w->objectName() == name; };
}

inline void WhenModalNamed(const QString& name, std::function<void(QWidget*)> step) {
  WhenModal(Named(name), std::move(step));
}

}  // namespace testkit
