#include "main_window/model_options_dialog.h"

#include "fit/catalogue_window_texts.h"
#include "help/field_help_texts.h"
#include "input_fields.h"
#include "inputs/captions.h"
#include "inputs/menu_texts.h"
#include "shared/qt_text.h"

#include "decimal_separator.h"
#include "files/file_dialog_texts.h"
#include "load_table_csv.h"
#include "numbers/fill_in.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The one-line explanation under a choice or a text: smaller, greyed, indented to its text.
QLabel *Note(std::string_view text, QWidget *parent) {
    auto *note = new QLabel(Q(text), parent);
    QFont font = note->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    note->setFont(font);
    note->setForegroundRole(QPalette::PlaceholderText);
    note->setContentsMargins(22, 0, 0, 4);
    return note;
}

// A choice of two kinds, each with its note, then a text with its caption and note.
struct Group {
    QRadioButton *first;
    QRadioButton *second;
    QLineEdit *text;
    QVBoxLayout *column;
    QFormLayout *texts;
};

// The text's tooltip says what the field is, its unit and its range.
QLineEdit *HelpedField(std::string_view key) {
    auto *field = new QLineEdit;
    field->setToolTip(Q(field_help::For(key)));
    return field;
}

Group MakeGroup(QVBoxLayout *dialog, std::string_view title, std::string_view first,
                std::string_view firstNote, std::string_view second, std::string_view secondNote,
                std::string_view textKey, std::string_view textCaption, std::string_view textNote) {
    auto *box = new QGroupBox(Q(title));
    auto *column = new QVBoxLayout(box);
    Group group{new QRadioButton(Q(first)), new QRadioButton(Q(second)), HelpedField(textKey),
                column, new QFormLayout};
    column->addWidget(group.first);
    column->addWidget(Note(firstNote, box));
    column->addWidget(group.second);
    column->addWidget(Note(secondNote, box));
    group.texts->addRow(Q(textCaption), group.text);
    column->addLayout(group.texts);
    column->addWidget(Note(textNote, box));
    dialog->addWidget(box);
    return group;
}

} // namespace

ModelOptionsDialog::ModelOptionsDialog(const InputState &input, QWidget *parent,
                                       AskFile askTableFile)
    : QDialog(parent), askTableFile_(std::move(askTableFile)), loadTable_(input.loadTable) {
    setWindowTitle(Q(window_texts::ModelOptionsTitle));
    auto *layout = new QVBoxLayout(this);
    using namespace window_texts;
    const Group interruption =
        MakeGroup(layout, InterruptionGroup, InterruptionShort, InterruptionShortNote,
                  InterruptionOpen, InterruptionOpenNote, "Ud", captions::UdCaption, DipLevelNote);
    short_ = interruption.first;
    open_ = interruption.second;
    Ud_ = interruption.text;
    const Group load = MakeGroup(layout, LoadGroup, LoadConstant, LoadConstantNote, LoadFan,
                                 LoadFanNote, "M0", captions::M0Caption, BreakawayNote);
    constant_ = load.first;
    fan_ = load.second;
    M0_ = load.text;
    AddTableChoice(load.column);
    namespace ct = catalogue_window_texts;
    const Group rotor = MakeGroup(
        layout, ct::RotorOptionsGroup, ct::RotorSingle, ct::RotorOptionSingleNote, ct::RotorDouble,
        ct::RotorOptionDoubleNote, "Rf2", captions::Rf2Caption, ct::SecondCageNote);
    single_ = rotor.first;
    double_ = rotor.second;
    Rf2_ = rotor.text;
    Xsf2_ = HelpedField("Xsf2");
    rotor.texts->addRow(Q(captions::Xsf2Caption), Xsf2_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    defaults_ = buttons->addButton(Q(window_texts::RestoreDefaults), QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaults_, &QPushButton::clicked, this, &ModelOptionsDialog::RestoreDefaults);
    connect(short_, &QRadioButton::toggled, this, &ModelOptionsDialog::FollowInterruption);
    connect(fan_, &QRadioButton::toggled, this, &ModelOptionsDialog::FollowLoad);
    connect(double_, &QRadioButton::toggled, this, &ModelOptionsDialog::FollowRotor);
    connect(openTable_, &QPushButton::clicked, this, &ModelOptionsDialog::OpenTable);
    connect(Ud_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (Ud_->isEnabled())
            typedUd_ = text;
    });

    Show(input);
}

// The options of the inputs; the load table stays the dialog's own.
void ModelOptionsDialog::Show(const InputState &input) {
    typedUd_ = Q(input.Ud);
    Ud_->setText(typedUd_);
    (input.interruption == InterruptionKind::Open ? open_ : short_)->setChecked(true);
    M0_->setText(Q(input.M0));
    (input.load == LoadKind::Fan     ? fan_
     : input.load == LoadKind::Table ? table_
                                     : constant_)
        ->setChecked(true);
    (input.rotor == RotorKind::Double ? double_ : single_)->setChecked(true);
    Rf2_->setText(Q(input.Rf2));
    Xsf2_->setText(Q(input.Xsf2));
    FollowInterruption();
    FollowLoad();
    FollowRotor();
    ShowTable();
}

// The third load kind: the choice, its note, and a row with what the table holds and the
// button that reads one from a CSV file.
void ModelOptionsDialog::AddTableChoice(QVBoxLayout *column) {
    using namespace window_texts;
    table_ = new QRadioButton(Q(LoadTableChoice));
    column->addWidget(table_);
    column->addWidget(Note(LoadTableNote, table_->parentWidget()));
    auto *row = new QHBoxLayout;
    tableNote_ = new QLabel;
    tableNote_->setWordWrap(true);
    tableNote_->setContentsMargins(22, 0, 0, 0);
    openTable_ = new QPushButton(Q(LoadTableOpen));
    row->addWidget(tableNote_, 1);
    row->addWidget(openTable_);
    column->addLayout(row);
}

// What the table holds; a table load needs one, so its choice waits for the first table read.
void ModelOptionsDialog::ShowTable() {
    tableNote_->setStyleSheet({});
    if (loadTable_.empty()) {
        tableNote_->setText(Q(window_texts::LoadTableNone));
    } else {
        QString last = QString::number(loadTable_.back().speed, 'g', 6);
        last.replace(QLatin1Char('.'), QLatin1Char(UserDecimalSeparator()));
        tableNote_->setText(Q(FillIn(window_texts::LoadTablePoints,
                                     {std::to_string(loadTable_.size()), last.toStdString()})));
    }
    table_->setEnabled(!loadTable_.empty());
}

// Reads the file the user names; a table that cannot be read leaves the one before, and its
// reason shows in the row, where the user is looking.
void ModelOptionsDialog::OpenTable() {
    const QString path =
        askTableFile_ ? askTableFile_(this)
                      : QFileDialog::getOpenFileName(this, Q(window_texts::LoadTableOpenTitle), {},
                                                     Q(window_texts::LoadTableFilter));
    if (path.isEmpty())
        return;
    auto read = ReadLoadTableCsv(SystemPath(path));
    if (const auto *failure = std::get_if<std::string>(&read)) {
        tableNote_->setText(Q(*failure));
        tableNote_->setStyleSheet(QStringLiteral("color: #b00000"));
        return;
    }
    loadTable_ = std::get<LoadTable>(std::move(read));
    ShowTable();
    table_->setChecked(true);
}

// The dip level applies to a short interruption only; an open one has none, so it shows 0
// greyed, and the level typed comes back with the short one.
void ModelOptionsDialog::FollowInterruption() {
    InputState chosen;
    chosen.interruption = open_->isChecked() ? InterruptionKind::Open : InterruptionKind::Short;
    const bool dip = DipLevelApplies(chosen);
    Ud_->setEnabled(dip);
    Ud_->setText(dip ? typedUd_ : QStringLiteral("0"));
}

// M0 belongs to the fan load; the constant one keeps it greyed, unused.
void ModelOptionsDialog::FollowLoad() {
    M0_->setEnabled(fan_->isChecked());
}

// The second cage is read only for a double-cage rotor; one cage keeps it greyed, unused.
void ModelOptionsDialog::FollowRotor() {
    Rf2_->setEnabled(double_->isChecked());
    Xsf2_->setEnabled(double_->isChecked());
}

void ModelOptionsDialog::RestoreDefaults() {
    Show(InputState{});
}

void ModelOptionsDialog::WriteInto(InputState &input) const {
    input.interruption = open_->isChecked() ? InterruptionKind::Open : InterruptionKind::Short;
    input.Ud = Ud_->text().toStdString();
    input.load = fan_->isChecked()     ? LoadKind::Fan
                 : table_->isChecked() ? LoadKind::Table
                                       : LoadKind::Constant;
    input.M0 = M0_->text().toStdString();
    input.loadTable = loadTable_;
    input.rotor = double_->isChecked() ? RotorKind::Double : RotorKind::Single;
    input.Rf2 = Rf2_->text().toStdString();
    input.Xsf2 = Xsf2_->text().toStdString();
}
