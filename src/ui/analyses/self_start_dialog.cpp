/*
 * A dialog asks for two positive times in radians, the recovery window and the longest outage,
 * prefilled from the SelfStartSettings defaults. Every text change runs Follow, which writes each
 * time's seconds at the supply frequency beside it, or an error in red. Follow enables Search only
 * when Settings can parse both fields. Settings parses through PositiveNumber, which the tests of
 * the fields share.
 */
#include "analyses/self_start_dialog.h"

#include "analyses/analysis_chart_texts.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "shared/qt_text.h"
#include "shared/typed_number.h"
#include "studies/sweep.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <numbers>

using namespace window_texts;

// Anything that is not above zero gives none, so zero, negatives and NaN are all rejected.
std::optional<double> PositiveNumber(const QString &text) {
    const std::optional<double> value = TypedNumber(text);
    return value && *value > 0 ? value : std::nullopt;
}

SelfStartDialog::SelfStartDialog(const QString &T1, std::optional<double> frequency, char separator,
                                 QWidget *parent)
    : QDialog(parent), frequency_(frequency), separator_(separator), within_(new QLineEdit),
      maxOutage_(new QLineEdit), withinSeconds_(new QLabel), maxOutageSeconds_(new QLabel) {
    setWindowTitle(Q(SelfStartTitle));
    // The default-constructed settings supply the starting texts, written with the caller's
    // separator.
    const SelfStartSettings defaults;
    within_->setText(Q(SweepText(defaults.within, separator)));
    maxOutage_->setText(Q(SweepText(defaults.maxOutage, separator)));

    auto *question = new QLabel(Q(SelfStartQuestion).arg(T1));
    question->setWordWrap(true);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(Q(WithinCaption)), 0, 0);
    grid->addWidget(within_, 0, 1);
    grid->addWidget(withinSeconds_, 0, 2);
    grid->addWidget(new QLabel(Q(MaxOutageCaption)), 1, 0);
    grid->addWidget(maxOutage_, 1, 1);
    grid->addWidget(maxOutageSeconds_, 1, 2);
    grid->setColumnStretch(2, 1);
    for (QLabel *seconds : {withinSeconds_, maxOutageSeconds_})
        seconds->setMinimumWidth(fontMetrics().horizontalAdvance(Q(NotAPositiveNumber)));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // search_ must be set before Follow runs at the end of the constructor, since Follow enables
    // or disables it.
    search_ = buttons->button(QDialogButtonBox::Ok);
    search_->setText(Q(SearchCaption));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    for (QLineEdit *field : {within_, maxOutage_})
        connect(field, &QLineEdit::textChanged, this, &SelfStartDialog::Follow);
    // Fills the seconds labels and sets the button for the default texts before the dialog is
    // shown.
    Follow();
    setMinimumWidth(560);
}

// Both fields must parse; either one failing gives no settings at all.
std::optional<SelfStartSettings> SelfStartDialog::Settings() const {
    const auto within = PositiveNumber(within_->text());
    const auto maxOutage = PositiveNumber(maxOutage_->text());
    if (!within || !maxOutage)
        return std::nullopt;
    return SelfStartSettings{*within, *maxOutage};
}

// The seconds beside each time, or what is wrong with it.
void SelfStartDialog::Follow() {
    const auto secondsOf = [this](double radians) {
        // Without a frequency the seconds text is empty, though a bad number still shows its
        // error.
        if (!frequency_)
            return QString();
        // Seconds are radians divided by 2πf. At 50 Hz that is about 314.16 rad/s, so 10 radians
        // reads "= 0,03" with two decimals.
        const double radiansPerSecond = 2 * std::numbers::pi * *frequency_;
        return "= " + Q(FormatFixed(radians / radiansPerSecond, 2, separator_)) +
               Q(FillIn(SecondsAtFrequency, {SweepText(*frequency_, separator_)}));
    };
    const auto show = [&](QLineEdit *field, QLabel *seconds) {
        const auto value = PositiveNumber(field->text());
        seconds->setText(value ? secondsOf(*value) : Q(NotAPositiveNumber));
        seconds->setStyleSheet(value ? QString() : QStringLiteral("color: #b00000;"));
    };
    show(within_, withinSeconds_);
    show(maxOutage_, maxOutageSeconds_);
    // Settings() re-parses both fields, so the button follows the latest texts of both.
    search_->setEnabled(Settings().has_value());
}
