#pragma once
// Helpers the toolkit tests share: configuration values as the data file would give
// them, and a pointer that moves and clicks through the window the way the window
// system does (so Qt's own enter, leave and mouse grab rules apply).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "store/configuration.h"
#include "store/session.h"
#include "ui/msgdlg.h"

namespace fixture {

struct TSizes {
  int BpHeight, BtnLeft, BtnHeight, BtnWidth, DualMsgStrHght;
};
// The shipped sizes, and a set with odd differences so that every truncation shows.
inline constexpr TSizes ShippedSizes{42, 8, 28, 92, 22};
inline constexpr TSizes OddSizes{47, 5, 24, 80, 25};

inline void UseSizes(const TSizes& s) {
  Session().Config.BpHeight = s.BpHeight;
  Session().Config.BtnLeft = s.BtnLeft;
  Session().Config.BtnHeight = s.BtnHeight;
  Session().Config.BtnWidth = s.BtnWidth;
  Session().Config.DualMsgStrHght = s.DualMsgStrHght;
}

inline void UseTexts() {
  Session().Config.Texts = {{"OKTTL", "OK"},
                            {"CANCELTTL", "Cancel"},
                            {"HELPTTL", "Help"},
                            {"YESTTL", "Yes"},
                            {"NOTTL", "No"},
                            {"MESSAGETTL", "Torvane"},
                            {"CONFIRMTTL", "Please confirm"},
                            {"IDEAMSGTTL", "A tip"},
                            {"ERRMSGTTL", "Something is not right"}};
}

// Mouse input delivered to a shown top-level window as the platform would deliver it.
// Time moves on one millisecond per event, so two quick clicks make a double click.
class TPointer {
 public:
  explicit TPointer(QWidget* topLevel) : FTop(topLevel), FWindow(topLevel->windowHandle()) {}

  void MoveTo(const QWidget* target, QPoint local) {
    FPos = target->mapTo(FTop, local);
    Send(QEvent::MouseMove, Qt::NoButton);
  }
  void MoveTo(const QWidget* target) { MoveTo(target, target->rect().center()); }
  void Press(Qt::MouseButton button) {
    FButtons |= button;
    Send(QEvent::MouseButtonPress, button);
  }
  void Release(Qt::MouseButton button) {
    FButtons &= ~button;
    Send(QEvent::MouseButtonRelease, button);
  }
  void Click(Qt::MouseButton button) {
    Press(button);
    Release(button);
  }

 private:
  void Send(QEvent::Type type, Qt::MouseButton button) {
    static int time = 1000000;
    time += 1;
    const QPointF local(FPos);
    qt_handleMouseEvent(FWindow, local, FWindow->mapToGlobal(local), FButtons, button, type, Qt::NoModifier,
                        time);
    QCoreApplication::processEvents();
  }

  QWidget* FTop;
  QWindow* FWindow;
  QPoint FPos;
  Qt::MouseButtons FButtons;
};

// Runs check on the message dialog once it is open in its modal loop, then makes sure
// it closes, so that a failing check can never leave a test waiting forever.
inline void WhenMessageOpen(std::function<void(TMsgDlg*)> check) {
  auto* poll = new QTimer;
  auto* started = new QElapsedTimer;
  started->start();
  QObject::connect(poll, &QTimer::timeout, [poll, started, check] {
    TMsgDlg* dlg = TMsgDlg::Showing();
    const bool ready = dlg && dlg->isVisible();
    if (!ready && started->elapsed() < 5000) return;
    poll->stop();
    poll->deleteLater();
    delete started;
    if (!ready) return;
    check(dlg);
    if (TMsgDlg::Showing() == dlg && dlg->isVisible()) dlg->reject();
  });
  poll->start(5);
}

}  // namespace fixture
