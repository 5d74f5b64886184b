#include "menu_dialogs.h"

#include <QDialog>
#include <QFileDialog>

QString ModalMenuDialogs::FileToOpen(QWidget *parent, const QString &title, const QString &folder,
                                     const QString &filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString ModalMenuDialogs::FileToSave(QWidget *parent, const QString &title,
                                     const QString &suggested, const QString &filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

bool ModalMenuDialogs::Exec(QDialog &dialog) {
    return dialog.exec() == QDialog::Accepted;
}
