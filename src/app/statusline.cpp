#include "app/statusline.h"

#include <QLabel>
#include <QStatusBar>

#include "game/clock.h"
#include "ui/uitext.h"

namespace {

constexpr int kClockPanelWidth = 50;
constexpr int kTurnsPanelWidth = 50;
constexpr int kParPanelWidth = 64;

// A sunken panel; the object names are what screen readers and tests find them by.
QLabel* NewPanel(QStatusBar& bar, const char* name, const QString& text, int width) {
  auto* label = new QLabel(text, &bar);
  label->setObjectName(QLatin1String(name));
  label->setFrameShape(QFrame::StyledPanel);
  label->setFrameShadow(QFrame::Sunken);
  if (width > 0) {
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(width);
  }
  return label;
}

}  // namespace

TStatusLine::TStatusLine(QStatusBar& bar, const TClock& clock) : QObject(&bar), FBar(bar), FClock(clock) {
  bar.setObjectName("STB");
  QFont small = bar.font();
  small.setPointSize(8);
  bar.setFont(small);
  bar.setSizeGripEnabled(false);
  FHint = NewPanel(bar, "STB0", {}, 0);
  FHint->setTextFormat(Qt::PlainText);
  FPar = NewPanel(bar, "STB3", {}, kParPanelWidth);
  FPar->hide();
  FTurns = NewPanel(bar, "STB1", QStringLiteral("0"), kTurnsPanelWidth);
  FTime = NewPanel(bar, "STB2", Q(FormatClock(0)), kClockPanelWidth);
  bar.addWidget(FHint);
  bar.addPermanentWidget(FPar);
  bar.addPermanentWidget(FTurns);
  bar.addPermanentWidget(FTime);
  // One shot, armed for the clock's next second; precise, so that it never wakes early.
  FTimer.setSingleShot(true);
  FTimer.setTimerType(Qt::PreciseTimer);
  connect(&FTimer, &QTimer::timeout, this, &TStatusLine::Tick);
}

QLabel* TStatusLine::Panel(TStatusPanel panel) const {
  switch (panel) {
    case TStatusPanel::Hint:
      return FHint;
    case TStatusPanel::Par:
      return FPar;
    case TStatusPanel::Turns:
      return FTurns;
    case TStatusPanel::Clock:
      break;
  }
  return FTime;
}

QString TStatusLine::Text(TStatusPanel panel) const {
  return Panel(panel)->text();
}

void TStatusLine::Show(TStatusPanel panel, const QString& text) {
  QLabel* label = Panel(panel);
  label->setText(text);
  // The hint panel is repainted with the whole line: it may have been covered by its neighbours.
  if (panel == TStatusPanel::Hint)
    FBar.repaint();
  else
    label->repaint();
}

void TStatusLine::ShowTurns(int turns) {
  Show(TStatusPanel::Turns, QString::number(turns));
}

void TStatusLine::ShowClock() {
  Show(TStatusPanel::Clock, Q(FormatClock(FClock.ElapsedMs())));
  Tick();
}

// The clock's text changes once a second: the timer wakes the game just then, and not at all
// while the clock stands (idle, paused, won, minimised).
void TStatusLine::Tick() {
  // Only the text changes; the status bar repaints in the event loop.
  FTime->setText(Q(FormatClock(FClock.ElapsedMs())));
  if (FClock.Running())
    FTimer.start(static_cast<int>(MsToNextShownSecond(FClock.ElapsedMs())));
  else
    FTimer.stop();
}

void TStatusLine::ShowPar(const QString& text) {
  const bool shown = !text.isEmpty();
  FPar->setText(text);
  if (shown == FPar->isVisibleTo(&FBar)) return;
  FPar->setVisible(shown);
  FitWidth(FWindowWidth, FRest);
}

void TStatusLine::FitWidth(int windowWidth, int rest) {
  FWindowWidth = windowWidth;
  FRest = rest;
  const int par = FPar->isVisibleTo(&FBar) ? kParPanelWidth + 4 : 0;
  FHint->setFixedWidth(std::max(0, windowWidth - rest - par));
}

int TStatusLine::ClockWidth() {
  return kClockPanelWidth;
}

QRect TStatusLine::HintArea(const QWidget& window) const {
  return QRect(FHint->mapTo(&window, QPoint(0, 0)), FHint->size());
}
