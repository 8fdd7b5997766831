#pragma once
// The status line under the board: the hint panel, a short shuffle's par, the turns and the clock. The
// clock panel follows a game clock on its own, waking once a shown second and not
// at all while the clock stands.
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

class QLabel;
class QStatusBar;
class QWidget;
class TClock;

enum class TStatusPanel { Hint, Par, Turns, Clock };

class TStatusLine : public QObject {
 public:
  // Puts the panels on bar; the clock panel shows clock.
  TStatusLine(QStatusBar& bar, const TClock& clock);

  QString Text(TStatusPanel panel) const;
  // Shows text at once: a slide runs no event loop that would paint it.
  void Show(TStatusPanel panel, const QString& text);
  void ShowTurns(int turns);
  // The par panel shows text, or goes when it is empty; the hint panel gives it room.
  void ShowPar(const QString& text);
  // The clock's time now; from here on its panel changes with every second it runs.
  void ShowClock();
  // The hint panel takes the width a window of windowWidth leaves, less rest.
  void FitWidth(int windowWidth, int rest);
  // The width the clock's panel takes.
  static int ClockWidth();
  // Where the hint panel stands in window's coordinates.
  QRect HintArea(const QWidget& window) const;

 private:
  QLabel* Panel(TStatusPanel panel) const;
  void Tick();

  QStatusBar& FBar;
  const TClock& FClock;
  QLabel* FHint = nullptr;
  QLabel* FPar = nullptr;
  QLabel* FTurns = nullptr;
  QLabel* FTime = nullptr;
  QTimer FTimer;
  int FWindowWidth = 0, FRest = 0;  // of the last FitWidth
};
