#pragma once
#include <QPoint>

enum TBuilderCommand { bcNone = 0, bcDefine = 1, bcComplete = 2, bcDelete = 3 };

// The builder's command menu of the given kind (0: define; 1: complete, delete; 2: delete).
TBuilderCommand ExecuteBldMnuDlg(QPoint pos, int kind);
