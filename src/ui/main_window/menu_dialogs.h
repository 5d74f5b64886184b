// The dialogs the main window's menu opens: the file dialogs and the modal dialogs it builds
// (the model options, the about box). They are asked through this interface so that a headless
// test answers them in place of a user and never waits in a modal loop.
#pragma once

#include <QString>

class QDialog;
class QWidget;

class MenuDialogs {
public:
    virtual ~MenuDialogs() = default;
    // The file to open, starting in folder; empty when the user cancels.
    virtual QString FileToOpen(QWidget *parent, const QString &title, const QString &folder,
                               const QString &filter) = 0;
    // The file to save into, starting from the suggested path; empty when the user cancels.
    virtual QString FileToSave(QWidget *parent, const QString &title, const QString &suggested,
                               const QString &filter) = 0;
    // Shows the dialog modal until it is closed; whether it was accepted.
    virtual bool Exec(QDialog &dialog) = 0;
};

// The real dialogs.
class ModalMenuDialogs : public MenuDialogs {
public:
    QString FileToOpen(QWidget *parent, const QString &title, const QString &folder,
                       const QString &filter) override;
    QString FileToSave(QWidget *parent, const QString &title, const QString &suggested,
                       const QString &filter) override;
    bool Exec(QDialog &dialog) override;
};
