#pragma once
#include <QPoint>

// The options dialog; true when confirmed (the seven settings are then written and flushed).
bool ExecuteOptForm(QPoint pos);
