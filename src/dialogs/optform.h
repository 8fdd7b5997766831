#pragma once
#include <QPoint>

// The options dialog; true when confirmed (the settings are then written and flushed,
// and the data file's texts rewritten in the language chosen when it is another).
bool ExecuteOptForm(QPoint pos);
