// Form4, the splash window: the program's picture, no title bar, not in the task bar, centred
// on the screen. Shown modally while Form1 loads; a click anywhere hides it.
#pragma once

#include <QDialog>
#include <QImage>

class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

    // Centres the window on its screen, then waits in its modal loop until it is hidden.
    void ShowModal();
    // The click on the window: hides it, which ends the modal loop.
    void Form_Click();

    const QImage &Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage picture_;
};
