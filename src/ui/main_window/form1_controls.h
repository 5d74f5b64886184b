// Form1's controls by their designer names and indices: Text1[0..18], Label1[0..26],
// Check1[0..4], Check2[0..4] and the single ones. Form1 holds them privately (the way a form
// holds its designer's controls), so only Form1's own code and handlers reach them; the windows
// around it go through Form1's small interface instead.
#pragma once

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class VScrollBar;

struct Form1Controls {
    std::array<QLabel *, 27> Label1{};
    std::array<QLineEdit *, 19> Text1{};
    std::array<QCheckBox *, 5> Check1{};
    std::array<QCheckBox *, 5> Check2{};
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPlainTextEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    VScrollBar *VScroll1 = nullptr;
    VScrollBar *VScroll2 = nullptr;
    VScrollBar *VScroll3 = nullptr;
    VScrollBar *VScroll4 = nullptr;
    VScrollBar *VScroll5 = nullptr;
    VScrollBar *VScroll6 = nullptr;
};
