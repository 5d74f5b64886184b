// The one way the windows tell the user about a failure: a modal critical box. Form1 calls it
// through this interface so that headless tests can install a recorder and never wait in a
// modal loop.
#pragma once

#include <QString>

class QWidget;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box with the stop icon, one OK button and the given title; returns when it is closed.
    virtual void Critical(QWidget *parent, const QString &title, const QString &text) = 0;
};

// The real modal box.
class ModalMessageBoxes : public MessageBoxes {
public:
    void Critical(QWidget *parent, const QString &title, const QString &text) override;
};
