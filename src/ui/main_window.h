// The program's top-level window: Form1's designed client area in the middle, at its designed
// size, and a status line below it that says where the results files go. The window takes its
// caption and icon from Form1, and closing it ends the program as closing Form1 does.
#pragma once

#include "results_folder.h"

#include <QMainWindow>

class Form1;
class StatusLine;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds Form1 with its results going into results.path, and centres the whole window.
    explicit MainWindow(const ResultsFolder &results);

    Form1 &Form() { return *form1_; }
    // The status line's whole text (the line itself may shorten it to fit).
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FitClientArea(const QSize &client);

    Form1 *form1_;
    StatusLine *status_;
};
