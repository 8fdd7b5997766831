#pragma once
// The message of a win: the turns, the time and the hints it took and what it did to
// the best results, shown beside the window so that the solved board stays in sight.
#include <QString>
#include <cstdint>

#include "play/play.h"

class QWidget;

// "12 turns in 1:05."
QString TurnsAndTime(int turns, std::int64_t ms);
void ShowWinMessage(QWidget& window, const TWinResult& win);
