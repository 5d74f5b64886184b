#include "shared/picture_file_dialog.h"

#include "inputs/window_captions.h"
#include "shared/qt_text.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// The extension of the file type chosen in the dialog, from a filter such as "… (*.png)".
QString SuffixOfFilter(const QString &filter) {
    // Takes the first "*.ext" in the filter, e.g. "PDF (*.pdf)" → "pdf". A filter with none gives
    // png.
    const QRegularExpressionMatch m = QRegularExpression(R"(\*\.(\w+))").match(filter);
    return m.hasMatch() ? m.captured(1) : QString("png");
}

} // namespace

QString ChoosePictureFile(QWidget *parent, const QString &defaultName) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(parent, Q(captions::Form2SaveDialog), defaultName,
                                                Q(captions::Form2SaveFilters), &filter);
    // An empty path means the user cancelled and is returned as it is. A name with any suffix is
    // left alone, so "run.v2" stays, while "plot" saved under an SVG filter becomes "plot.svg".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += "." + SuffixOfFilter(filter);
    return path;
}

void ShowSaveFailure(QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, Q(captions::ProgramTitle), text);
}
