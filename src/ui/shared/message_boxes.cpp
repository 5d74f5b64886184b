/*
 * Shows the real failure box through QMessageBox::critical, blocking until OK is pressed.
 */
#include "shared/message_boxes.h"

#include <QMessageBox>

void ModalMessageBoxes::Critical(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}
