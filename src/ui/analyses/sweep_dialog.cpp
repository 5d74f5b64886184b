/*
 * A dialog sets up a sweep over one or two input fields. Each axis has a field combo of
 * SweepableFields, from and to texts, and a value count. Choosing a field fills from and to with
 * that field's current value in input_. Every edit runs Follow, which reports the first problem,
 * shows the total of runs and enables Run. Settings builds SweepSettings for the enabled axes, or
 * none under the same rules Follow checks. The constructor ends by choosing Mc and T2.
 */
#include "analyses/sweep_dialog.h"

#include "analyses/analysis_chart_texts.h"
#include "input_fields.h"
#include "pictures/sweep_picture.h"
#include "shared/qt_text.h"
#include "shared/typed_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using namespace window_texts;

// The per-axis value count is limited to 1..MostValues by the spin box.
constexpr int MostValues = 200;
// The first axis starts at 5 values and the second at 3, so 15 runs when both are used.
constexpr std::array<int, 2> DefaultCounts = {5, 3};

} // namespace

QString SweepFieldName(const InputField &field) {
    return Q(SweepFieldCaption(field));
}

// Text fields are left out along with the listed keys. The fields keep the order InputFields
// gives.
std::vector<const InputField *> SweepableFields() {
    std::vector<const InputField *> fields;
    for (const InputField &field : InputFields())
        // The table's print step, the graph's height and the fit's settings change nothing a
        // sweep measures.
        if (field.conversion != FieldConversion::Text && field.key != "print-step" &&
            field.key != "Ymax" && !IsFitSettingKey(field.key))
            fields.push_back(&field);
    return fields;
}

SweepDialog::SweepDialog(const InputState &input, char separator, QWidget *parent)
    : QDialog(parent), input_(input), separator_(separator),
      second_(new QCheckBox(Q(SweepSecondField))), total_(new QLabel), problem_(new QLabel) {
    setWindowTitle(Q(SweepTitle));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(Q(SweepFirstField)), 0, 0);
    grid->addWidget(second_, 1, 0);
    // Both axes are built alike. The second is enabled only while its check box is ticked, which
    // Follow handles.
    for (int a = 0; a < 2; ++a) {
        AxisControls &axis = axes_[std::size_t(a)];
        axis.field = new QComboBox;
        for (const InputField *field : SweepableFields())
            axis.field->addItem(SweepFieldName(*field), Q(field->key));
        axis.from = new QLineEdit;
        axis.to = new QLineEdit;
        axis.count = new QSpinBox;
        axis.count->setRange(1, MostValues);
        axis.count->setValue(DefaultCounts[std::size_t(a)]);
        for (QLineEdit *edit : {axis.from, axis.to})
            edit->setMaximumWidth(fontMetrics().horizontalAdvance("0000000000"));
        grid->addWidget(axis.field, a, 1);
        grid->addWidget(new QLabel(Q(SweepFrom)), a, 2);
        grid->addWidget(axis.from, a, 3);
        grid->addWidget(new QLabel(Q(SweepTo)), a, 4);
        grid->addWidget(axis.to, a, 5);
        grid->addWidget(new QLabel(Q(SweepCount)), a, 6);
        grid->addWidget(axis.count, a, 7);
        // a is captured by value, so each combo refills its own axis.
        connect(axis.field, &QComboBox::currentIndexChanged, this,
                [this, a] { TakeFieldValue(a); });
        for (QLineEdit *edit : {axis.from, axis.to})
            connect(edit, &QLineEdit::textChanged, this, &SweepDialog::Follow);
        connect(axis.count, &QSpinBox::valueChanged, this, &SweepDialog::Follow);
    }
    connect(second_, &QCheckBox::toggled, this, &SweepDialog::Follow);
    problem_->setStyleSheet("color: #b00000;");

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    run_ = buttons->button(QDialogButtonBox::Ok);
    run_->setText(Q(SweepRun));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(total_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    // Each choice ends in Follow through TakeFieldValue, so the texts and the problem line are set
    // before showing. A key missing from the list leaves that axis as it is.
    ChooseField(0, "Mc");
    ChooseField(1, "T2");
}

void SweepDialog::ChooseField(int axis, std::string_view key) {
    QComboBox *box = axes_[std::size_t(axis)].field;
    const int index = box->findData(Q(key));
    if (index < 0)
        return;
    // QComboBox emits currentIndexChanged only on a change, so an already current index needs a
    // direct call.
    if (box->currentIndex() == index)
        TakeFieldValue(axis);
    else
        box->setCurrentIndex(index); // TakeFieldValue follows
}

// A newly chosen field starts from the value it holds: from and to both.
void SweepDialog::TakeFieldValue(int axis) {
    AxisControls &controls = axes_[std::size_t(axis)];
    const InputField *field =
        FindInputField(controls.field->currentData().toString().toStdString());
    // A key with no InputField leaves both texts empty, which Follow then reports as not a number.
    const QString text = field ? Q(field->Text(input_)) : QString();
    controls.from->setText(text);
    controls.to->setText(text);
    Follow();
}

std::optional<SweepSettings> SweepDialog::Settings() const {
    SweepSettings settings;
    settings.separator = separator_;
    // The second axis counts only while checked; its controls otherwise keep their values unused.
    for (int a = 0; a < (second_->isChecked() ? 2 : 1); ++a) {
        const AxisControls &controls = axes_[std::size_t(a)];
        const auto from = TypedNumber(controls.from->text());
        const auto to = TypedNumber(controls.to->text());
        if (!from || !to)
            return std::nullopt;
        settings.axes.push_back({controls.field->currentData().toString().toStdString(), *from, *to,
                                 controls.count->value()});
    }
    // Same rule as Follow's SweepSameField: one field on both axes gives no settings.
    if (RepeatedField(settings.axes))
        return std::nullopt;
    return settings;
}

void SweepDialog::Follow() {
    const bool two = second_->isChecked();
    const AxisControls &second = axes_[1];
    // Unchecking only disables the second axis's controls; their contents stay.
    for (QWidget *w :
         std::initializer_list<QWidget *>{second.field, second.from, second.to, second.count})
        w->setEnabled(two);
    QString problem;
    // Stops at the first problem: axis 0 before axis 1, and from before to.
    for (int a = 0; a < (two ? 2 : 1) && problem.isEmpty(); ++a) {
        const AxisControls &controls = axes_[std::size_t(a)];
        for (auto [edit, word] : {std::pair{controls.from, SweepFrom}, {controls.to, SweepTo}})
            if (problem.isEmpty() && !TypedNumber(edit->text()))
                problem = Q(SweepNotANumber).arg(Q(word), edit->text());
    }
    if (problem.isEmpty() && two &&
        RepeatedField({{axes_[0].field->currentData().toString().toStdString()},
                       {second.field->currentData().toString().toStdString()}}))
        problem = Q(SweepSameField);
    problem_->setText(problem);
    // The total is counted even while a problem is shown. For example, 5 and 3 values give 15, and
    // an unchecked second axis gives just the first count.
    const int rows = axes_[0].count->value() * (two ? second.count->value() : 1);
    total_->setText(Q(SweepTotal).arg(rows));
    if (run_)
        run_->setEnabled(problem.isEmpty());
}
