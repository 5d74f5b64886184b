// "Параметры модели": the model options beside the main window's fields, the interruption kind
// with its dip level Ud, the load kind with its torque at standstill M0 or its table, and the
// rotor kind with its second cage Rf2, Xsf2. The
// texts are kept as typed, like the fields, and read when a run needs them. The dialog edits a
// copy: only WriteInto, after OK, changes the inputs.
#pragma once

#include "input_state.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ModelOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // askTableFile names the CSV file "Открыть таблицу…" reads (empty: cancelled); without it,
    // Qt's file dialog asks.
    using AskFile = std::function<QString(QWidget *parent)>;
    ModelOptionsDialog(const InputState &input, QWidget *parent = nullptr,
                       AskFile askTableFile = {});

    // The options as the dialog shows them, into the inputs; the fields stay as they were.
    void WriteInto(InputState &input) const;
    // The shipped defaults: the designed model.
    void RestoreDefaults();

    QRadioButton *ShortButton() const { return short_; }
    QRadioButton *OpenButton() const { return open_; }
    QLineEdit *UdField() const { return Ud_; }
    QRadioButton *ConstantButton() const { return constant_; }
    QRadioButton *FanButton() const { return fan_; }
    QLineEdit *M0Field() const { return M0_; }
    QRadioButton *TableButton() const { return table_; }
    QPushButton *OpenTableButton() const { return openTable_; }
    QLabel *TableNote() const { return tableNote_; }
    QPushButton *DefaultsButton() const { return defaults_; }
    QRadioButton *SingleCageButton() const { return single_; }
    QRadioButton *DoubleCageButton() const { return double_; }
    QLineEdit *Rf2Field() const { return Rf2_; }
    QLineEdit *Xsf2Field() const { return Xsf2_; }

private:
    void Show(const InputState &input);
    void FollowInterruption();
    void FollowLoad();
    void FollowRotor();
    void AddTableChoice(class QVBoxLayout *column);
    void OpenTable();
    void ShowTable();

    QRadioButton *short_;
    QRadioButton *open_;
    QLineEdit *Ud_;
    QRadioButton *constant_;
    QRadioButton *fan_;
    QLineEdit *M0_;
    QRadioButton *table_;
    QPushButton *openTable_;
    QLabel *tableNote_;
    QPushButton *defaults_;
    QRadioButton *single_;
    QRadioButton *double_;
    QLineEdit *Rf2_;
    QLineEdit *Xsf2_;
    AskFile askTableFile_;
    LoadTable loadTable_; // the curve WriteInto gives the inputs, kept whatever the load kind
    // The dip level typed for a short interruption, kept while the open one shows 0.
    QString typedUd_;
};
