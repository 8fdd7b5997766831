#pragma once
#include <QPoint>

// The best results window: every puzzle and board size with its fewest turns and
// shortest time, and Reset, which asks first. True when the results were reset.
bool ExecuteBestDlg(QPoint pos);
