#pragma once
#include <QPoint>

#include "play/builder.h"

// The builder's command menu of the given kind (0: define; 1: complete, delete; 2: delete).
TBuilderCommand ExecuteBldMnuDlg(QPoint pos, int kind);
