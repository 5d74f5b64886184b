/*
 * Edits a group's motors as table rows: name, count, S, trip settings, typed Mc and M0, and a load
 * choice per row, with the motor's parameter source in a read-only column. sources_ holds one
 * Source per row at the same index, and every insert and removal keeps the two in step. ShowMotors
 * fills the rows from a group file's motors, and Motors rebuilds them. In the rebuild each motor
 * starts from its source's base, then takes the kept keys, then any typed Mc and M0, then a load
 * choice. Every change through the table or a row's combo emits Edited.
 */
#include "group_table.h"

#include "fill_in.h"
#include "group_window_texts.h"
#include "input_fields.h"
#include "qt_text.h"
#include "window_texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>

#include <algorithm>
#include <array>

namespace gw = group_window_texts;

namespace {

// The load choice's entries after "как в файле", in the order of LoadKind.
constexpr std::array<LoadKind, 3> LoadKinds = {LoadKind::Constant, LoadKind::Fan, LoadKind::Table};

// The key's value from one motor's inputs onto another's.
void CopyKey(const InputState &from, InputState &to, std::string_view key) {
    // The key is looked up first as a text field, then as a choice, then as the load table; any
    // other key copies nothing.
    if (const InputField *field = FindInputField(key))
        field->Text(to) = field->Text(from);
    else if (const ChoiceInput *choice = FindChoiceInput(key))
        choice->set(to, choice->get(from));
    else if (key == "load_table")
        to.loadTable = from.loadTable;
}

bool Overrides(const GroupFileMotor &m, std::string_view key) {
    return std::find(m.overrides.begin(), m.overrides.end(), key) != m.overrides.end();
}

QString Field(const InputState &in, std::string_view key) {
    return Q(FindInputField(key)->Text(in));
}

} // namespace

// Each row's load combo is connected to Edited in InsertGroup, so cell edits and load changes both
// reach the same signal.
GroupTable::GroupTable(QWidget *parent) : QTableWidget(0, ColumnCount, parent) {
    QStringList headings;
    for (std::string_view heading : gw::Columns)
        headings << Q(heading);
    setHorizontalHeaderLabels(headings);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    setColumnWidth(Name, 170);
    setColumnWidth(Params, 180);
    setColumnWidth(Count, 90);
    connect(this, &QTableWidget::itemChanged, this, &GroupTable::Edited);
}

QString GroupTable::Text(int row, Column column) const {
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void GroupTable::SetText(int row, Column column, const QString &text) {
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
}

QComboBox *GroupTable::LoadChoice(int row) const {
    return qobject_cast<QComboBox *>(cellWidget(row, Load));
}

// Every column gets an item, so Text and SetText always find a cell; the Load column's item lies
// under a combo whose entry 0 is "как в файле" and whose later entries follow LoadKinds.
void GroupTable::InsertGroup(int row, const Source &source) {
    insertRow(row);
    sources_.insert(sources_.begin() + row, source);
    for (int column = 0; column < ColumnCount; ++column) {
        auto *cell = new QTableWidgetItem;
        if (column == Params)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        setItem(row, column, cell);
    }
    auto *load = new QComboBox;
    load->addItems({Q(gw::AsInFile), Q(window_texts::LoadConstant), Q(window_texts::LoadFan),
                    Q(window_texts::LoadTableChoice)});
    connect(load, &QComboBox::currentIndexChanged, this, &GroupTable::Edited);
    setCellWidget(row, Load, load);
    ShowSource(row);
}

// The source in its cell: the file's name (its path in the tooltip), and the motor's own values
// beside the overrides that would replace them.
void GroupTable::ShowSource(int row) {
    const Source &source = sources_[std::size_t(row)];
    QTableWidgetItem *params = item(row, Params);
    switch (source.kind) {
    case Source::Kind::File:
        params->setText(QFileInfo(Q(source.path)).fileName());
        params->setToolTip(Q(source.path));
        break;
    case Source::Kind::MainWindow:
        params->setText(Q(gw::FromMainWindow));
        params->setToolTip({});
        break;
    case Source::Kind::Inline:
        params->setText(Q(gw::InlineData));
        params->setToolTip({});
        break;
    }
    // Main-window rows get no tooltip on Mc and M0, since their base value is read only when
    // Motors runs.
    const bool known = source.kind != Source::Kind::MainWindow;
    for (const auto &[column, key] : {std::pair{Mc, "Mc"}, std::pair{M0, "M0"}})
        item(row, column)
            ->setToolTip(
                known ? Q(FillIn(gw::FileValue, FindInputField(key)->Text(source.base.input)))
                      : QString());
}

void GroupTable::ShowMotors(const std::vector<GroupFileMotor> &motors,
                            const std::string &groupPath) {
    // Keeps the cells being filled from emitting Edited through itemChanged.
    const QSignalBlocker quiet(this);
    setRowCount(0);
    sources_.clear();
    for (const GroupFileMotor &m : motors) {
        Source source;
        // A motor without a params file is inline: its own keys become the base, so Motors
        // rebuilds it unchanged.
        source.kind = m.params.empty() ? Source::Kind::Inline : Source::Kind::File;
        source.path = m.params.empty() ? std::string() : ParamsPathFrom(groupPath, m.params);
        // Inline keys are the motor itself: its load is shown as the file's, not overridden.
        source.base = m.params.empty() ? m.motor : m.base;
        source.kept = m.motor.input;
        // Overrides other than Mc, load and M0 have no column, so their values are kept from the
        // motor's inputs and copied back in Motors.
        if (!m.params.empty())
            for (const std::string &key : m.overrides)
                if (key != "Mc" && key != "load" && key != "M0")
                    source.keptKeys.push_back(key);
        const int row = rowCount();
        InsertGroup(row, source);
        SetText(row, Name, Q(m.name));
        SetText(row, Count, Q(m.count));
        SetText(row, S, Q(m.S));
        SetText(row, TripBelow, Q(m.tripBelow));
        SetText(row, TripAfter, Q(m.tripAfter));
        if (m.params.empty())
            continue;
        if (Overrides(m, "Mc"))
            SetText(row, Mc, Field(m.motor.input, "Mc"));
        if (Overrides(m, "M0"))
            SetText(row, M0, Field(m.motor.input, "M0"));
        if (Overrides(m, "load")) {
            // The combo's index is one past the LoadKinds position because of "как в файле": Fan,
            // at position 1, becomes index 2.
            const auto at = std::find(LoadKinds.begin(), LoadKinds.end(), m.motor.input.load);
            LoadChoice(row)->setCurrentIndex(int(at - LoadKinds.begin()) + 1);
        }
    }
}

std::vector<GroupFileMotor> GroupTable::Motors(const std::string &groupPath,
                                               const InputState &mainWindow) const {
    std::vector<GroupFileMotor> motors;
    for (int row = 0; row < rowCount(); ++row) {
        const Source &source = sources_[std::size_t(row)];
        GroupFileMotor m;
        m.name = Text(row, Name).toStdString();
        m.count = Text(row, Count).toStdString();
        m.S = Text(row, S).toStdString();
        m.tripBelow = Text(row, TripBelow).toStdString();
        m.tripAfter = Text(row, TripAfter).toStdString();
        // An empty group path leaves the stored path as it is; otherwise the path goes through
        // ParamsPathIn with the group's path.
        if (source.kind == Source::Kind::File)
            m.params = groupPath.empty() ? source.path : ParamsPathIn(groupPath, source.path);
        // A main-window row takes the main window's inputs as they stand at this call, so each
        // call can give a different motor.
        if (source.kind == Source::Kind::MainWindow)
            m.base.input = mainWindow;
        else
            m.base = source.base;
        // The override list follows the order of application: kept keys, then typed Mc and M0,
        // then load.
        m.motor = m.base;
        for (const std::string &key : source.keptKeys) {
            CopyKey(source.kept, m.motor.input, key);
            m.overrides.push_back(key);
        }
        for (const auto &[column, key] : {std::pair{Mc, "Mc"}, std::pair{M0, "M0"}}) {
            const QString typed = Text(row, column);
            // An empty Mc or M0 cell means the base's own value and adds no override.
            if (typed.isEmpty())
                continue;
            FindInputField(key)->Text(m.motor.input) = typed.toStdString();
            m.overrides.emplace_back(key);
        }
        // Index 0, "как в файле", leaves the base's load; index 3 picks LoadKinds[2], the table.
        if (const int load = LoadChoice(row)->currentIndex(); load > 0) {
            m.motor.input.load = LoadKinds[std::size_t(load - 1)];
            m.overrides.emplace_back("load");
        }
        motors.push_back(std::move(m));
    }
    return motors;
}

void GroupTable::AddGroup() {
    const int row = rowCount();
    InsertGroup(row, Source{});
    // The new name carries the row's number from one, so a group added as the third row gets 3.
    SetText(row, Name, Q(FillIn(gw::NewGroupName, std::to_string(row + 1))));
    SetText(row, Count, QStringLiteral("1"));
    setCurrentCell(row, Name);
    emit Edited();
}

void GroupTable::RemoveGroup(int row) {
    // A row out of range is ignored without emitting Edited.
    if (row < 0 || row >= rowCount())
        return;
    removeRow(row);
    sources_.erase(sources_.begin() + row);
    emit Edited();
}

void GroupTable::DuplicateGroup(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const Source source = sources_[std::size_t(row)];
    InsertGroup(row + 1, source);
    // Params is drawn by ShowSource from the copied source and Load is a combo, so both are
    // skipped here and the load index is copied on the next line.
    for (int column = 0; column < ColumnCount; ++column)
        if (column != Params && column != Load)
            SetText(row + 1, Column(column), Text(row, Column(column)));
    LoadChoice(row + 1)->setCurrentIndex(LoadChoice(row)->currentIndex());
    setCurrentCell(row + 1, Name);
    emit Edited();
}

// Only kind, path and base change: the kept keys and any typed Mc, M0 and load stay, and Motors
// applies them over the new file.
void GroupTable::TakeFile(int row, const std::string &path, const ParameterFile &file) {
    if (row < 0 || row >= rowCount())
        return;
    Source &source = sources_[std::size_t(row)];
    source.kind = Source::Kind::File;
    source.path = path;
    source.base = file;
    ShowSource(row);
    emit Edited();
}

// The old base stays in the source, but Motors reads the main window's inputs for a row of this
// kind.
void GroupTable::TakeMainWindow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    Source &source = sources_[std::size_t(row)];
    source.kind = Source::Kind::MainWindow;
    source.path.clear();
    ShowSource(row);
    emit Edited();
}
