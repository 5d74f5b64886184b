// "Самозапуск…": the allowed recovery time W and the longest outage to try, in radians as
// every time of the program, with their seconds at the supply frequency beside them as they are
// typed (none when the frequency field holds no number above zero). The dialog's button stays
// disabled while a text is no number above zero.
#pragma once

#include "studies/self_start.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class SelfStartDialog : public QDialog {
    Q_OBJECT
public:
    // T1 as the main window holds it, for the question; the supply frequency in Hz the seconds
    // are of; the numbers written with the separator.
    SelfStartDialog(const QString &T1, std::optional<double> frequency, char separator,
                    QWidget *parent = nullptr);

    // The settings as typed; none while a text is no number above zero.
    std::optional<SelfStartSettings> Settings() const;

    QLineEdit *WithinField() const { return within_; }
    QLineEdit *MaxOutageField() const { return maxOutage_; }
    QLabel *WithinSeconds() const { return withinSeconds_; }
    QLabel *MaxOutageSeconds() const { return maxOutageSeconds_; }
    QPushButton *SearchButton() const { return search_; }

private:
    void Follow();

    std::optional<double> frequency_;
    char separator_;
    QLineEdit *within_;
    QLineEdit *maxOutage_;
    QLabel *withinSeconds_;
    QLabel *maxOutageSeconds_;
    QPushButton *search_;
};

// A positive number as the user types it, with their separator or a '.'; none for any other
// text.
std::optional<double> PositiveNumber(const QString &text);
