#include "app/celebration.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

// Draws the light over the pieces; never takes a click.
class TCelebrationOverlay : public QWidget {
 public:
  explicit TCelebrationOverlay(QWidget* panel) : QWidget(panel) {
    setObjectName(QStringLiteral("CelebrationOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  // Per row, the rectangles of its pieces and how strongly they are lit (0 is dark).
  struct TLitRow {
    std::vector<QRect> Pieces;
    int Alpha = 0;
  };
  std::vector<TLitRow> Rows;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TLitRow& row : Rows) {
      if (row.Alpha <= 0) continue;
      for (const QRect& piece : row.Pieces) {
        painter.fillRect(piece, QColor(255, 255, 220, row.Alpha));
        painter.setPen(QPen(QColor(255, 200, 40, std::min(255, row.Alpha + 80)), 2));
        painter.drawRect(QRectF(piece).adjusted(1, 1, -1, -1));
      }
    }
  }
};

namespace {

// The row lit last glows brightest; the rows before it settle to a steady light.
constexpr int NewestAlpha = 170;
constexpr int SettledAlpha = 90;

}  // namespace

TCelebration::TCelebration() {
  FTimer.setTimerType(Qt::PreciseTimer);
  connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

TCelebration::~TCelebration() {
  Cancel();
}

void TCelebration::Start(QWidget& panel, const TRows& rows, int durationMs, std::function<void()> done) {
  Cancel();
  FRows.clear();
  for (const auto& row : rows) FRows.emplace_back(row.begin(), row.end());
  FDone = std::move(done);
  FWindow = panel.window();
  FOverlay = new TCelebrationOverlay(&panel);
  FStep = 0;
  FSkipped = false;
  ShowStep(0);
  FOverlay->show();
  qApp->installEventFilter(this);
  // One step per row and one more to show the whole board lit before the message.
  FTimer.start(std::max(0, durationMs) / (Steps() + 1));
}

void TCelebration::ShowStep(int step) {
  FStep = std::clamp(step, 0, Steps());
  if (!FOverlay) return;
  QWidget* panel = FOverlay->parentWidget();
  FOverlay->setGeometry(panel->rect());
  FOverlay->raise();
  FOverlay->Rows.clear();
  for (int r = 0; r < Steps(); ++r) {
    TCelebrationOverlay::TLitRow row;
    row.Alpha = r + 1 > FStep ? 0 : (r + 1 == FStep ? NewestAlpha : SettledAlpha);
    for (const QPointer<QWidget>& piece : FRows[r])
      if (piece && piece->parentWidget() == panel) row.Pieces.push_back(piece->geometry());
    FOverlay->Rows.push_back(std::move(row));
  }
  FOverlay->update();
}

void TCelebration::Tick() {
  if (FSkipped || FStep >= Steps()) {
    Finish(true);
    return;
  }
  ShowStep(FStep + 1);
}

void TCelebration::Skip() {
  if (!Running()) return;
  FSkipped = true;
  FTimer.start(0);
}

void TCelebration::Cancel() {
  Finish(false);
}

void TCelebration::Finish(bool notify) {
  const bool wasRunning = Running();
  FTimer.stop();
  qApp->removeEventFilter(this);
  delete FOverlay.data();
  FRows.clear();
  std::function<void()> done = std::move(FDone);
  FDone = nullptr;
  if (notify && wasRunning && done) done();
}

bool TCelebration::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !FWindow || widget->window() != FWindow) return false;
  // The click or key that cuts the show short does nothing else.
  Skip();
  return true;
}
