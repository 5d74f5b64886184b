// "Серия расчетов…": one or two fields chosen from the list of their captions, each with the
// values to run it over (from, to, how many, evenly spaced). The numbers are typed as in the
// fields, with the user's separator; the button stays disabled while a text is no number, and
// a line under the fields says which.
#pragma once

#include "input_state.h"
#include "studies/sweep.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct InputField;

// A field as the list shows it: its caption in the main window, with its key where the
// caption does not name it.
QString SweepFieldName(const InputField &field);

// The fields a sweep can vary: those whose value changes what a run computes.
std::vector<const InputField *> SweepableFields();

class SweepDialog : public QDialog {
    Q_OBJECT
public:
    SweepDialog(const InputState &input, char separator, QWidget *parent = nullptr);

    // The sweep as chosen; none while a text is no number.
    std::optional<SweepSettings> Settings() const;

    struct AxisControls {
        QComboBox *field;
        QLineEdit *from, *to;
        QSpinBox *count;
    };
    const AxisControls &Axis(int i) const { return axes_[std::size_t(i)]; }
    QCheckBox *SecondAxis() const { return second_; }
    QLabel *Total() const { return total_; }
    QLabel *Problem() const { return problem_; }
    QPushButton *RunButton() const { return run_; }
    // Chooses the field by its key for the axis, with the values it holds now.
    void ChooseField(int axis, std::string_view key);

private:
    void TakeFieldValue(int axis);
    void Follow();

    const InputState &input_;
    char separator_;
    std::array<AxisControls, 2> axes_{};
    QCheckBox *second_;
    QLabel *total_;
    QLabel *problem_;
    QPushButton *run_ = nullptr;
};
