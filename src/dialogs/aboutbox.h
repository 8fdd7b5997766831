#pragma once
#include <QPoint>

void ShowAboutBox(QPoint pos);
