#include "catalogue/catalogue_dialog.h"

#include "analyses/result_table.h"
#include "bases.h"
#include "conversions.h"
#include "fit/catalogue_window_texts.h"
#include "fit/fit_report.h"
#include "fit/fit_texts.h"
#include "help/field_help_texts.h"
#include "input_fields.h"
#include "main_window/form1.h"
#include "numbers/fill_in.h"
#include "parameter_file.h"
#include "run_failure.h"
#include "shared/qt_text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace ct = catalogue_window_texts;

namespace {

// More than any table of the fit's report has: the parameters, the targets, the catalogue.
constexpr int AllRows = 10;

// A catalogue row whose model value is outside its tolerance, marked in every cell, so it stands
// out however the table is sorted.
void MarkOutsideTolerance(ResultTable *table) {
    const int verdict = table->columnCount() - 1;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *within = table->item(row, verdict);
        if (!within || within->text() != Q(fit_texts::No))
            continue;
        for (int column = 0; column <= verdict; ++column) {
            QTableWidgetItem *cell = table->item(row, column);
            cell->setForeground(QColor(176, 0, 0));
            cell->setBackground(QColor(255, 224, 224));
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
        }
    }
}

// The caption and its box as the place-th pair of a grid with `across` pairs in a row.
void Place(QGridLayout *grid, int place, std::string_view caption, QWidget *box, int across = 3) {
    const int row = place / across, column = 2 * (place % across);
    grid->addWidget(new QLabel(Q(caption)), row, column);
    grid->addWidget(box, row, column + 1);
}

// A line that explains, smaller and greyed.
QLabel *Note(std::string_view text) {
    auto *note = new QLabel(Q(text));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    return note;
}

bool IsCatalogueTable(const ResultTable *table) {
    const QTableWidgetItem *last = table->horizontalHeaderItem(table->columnCount() - 1);
    return table->columnCount() == int(fit_texts::CatalogueColumns.size()) && last &&
           last->text() == Q(fit_texts::CatalogueColumns.back());
}

} // namespace

CatalogueDialog::CatalogueDialog(Form1 &form, FitChoices &choices, QWidget *parent)
    : QDialog(parent), form_(form), choices_(choices) {
    setWindowTitle(Q(ct::Title));

    // The inputs above, the answer below at the dialog's whole width: the fit's tables are wide.
    auto *settings = new QHBoxLayout;
    settings->addWidget(BuildRotor(), 0, Qt::AlignTop);
    settings->addWidget(BuildAdvanced(), 1, Qt::AlignTop);
    message_ = new QLabel;
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results_ = new QScrollArea;
    results_->setWidgetResizable(true);

    auto *buttons = new QDialogButtonBox;
    fit_ = buttons->addButton(Q(ct::Fit), QDialogButtonBox::ActionRole);
    apply_ = buttons->addButton(Q(ct::Apply), QDialogButtonBox::ApplyRole);
    QPushButton *close = buttons->addButton(Q(ct::Close), QDialogButtonBox::RejectRole);
    fit_->setDefault(true);
    connect(fit_, &QPushButton::clicked, this, &CatalogueDialog::Fit);
    connect(apply_, &QPushButton::clicked, this, &CatalogueDialog::Apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BuildCatalogue());
    layout->addLayout(settings);
    layout->addWidget(results_, 1);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(1200, screen.width() - 40), std::min(760, screen.height() - 40));
    Forget();
}

QWidget *CatalogueDialog::BuildCatalogue() {
    auto *box = new QGroupBox(Q(ct::CatalogueGroup));
    auto *grid = new QGridLayout(box);
    const std::string_view nameplate[] = {ct::RatedPowerCaption, ct::RatedVoltageCaption,
                                          ct::RatedSpeedCaption};
    int place = 0;
    for (std::string_view key : {"Pn", "Un", "n"}) {
        Place(grid, place, nameplate[place], AddField(key));
        ++place;
    }
    for (std::string_view key : {"f", "eta", "cosphi", "In", "ki", "kp", "kmax", "J", "J-load",
                                 "tLR_cold", "tLR_hot", "tau_th"})
        Place(grid, place++, FindInputField(key)->caption, AddField(key));
    grid->addWidget(Note(ct::NameplateNote), grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

// The field shows the input's text and writes every edit straight back: the nameplate into the
// main window's box, the others into the input state.
QLineEdit *CatalogueDialog::AddField(std::string_view key) {
    const InputField &field = *FindInputField(key);
    auto *box = new QLineEdit(Q(field.Text(form_.State().input)));
    box->setToolTip(Q(field_help::For(key)));
    fields_.emplace(std::string(key), box);
    const bool nameplate = field.text1Index >= 0;
    connect(box, &QLineEdit::textChanged, this, [this, &field, nameplate](const QString &text) {
        if (nameplate)
            form_.TypeField(field.key, text);
        else
            field.Text(form_.State().input) = text.toStdString();
        Forget();
    });
    return box;
}

QWidget *CatalogueDialog::BuildRotor() {
    auto *box = new QGroupBox(Q(ct::RotorGroup));
    auto *row = new QHBoxLayout(box);
    const struct {
        FitRotor rotor;
        std::string_view caption, help;
    } kinds[] = {{FitRotor::Auto, ct::RotorAuto, field_help::RotorAuto},
                 {FitRotor::Single, ct::RotorSingle, field_help::RotorSingle},
                 {FitRotor::Double, ct::RotorDouble, field_help::RotorDouble}};
    for (const auto &kind : kinds) {
        auto *button = new QRadioButton(Q(kind.caption));
        button->setToolTip(Q(kind.help));
        button->setChecked(choices_.rotor == kind.rotor);
        row->addWidget(button);
        rotors_[kind.rotor] = button;
        connect(button, &QRadioButton::toggled, this, [this, rotor = kind.rotor](bool on) {
            if (!on)
                return;
            choices_.rotor = rotor;
            Forget();
        });
    }
    row->addStretch(1);
    return box;
}

// The settings most fits leave alone, folded away until the user opens them.
QWidget *CatalogueDialog::BuildAdvanced() {
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    advanced_ = new QToolButton;
    advanced_->setText(Q(ct::Advanced));
    advanced_->setCheckable(true);
    advanced_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    advanced_->setArrowType(Qt::RightArrow);
    advanced_->setAutoRaise(true);
    column->addWidget(advanced_);

    advancedPanel_ = new QWidget;
    auto *grid = new QGridLayout(advancedPanel_);
    grid->setContentsMargins(0, 0, 0, 0);
    kx_ = AddSetting("kx", field_help::Kx);
    losses_[0] = AddSetting("kFe", field_help::LossFe);
    losses_[1] = AddSetting("kMech", field_help::LossMech);
    losses_[2] = AddSetting("kAdd", field_help::LossAdd);
    losses_[2]->setPlaceholderText(Q(ct::StrayByRatingPlaceholder));
    Place(grid, 0, ct::KxCaption, kx_, 2);
    Place(grid, 1, ct::LossFeCaption, losses_[0], 2);
    Place(grid, 2, ct::LossMechCaption, losses_[1], 2);
    Place(grid, 3, ct::LossAddCaption, losses_[2], 2);
    grid->addWidget(Note(ct::LossesNote), 2, 0, 1, 4);
    advancedPanel_->setVisible(false);
    column->addWidget(advancedPanel_);
    connect(advanced_, &QToolButton::toggled, this, [this](bool open) {
        advanced_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        advancedPanel_->setVisible(open);
    });
    return holder;
}

// A setting is an input like the catalogue's fields: it shows the state's text, writes every
// edit back, and a parameter file keeps it.
QLineEdit *CatalogueDialog::AddSetting(std::string_view key, std::string_view help) {
    const InputField &field = *FindInputField(key);
    auto *box = new QLineEdit(Q(field.Text(form_.State().input)));
    box->setToolTip(Q(help));
    connect(box, &QLineEdit::textChanged, this, [this, &field](const QString &text) {
        field.Text(form_.State().input) = text.toStdString();
        Forget();
    });
    return box;
}

// The settings as the state holds them, without forgetting the fit that wrote them.
void CatalogueDialog::ShowSettings() {
    const InputState &in = form_.State().input;
    const std::array<std::pair<QLineEdit *, const std::string *>, 4> shown = {
        {{kx_, &in.kx}, {losses_[0], &in.kFe}, {losses_[1], &in.kMech}, {losses_[2], &in.kAdd}}};
    for (const auto &[box, text] : shown) {
        const QSignalBlocker quiet(box);
        box->setText(Q(*text));
    }
}

QLineEdit *CatalogueDialog::Field(std::string_view key) const {
    const auto found = fields_.find(key);
    return found == fields_.end() ? nullptr : found->second;
}

QRadioButton *CatalogueDialog::RotorButton(FitRotor rotor) const {
    return rotors_.at(rotor);
}

// An input changed: the fit shown is no longer the inputs', so it goes, and cannot be applied.
void CatalogueDialog::Forget() {
    fitted_.reset();
    report_ = {};
    results_->setWidget(new QWidget);
    apply_->setEnabled(false);
    Say(Q(ct::NotFitted), false);
}

void CatalogueDialog::Say(const QString &text, bool bad) {
    message_->setText(text);
    message_->setStyleSheet(bad ? QStringLiteral("color: #b00000;") : QString());
}

// kx and the three shares; none, with the setting named, when one is not a number in its range.
std::optional<FitSettings> CatalogueDialog::ReadSettings() {
    FitSettings settings;
    settings.rotor = choices_.rotor;
    const auto read = [this](QLineEdit *box, std::string_view caption, bool positive, auto &value) {
        const std::string text = box->text().toStdString();
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<double>>)
            if (text.find_first_not_of(' ') == std::string::npos) {
                value.reset(); // by rating
                return true;
            }
        const ParsedNumber parsed = ParseDecimal(text);
        const bool inRange = positive ? parsed.value > 0 : parsed.value >= 0;
        if (!parsed.error && std::isfinite(parsed.value) && inRange) {
            value = parsed.value;
            return true;
        }
        advanced_->setChecked(true);
        box->setFocus();
        box->selectAll();
        const std::string_view rule = parsed.error ? ct::SettingNotNumber
                                      : positive   ? ct::KxOutOfRange
                                                   : ct::LossOutOfRange;
        Say(Q(FillIn(rule, {std::string(caption), text})), true);
        return false;
    };
    if (read(kx_, ct::KxCaption, true, settings.kx) &&
        read(losses_[0], ct::LossFeCaption, false, settings.losses.kFe) &&
        read(losses_[1], ct::LossMechCaption, false, settings.losses.kMech) &&
        read(losses_[2], ct::LossAddCaption, false, settings.losses.kAdd))
        return settings;
    return std::nullopt;
}

void CatalogueDialog::Fit() {
    Forget();
    const std::optional<FitSettings> settings = ReadSettings();
    if (!settings)
        return;
    Catalogue catalogue;
    try {
        catalogue = ReadFitCatalogue(form_.State().input);
    } catch (const RunFailure &failure) {
        Say(Q(failure.what()), true);
        if (!failure.keys().empty())
            if (QLineEdit *box = Field(failure.keys().front())) {
                box->setFocus();
                box->selectAll();
            }
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CatalogueFit fit = FitCatalogue(catalogue, *settings);
    QApplication::restoreOverrideCursor();
    ShowFit(fit, catalogue);
}

void CatalogueDialog::ShowFit(const CatalogueFit &fit, const Catalogue &catalogue) {
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    report_ = ShowReport(column,
                         FitReport(fit, catalogue, form_.State().decimalSeparator,
                                   {ct::NotHeldSingle, ct::NotHeldDouble}),
                         AllRows);
    column->addStretch(1);
    // Each table whole, every row and column; the page scrolls instead, so the catalogue's
    // tolerances are never hidden inside a table of their own.
    for (ResultTable *table : report_.tables) {
        table->setMinimumSize(table->sizeHint());
        if (IsCatalogueTable(table))
            MarkOutsideTolerance(table);
    }
    results_->setWidget(page);
    // The verdict and the catalogue's tolerances above it are what the user looks for first.
    QTimer::singleShot(0, this, [this, verdict = QPointer<QLabel>(report_.lines.back())] {
        if (verdict)
            results_->ensureWidgetVisible(verdict);
    });
    Say({}, false);
    if (fit.held)
        fitted_ = fit;
    apply_->setEnabled(fit.held);
}

// Through the main window's own ways in: each field's text into its box as typing would, the
// rotor kind and the second cage into the model options, as a parameter file's inputs go in.
void CatalogueDialog::Apply() {
    if (!fitted_ || form_.Busy())
        return;
    InputState inputs = form_.State().input;
    WriteFitInto(*fitted_, ParameterFileSeparator, inputs);
    form_.ShowInputs(inputs);
    ShowSettings(); // the kx and split the fit used, which a refit from a saved file takes
    std::string said(fitted_->rotor == RotorKind::Double ? ct::AppliedDouble : ct::Applied);
    if (fitted_->how == FitHeld::WithinTolerance)
        said += " " + FillIn(ct::AppliedWithinTolerance, RelaxedTargets(*fitted_));
    Say(Q(said), false);
}
