// Inputs that come into Form1 from elsewhere: a parameter file's, and a field another window
// fills in (the step check's recommended N). They go in through the controls, as typing and
// clicking would, so the window and its state never disagree.
#include "main_window/form1.h"

#include "input_fields.h"
#include "parameter_set.h"
#include "shared/qt_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

// The box that shows a field's text; null for Ud and M0, which only the state holds.
QLineEdit *Form1::FieldBox(const InputField &field) const {
    if (field.text1Index >= 0)
        return Text1[field.text1Index];
    if (field.member == &InputState::Text2)
        return Text2;
    if (field.member == &InputState::Text3)
        return Text3;
    if (field.member == &InputState::Text5)
        return Text5;
    return nullptr;
}

bool Form1::TypeField(std::string_view key, const QString &text) {
    const InputField *field = FindInputField(key);
    QLineEdit *box = field ? FieldBox(*field) : nullptr;
    if (!box)
        return false;
    box->setText(text);
    return true;
}

void Form1::ShowInputs(const InputState &given) {
    // The window shows the load's per-unit fields: a load in shares of Mн shows as what runs.
    InputState input = given;
    LoadSharesAsPerUnit(input, state_.decimalSeparator);
    InputState &state = state_.input;
    for (const InputField &field : InputFields()) {
        if (QLineEdit *box = FieldBox(field))
            box->setText(Q(field.Text(input)));
        else
            field.Text(state) = field.Text(input);
    }
    // The axes and the curves through their buttons and boxes; the model's kinds, which have
    // none here, straight into the state.
    (input.Option1 ? Option1 : Option2)->click();
    for (int box = 1; box < static_cast<int>(input.Check1.size()); ++box)
        Check1[box]->setChecked(input.Check1[box]);
    for (const ChoiceInput &choice : ChoiceInputs())
        if (choice.key != "coords" && choice.key != "curves")
            choice.set(state, choice.get(input));
    // The load curve belongs to the inputs whatever load is chosen: a file without one clears
    // the curve of the file before.
    state.loadTable = input.loadTable;
    emit InputsEdited();
}
