// Answers the main window's dialogs in place of a user, so a headless test never waits in a
// modal loop.
#pragma once

#include "main_window/menu_dialogs.h"

#include <QDialog>
#include <QStringList>

#include <functional>

// Answers the menu's dialogs as a user would: the file named in `file`, and whatever `onExec`
// does with a dialog before it closes. Remembers what was asked.
class ScriptedDialogs : public MenuDialogs {
public:
    QString file;
    std::function<bool(QDialog &)> onExec = [](QDialog &) { return false; };
    QStringList titles;
    QString suggested;

    QString FileToOpen(QWidget *, const QString &title, const QString &folder,
                       const QString &filter) override {
        titles << title;
        suggested = folder;
        filters << filter;
        return file;
    }
    QString FileToSave(QWidget *, const QString &title, const QString &start,
                       const QString &filter) override {
        titles << title;
        suggested = start;
        filters << filter;
        return file;
    }
    bool Exec(QDialog &dialog) override {
        titles << dialog.windowTitle();
        return onExec(dialog);
    }
    QStringList filters;
};
