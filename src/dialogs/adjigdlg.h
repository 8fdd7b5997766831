#pragma once
#include <QPoint>

// The add picture dialog; true when a picture was added to the library.
bool ExecuteAddJigDlg(QPoint pos);
