// The motor group window's table: one row per group of identical motors, with its name, where
// its motor's parameters come from (a parameter file, the main window's inputs as they stand at
// each run and save, or the keys a group file held inline), how many there are, the base power
// for a motor without catalogue data, the load overrides and the undervoltage protection. Every
// cell is a text as typed, like the main window's fields; an empty override keeps the motor's
// own value. The parameter-file keys a group file overrode beyond the load's are kept as read.
#pragma once

#include "group_file.h"

#include <QTableWidget>

#include <string>
#include <vector>

class QComboBox;

class GroupTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column {
        Name,
        Params,
        Count,
        S,
        Mc,
        Load,
        M0,
        TripBelow,
        TripAfter,
        // Its switching times, its feeder and its starting device.
        StartAt,
        StopAt,
        RestartAfter,
        FeederR,
        FeederX,
        TrS,
        TrUk,
        TrXR,
        Device,
        DeviceX,
        DeviceTap,
        DeviceTransition,
        DeviceU0,
        DeviceRamp,
        DeviceIlim,
        DeviceBypassSpeed,
        DeviceBypassAt,
        // A catalogue row's line and its load in shares of Mн.
        Pn,
        Speed,
        Eta,
        CosPhi,
        Ki,
        Kp,
        Kmax,
        Inertia,
        LoadInertia,
        McShare,
        M0Share,
        ColumnCount
    };

    explicit GroupTable(QWidget *parent = nullptr);

    // The rows of a group file's motors; their parameter files are found from groupPath.
    void ShowMotors(const std::vector<GroupFileMotor> &motors, const std::string &groupPath);
    // The motors as the rows hold them: `params` as a group file at groupPath names the file,
    // the main window's inputs for the rows that take them.
    std::vector<GroupFileMotor> Motors(const std::string &groupPath,
                                       const InputState &mainWindow) const;

    // A new group of one motor with the main window's data, after the last row.
    void AddGroup();
    void RemoveGroup(int row);
    // A copy of the row after it, with every cell and the motor's source.
    void DuplicateGroup(int row);
    // Where the row's motor comes from: the parameter file read from path, or the main window.
    void TakeFile(int row, const std::string &path, const ParameterFile &file);
    void TakeMainWindow(int row);

    // The typed cell's text, and the load choice (0: as in the motor's file).
    QString Text(int row, Column column) const;
    void SetText(int row, Column column, const QString &text);
    QComboBox *LoadChoice(int row) const;

    // Rows copied from a spreadsheet (tab-separated, decimal commas or points), after the rows
    // there are (in place of a new table's untouched first row): by a header row naming the
    // columns in Russian or by key, or without one in the shown columns' order. Each becomes a
    // catalogue row; one that cannot be read is kept, marked with the reason. The summary.
    QString PasteRows(const QString &text);
    // Whether the row is a catalogue row, fitted when the group runs.
    bool IsCatalogueRow(int row) const;
    // The load's torque columns shown: in shares of Mн, or per unit.
    void ShowLoadInShares(bool shares);
    // The protection's delay in seconds ("0,5 с") or radians, each cell converted at the bus's f.
    void ShowTimesInSeconds(bool seconds, double f_Hz);
    void SetSeparator(char separator) { separator_ = separator; }

signals:
    void Edited();
    void Pasted(const QString &summary);
    void FitReportAsked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Source {
        enum class Kind { File, MainWindow, Inline, Catalogue } kind = Kind::MainWindow;
        std::string path; // the parameter file, as found
        ParameterFile base;
        // The other keys a group file overrode, with their texts.
        InputState kept;
        std::vector<std::string> keptKeys;
    };
    void InsertGroup(int row, const Source &source);
    void FillRow(int row);
    void CommitEdit();
    QString FreeName(const QString &name) const;
    bool Named(const QString &name) const;
    int ColumnKept() const;
    void ShowSource(int row);
    bool Untouched(int row) const;
    int PasteRow(const std::vector<int> &columns, const QStringList &cells, QString &fault);
    std::vector<int> ShownColumns() const;

    std::vector<Source> sources_;
    bool seconds_ = false; // bare times are seconds
    char separator_ = ','; // the user's, for the times the switch converts
};
