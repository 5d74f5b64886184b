#include "main_window/menu_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QString ModalMenuDialogs::FileToOpen(QWidget *parent, const QString &title, const QString &folder,
                                     const QString &filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

// A dialog of its own, in the suggested file's folder with its name typed in, that adds the
// filter's extension to a name typed without one: nothing another save dialog was left with
// (its folder, its name, its kind) carries over into it.
QString ModalMenuDialogs::FileToSave(QWidget *parent, const QString &title,
                                     const QString &suggested, const QString &filter) {
    const QFileInfo file(suggested);
    QFileDialog dialog(parent, title, file.absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QRegularExpressionMatch suffix = QRegularExpression(R"(\*\.(\w+))").match(filter);
    if (suffix.hasMatch())
        dialog.setDefaultSuffix(suffix.captured(1));
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

bool ModalMenuDialogs::Exec(QDialog &dialog) {
    return dialog.exec() == QDialog::Accepted;
}
