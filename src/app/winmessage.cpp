#include "app/winmessage.h"

#include <QScreen>
#include <QWidget>

#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// Between the window's frame and the win message's.
constexpr int WinMessageGap = 8;

// The hints the game took, after its turns and time; empty when it took none.
QString HintsNote(int hints) {
  if (hints == 0) return {};
  return (hints == 1 ? TxtOr("WINHINTTXT", QT_TRANSLATE_NOOP("Torvane", "%1 hint used."))
                     : TxtOr("WINHINTSTXT", QT_TRANSLATE_NOOP("Torvane", "%1 hints used.")))
      .arg(hints);
}

// What the win did to the best results; empty when it did not count or beat nothing.
QString BestNote(const TBestOutcome& outcome) {
  if (!outcome.Counted || !(outcome.NewTurns || outcome.NewTime)) return {};
  if (!outcome.Before.Turns && !outcome.Before.Time)
    return TxtOr("WINFIRSTTXT", QT_TRANSLATE_NOOP("Torvane", "Your first result on this board!"));
  if (outcome.NewTurns && outcome.NewTime)
    return TxtOr("WINBESTBOTHTXT", QT_TRANSLATE_NOOP("Torvane", "New best: fewest turns and shortest time!"));
  if (outcome.NewTurns)
    return TxtOr("WINBESTTURNSTXT", QT_TRANSLATE_NOOP("Torvane", "New best: fewest turns!"));
  return TxtOr("WINBESTTIMETXT", QT_TRANSLATE_NOOP("Torvane", "New best: shortest time!"));
}

// How far from par the game finished; empty without a par. A par that is only the shortest
// solution known can be beaten, and the message says so instead of claiming a par.
QString ParNote(const std::optional<TPar>& par, int turns) {
  if (!par) return {};
  const int over = turns - par->Turns;
  if (par->Proved)
    return over <= 0
               ? TxtOr("WINPAREQTXT", QT_TRANSLATE_NOOP("Torvane", "You matched par: %1 turns!"))
                     .arg(par->Turns)
               : TxtOr("WINPAROVERTXT", QT_TRANSLATE_NOOP("Torvane", "Par is %1 turns: you took %2 more."))
                     .arg(par->Turns)
                     .arg(over);
  if (over < 0)
    return TxtOr(
               "WINBOUNDBEATTXT",
               QT_TRANSLATE_NOOP("Torvane", "Shorter than the shortest solution the game knows (%1 turns)!"))
        .arg(par->Turns);
  if (over == 0)
    return TxtOr("WINBOUNDEQTXT",
                 QT_TRANSLATE_NOOP("Torvane", "As short as the shortest solution the game knows: %1 turns."))
        .arg(par->Turns);
  return TxtOr("WINBOUNDOVERTXT", QT_TRANSLATE_NOOP("Torvane",
                                                    "The shortest solution the game knows takes %1 "
                                                    "turns: you took %2 more."))
      .arg(par->Turns)
      .arg(over);
}

// The success text with this game's turns, time and hints after its first line and the
// news about par and the best results before its second (the message shows two lines).
QString WinMessage(const QString& success, const TWinResult& win) {
  const QString first = success.section(u'~', 0, 0), second = success.section(u'~', 1, 1);
  const QString line1 = (first + QStringLiteral(" ") + TurnsAndTime(win.Turns, win.Ms) + QStringLiteral(" ") +
                         HintsNote(win.Hints))
                            .trimmed();
  const QString line2 = (ParNote(win.Par, win.Turns) + QStringLiteral(" ") + BestNote(win.Outcome) +
                         QStringLiteral(" ") + second)
                            .trimmed();
  return line2.isEmpty() ? line1 : line1 + QStringLiteral("~") + line2;
}

}  // namespace

QString TurnsAndTime(int turns, std::int64_t ms) {
  const QString text = turns == 1 ? TxtOr("WINTURNTXT", QT_TRANSLATE_NOOP("Torvane", "%1 turn in %2."))
                                  : TxtOr("WINTURNSTXT", QT_TRANSLATE_NOOP("Torvane", "%1 turns in %2."));
  return text.arg(turns).arg(Q(FormatClock(ms)));
}

void ShowWinMessage(QWidget& window, const TWinResult& win) {
  // Beside the window, so that the solved board stays in sight; where every message
  // stands when the screen leaves no room for that.
  TMsgDlg dialog;
  dialog.Prepare(MessageAnchor(&window), TMsgKind::Information, WinMessage(Txt("SUCCESSTXT"), win));
  const QRect area = window.screen()->availableGeometry();
  const QSize frameSize = dialog.size() + FrameDecoration(&dialog);
  if (const std::optional<QPoint> spot = FrameBeside(window.frameGeometry(), frameSize, area, WinMessageGap))
    PlaceFrameAt(&dialog, *spot);
  dialog.exec();
}
