// "Паспортные данные двигателя": the motor's catalogue line beside the main window's nameplate,
// the rotor to fit and, under "Дополнительно", kx and the loss split. "Подобрать" fits the
// circuit and shows the fit's report (the bases, the parameters, the targets and the catalogue
// against its IEC tolerances, a value outside marked); "Применить" writes a circuit that holds
// the catalogue into the main window's fields as typing would, its rotor kind and second cage
// into the model options, and kx and the split as the fit took them into the inputs.
//
// Every edit lands in the main window's inputs at once, as the main window's own fields do: the
// nameplate through its boxes, the rest into the input state, so a parameter file saved later
// keeps the catalogue whether a fit was applied or not. The fit takes a few tens of
// milliseconds at most, so it runs on the window's thread.
#pragma once

#include "analyses/report_view.h"
#include "fit/catalogue_fit.h"

#include <QDialog>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class Form1;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

// The rotor to fit as the user chose it, kept by the main window from one opening of the dialog
// to the next; kx and the split are inputs, which parameter files keep.
struct FitChoices {
    FitRotor rotor = FitRotor::Auto;
};

class CatalogueDialog : public QDialog {
    Q_OBJECT
public:
    CatalogueDialog(Form1 &form, FitChoices &choices, QWidget *parent = nullptr);

    // The box of a catalogue field by its key (input_fields.h): Pn, Un, n, f, eta, cosphi, In,
    // ki, kp, kmax, J, J-load; null for any other key.
    QLineEdit *Field(std::string_view key) const;
    QRadioButton *RotorButton(FitRotor rotor) const;
    QToolButton *AdvancedButton() const { return advanced_; }
    QWidget *AdvancedPanel() const { return advancedPanel_; }
    QLineEdit *KxField() const { return kx_; }
    QLineEdit *LossField(int share) const { return losses_[share]; } // kFe, kMech, kAdd
    QPushButton *FitButton() const { return fit_; }
    QPushButton *ApplyButton() const { return apply_; }
    // What the dialog says beside the report: the hint before a fit, a refused input, the
    // outcome of an applied fit.
    QLabel *Message() const { return message_; }
    // The last fit's report as shown; empty before a fit and after an edit.
    const ReportWidgets &Report() const { return report_; }

    void Fit();
    void Apply();

private:
    QWidget *BuildCatalogue();
    QWidget *BuildRotor();
    QWidget *BuildAdvanced();
    QLineEdit *AddField(std::string_view key);
    QLineEdit *AddSetting(std::string_view key, std::string_view help);
    void ShowSettings();
    void Forget();
    void Say(const QString &text, bool bad);
    void ShowFit(const CatalogueFit &fit, const Catalogue &catalogue);
    std::optional<FitSettings> ReadSettings();

    Form1 &form_;
    FitChoices &choices_;
    std::map<std::string, QLineEdit *, std::less<>> fields_;
    std::map<FitRotor, QRadioButton *> rotors_;
    QToolButton *advanced_ = nullptr;
    QWidget *advancedPanel_ = nullptr;
    QLineEdit *kx_ = nullptr;
    std::array<QLineEdit *, 3> losses_{};
    QPushButton *fit_ = nullptr;
    QPushButton *apply_ = nullptr;
    QLabel *message_ = nullptr;
    QScrollArea *results_ = nullptr;
    ReportWidgets report_;
    std::optional<CatalogueFit> fitted_; // the last fit, while the inputs are still its own
};
