// The one dialog that asks where to save a picture (PNG, SVG or PDF) and the one box that says a
// save failed: the graph window and the analysis windows share them.
#pragma once

#include <QString>

class QWidget;

// The file chosen in the save dialog, suggesting defaultName; the chosen type's extension is
// added to a name typed without one. Empty when the user cancels.
QString ChoosePictureFile(QWidget *parent, const QString &defaultName);

// A critical box with the program's title.
void ShowSaveFailure(QWidget *parent, const QString &text);
