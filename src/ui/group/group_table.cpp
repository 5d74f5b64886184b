#include "group/group_table.h"

#include "conversions.h"
#include "fit/fit_texts.h"
#include "group/group_window_texts.h"
#include "group_keys.h"
#include "input_fields.h"
#include "inputs/menu_texts.h"
#include "numbers/fill_in.h"
#include "shared/qt_text.h"

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <numbers>
#include <optional>

namespace gw = group_window_texts;

namespace {

// The load choice's entries after "как в файле", in the order of LoadKind.
constexpr std::array<LoadKind, 3> LoadKinds = {LoadKind::Constant, LoadKind::Fan, LoadKind::Table};

// The key's value from one motor's inputs onto another's.
void CopyKey(const InputState &from, InputState &to, std::string_view key) {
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

// The table's columns: the [[motor]] keys the window shows, in their order.
const std::vector<const GroupKey *> &ColumnKeys() {
    static const std::vector<const GroupKey *> keys = [] {
        std::vector<const GroupKey *> shown;
        for (const GroupKey &key : GroupKeys())
            if (key.table == GroupFileTable::Motor && key.shown == GroupKeyShown::Column)
                shown.push_back(&key);
        return shown;
    }();
    return keys;
}

const GroupKey &KeyOf(int column) {
    return *ColumnKeys()[std::size_t(column)];
}

// A motor's parameter-file key that a column overrides (Mc, load, M0).
bool IsColumnOverride(std::string_view key) {
    const GroupKey *k = FindGroupKey(GroupFileTable::Motor, key);
    return k && k->home == GroupKeyHome::MotorInput && k->shown == GroupKeyShown::Column;
}

// A column typed as a text: the group's own texts and the motor's overridden fields; the
// motor's source and its choices have cells of their own.
bool IsTyped(int column) {
    const GroupKey &key = KeyOf(column);
    return key.rule != GroupKeyRule::Choice && key.key != "params";
}

using C = GroupTable::Column;

// The columns as shown: a catalogue line's order as a spreadsheet holds one (a paste without a
// header fills them in this order), each load torque's per-unit column beside its share's (one
// of the two is hidden), the motor's file and base power, then its switching, feeder and device.
constexpr std::array<C, C::ColumnCount> ShownOrder = {
    C::Name,          C::Count,      C::Pn,           C::Speed,
    C::Eta,           C::CosPhi,     C::Ki,           C::Kp,
    C::Kmax,          C::Inertia,    C::LoadInertia,  C::Load,
    C::McShare,       C::Mc,         C::M0Share,      C::M0,
    C::TripBelow,     C::TripAfter,  C::Params,       C::S,
    C::StartAt,       C::StopAt,     C::RestartAfter, C::FeederR,
    C::FeederX,       C::TrS,        C::TrUk,         C::TrXR,
    C::Device,        C::DeviceX,    C::DeviceTap,    C::DeviceTransition,
    C::DeviceU0,      C::DeviceRamp, C::DeviceIlim,   C::DeviceBypassSpeed,
    C::DeviceBypassAt};

QString Lower(const QString &text) {
    return text.trimmed().toLower();
}

// The column a header cell names: its caption, its key or the catalogue's own sign (a unit
// after a comma or a blank ignored); -1 when it names none.
int ColumnNamed(const QString &heading) {
    const QString h = Lower(heading);
    const auto names = [&](std::string_view name) {
        const QString n = Lower(Q(name));
        return !n.isEmpty() && (h == n || h.startsWith(n + ",") || h.startsWith(n + " "));
    };
    // A whole caption or key first: "Mc, доли Mн" is the share's column, not Mc's with a unit.
    for (int column = 0; column < C::ColumnCount; ++column)
        if (h == Lower(Q(KeyOf(column).caption)) || h == Lower(Q(KeyOf(column).key)))
            return column;
    for (int column = 0; column < C::ColumnCount; ++column)
        if (names(KeyOf(column).caption) || names(KeyOf(column).key))
            return column;
    for (const fit_texts::CatalogueColumn &c : fit_texts::ColumnHeadings)
        for (std::string_view name : c.names)
            if (names(name)) {
                if (c.key == "name")
                    return C::Name;
                for (int column = 0; column < C::ColumnCount; ++column)
                    if (KeyOf(column).key == c.key)
                        return column;
            }
    for (std::string_view word : gw::CountWords)
        if (h.startsWith(Lower(Q(word))))
            return C::Count;
    if (h.startsWith(Lower(Q(gw::Columns[5]))))
        return C::Load;
    return -1;
}

// The load choice's index of a pasted word; -1 for none. Empty keeps the file's.
int LoadIndexOf(const QString &cell) {
    const QString word = Lower(cell);
    if (word.isEmpty())
        return 0;
    const auto starts = [&](auto words) {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view w) { return word.startsWith(Lower(Q(w))); });
    };
    if (starts(gw::ConstantWords) || word == Lower(Q(window_texts::LoadConstant)))
        return 1;
    if (starts(gw::FanWords) || word == Lower(Q(window_texts::LoadFan)))
        return 2;
    if (starts(gw::TableWords) || word == Lower(Q(window_texts::LoadTableChoice)))
        return 3;
    return -1;
}

// A number's cell as pasted: blanks and the spreadsheet's non-breaking spaces dropped.
QString NumberCell(const QString &cell) {
    QString text = cell.trimmed();
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    return text;
}

} // namespace

GroupTable::GroupTable(QWidget *parent) : QTableWidget(0, ColumnCount, parent) {
    Q_ASSERT(ColumnKeys().size() == std::size_t(ColumnCount) && KeyOf(Load).key == "load" &&
             KeyOf(Params).key == "params");
    QStringList headings;
    for (const GroupKey *key : ColumnKeys())
        headings << Q(key->caption);
    setHorizontalHeaderLabels(headings);
    // The current cell is the one typing goes to: it is the one shown selected, never a whole
    // row that hides which of its cells the keys will land in.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    setColumnWidth(Name, 170);
    setColumnWidth(Params, 180);
    setColumnWidth(Count, 90);
    for (int visual = 0; visual < ColumnCount; ++visual)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(ShownOrder[visual]),
                                        visual);
    for (int column = StartAt; column < ColumnCount; ++column)
        setColumnWidth(column, 80);
    for (int column : {Mc, M0, McShare, M0Share})
        horizontalHeaderItem(column)->setToolTip(Q(gw::TorqueBase));
    horizontalHeaderItem(TripAfter)->setToolTip(Q(gw::TimeTip));
    ShowLoadInShares(true);
    connect(this, &QTableWidget::itemChanged, this, &GroupTable::Edited);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Params && IsCatalogueRow(row))
            emit FitReportAsked(row);
    });
}

void GroupTable::ShowLoadInShares(bool shares) {
    setColumnHidden(Mc, shares);
    setColumnHidden(M0, shares);
    setColumnHidden(McShare, !shares);
    setColumnHidden(M0Share, !shares);
}

void GroupTable::ShowTimesInSeconds(bool seconds, double f_Hz) {
    const bool before = seconds_;
    seconds_ = seconds;
    const QSignalBlocker quiet(this);
    for (int column = 0; column < ColumnCount; ++column) {
        const GroupKey &key = KeyOf(column);
        if (!key.time)
            continue;
        std::string_view inSeconds = gw::TripAfterSeconds;
        if (column >= StartAt && column <= DeviceBypassAt)
            inSeconds = gw::StartColumnsInSeconds[std::size_t(column - StartAt)];
        horizontalHeaderItem(column)->setText(Q(seconds ? inSeconds : key.caption));
        const Column c = Column(column);
        for (int row = 0; row < rowCount(); ++row)
            SetText(row, c,
                    Q(TimeTextShown(TimeTextTyped(Text(row, c).toStdString(), before), seconds,
                                    f_Hz, separator_)));
    }
}

bool GroupTable::IsCatalogueRow(int row) const {
    return row >= 0 && row < rowCount() &&
           sources_[std::size_t(row)].kind == Source::Kind::Catalogue;
}

void GroupTable::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste) && state() != QAbstractItemView::EditingState) {
        if (const QClipboard *clipboard = QApplication::clipboard())
            emit Pasted(PasteRows(clipboard->text()));
        return;
    }
    QTableWidget::keyPressEvent(event);
}

std::vector<int> GroupTable::ShownColumns() const {
    std::vector<int> shown;
    for (C column : ShownOrder)
        if (!isColumnHidden(column) && column != Params)
            shown.push_back(column);
    return shown;
}

// A new window's first row as it came: the main window's motor, its name and count untouched.
bool GroupTable::Untouched(int row) const {
    if (sources_[std::size_t(row)].kind != Source::Kind::MainWindow ||
        Text(row, Name) != Q(FillIn(gw::NewGroupName, std::to_string(row + 1))) ||
        Text(row, Count) != QStringLiteral("1") || LoadChoice(row)->currentIndex() != 0)
        return false;
    for (int column = 0; column < ColumnCount; ++column)
        if (column != Name && column != Count && IsTyped(column) &&
            !Text(row, Column(column)).isEmpty())
            return false;
    return true;
}

// One pasted row into the table's last row: its cells into their columns; the first fault.
int GroupTable::PasteRow(const std::vector<int> &columns, const QStringList &cells,
                         QString &fault) {
    const int row = rowCount();
    Source source;
    source.kind = Source::Kind::Catalogue;
    InsertGroup(row, source);
    SetText(row, Count, QStringLiteral("1"));
    // A spreadsheet drops a row's empty cells at its end: fewer cells leave the rest empty.
    if (cells.size() > int(columns.size()))
        fault = Q(
            FillIn(gw::PasteCells, {std::to_string(cells.size()), std::to_string(columns.size())}));
    for (int k = 0; k < std::min(int(cells.size()), int(columns.size())); ++k) {
        const int column = columns[std::size_t(k)];
        if (column < 0)
            continue;
        const QString cell = cells[k].trimmed();
        const std::string caption(KeyOf(column).caption);
        if (column == Load) {
            const int index = LoadIndexOf(cell);
            if (index < 0 && fault.isEmpty())
                fault = Q(FillIn(gw::PasteNotLoad, {caption, cell.toStdString()}));
            LoadChoice(row)->setCurrentIndex(std::max(index, 0));
            continue;
        }
        const bool number = column != Name && !KeyOf(column).time;
        const QString text = number ? NumberCell(cell) : cell;
        if (number && !text.isEmpty() && ParseDecimal(text.toStdString()).error && fault.isEmpty())
            fault = Q(FillIn(gw::PasteNotNumber, {caption, text.toStdString()}));
        if (KeyOf(column).time && !text.isEmpty() && !ReadTimeText(text.toStdString()) &&
            fault.isEmpty())
            fault = Q(FillIn(gw::PasteNotNumber, {caption, text.toStdString()}));
        SetText(row, Column(column), text);
    }
    // A group's names differ: a nameless row is numbered, a name met before gets a number.
    const QString name = Text(row, Name);
    SetText(row, Name, QString());
    if (name.isEmpty())
        SetText(row, Name, FreeName(Q(FillIn(gw::NewGroupName, std::to_string(row + 1)))));
    else
        SetText(row, Name, Named(name) ? FreeName(name) : name);
    if (!fault.isEmpty()) {
        item(row, Name)->setBackground(QBrush(QColor(255, 205, 205)));
        item(row, Name)->setToolTip(fault);
    }
    return row;
}

QString GroupTable::PasteRows(const QString &text) {
    QStringList lines = text.split('\n');
    for (QString &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.pop_back();
    if (lines.isEmpty())
        return {};
    const QChar separator = lines.front().contains('\t') ? QChar('\t') : QChar(';');
    // A header names at least two of the columns; a row of figures names none.
    std::vector<int> columns;
    int named = 0;
    for (const QString &heading : lines.front().split(separator)) {
        columns.push_back(ColumnNamed(heading));
        named += columns.back() >= 0;
    }
    const bool header = named >= 2;
    if (header) {
        lines.pop_front();
        if (std::find(columns.begin(), columns.end(), int(McShare)) != columns.end() ||
            std::find(columns.begin(), columns.end(), int(M0Share)) != columns.end())
            ShowLoadInShares(true);
        else if (std::find(columns.begin(), columns.end(), int(Mc)) != columns.end())
            ShowLoadInShares(false);
    } else {
        columns = ShownColumns();
    }
    CommitEdit();
    const QSignalBlocker quiet(this);
    if (rowCount() == 1 && Untouched(0)) {
        removeRow(0);
        sources_.clear();
    }
    QStringList faults;
    int pasted = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        QString fault;
        PasteRow(columns, lines[i].split(separator), fault);
        ++pasted;
        if (!fault.isEmpty())
            faults << Q(FillIn(gw::PasteRowFault,
                               {std::to_string(i + 1 + (header ? 1 : 0)), fault.toStdString()}));
    }
    emit Edited();
    return faults.isEmpty() ? Q(FillIn(gw::Pasted, std::to_string(pasted)))
                            : Q(FillIn(gw::PastedWithFaults,
                                       {std::to_string(pasted), faults.join("; ").toStdString()}));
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

void GroupTable::InsertGroup(int row, const Source &source) {
    // What was typed and not yet committed lands in its own cell before the rows move.
    CommitEdit();
    insertRow(row);
    sources_.insert(sources_.begin() + row, source);
    FillRow(row);
}

// The row's cells: a text item for each typed column, a fixed one for the source (the choice
// column's item only stands behind its box: nothing can be typed into it), and the load box.
void GroupTable::FillRow(int row) {
    for (int column = 0; column < ColumnCount; ++column) {
        auto *cell = new QTableWidgetItem;
        if (!IsTyped(column))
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

// An editor still open commits its text to the cell it was opened on, as leaving it would.
void GroupTable::CommitEdit() {
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor))
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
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
    case Source::Kind::Catalogue:
        params->setText(Q(gw::CatalogueRow));
        params->setToolTip(Q(gw::CatalogueRowTip));
        break;
    }
    const bool known =
        source.kind != Source::Kind::MainWindow && source.kind != Source::Kind::Catalogue;
    for (int column = 0; column < ColumnCount; ++column)
        if (const GroupKey &key = KeyOf(column);
            key.home == GroupKeyHome::MotorInput && IsTyped(column))
            item(row, column)
                ->setToolTip(known ? Q(FillIn(gw::FileValue,
                                              FindInputField(key.key)->Text(source.base.input)))
                                   : QString());
}

// Every row is made at once and then filled: rows inserted one by one move every cell box and
// every header section below them each time, which grows with the square of the rows.
void GroupTable::ShowMotors(const std::vector<GroupFileMotor> &motors,
                            const std::string &groupPath) {
    const QSignalBlocker quiet(this);
    setUpdatesEnabled(false);
    setRowCount(0);
    sources_.clear();
    sources_.reserve(motors.size());
    for (const GroupFileMotor &m : motors) {
        Source source;
        source.kind = m.catalogue        ? Source::Kind::Catalogue
                      : m.params.empty() ? Source::Kind::Inline
                                         : Source::Kind::File;
        source.path = m.params.empty() ? std::string() : ParamsPathFrom(groupPath, m.params);
        // Inline keys are the motor itself: its load is shown as the file's, not overridden.
        source.base = m.params.empty() ? m.motor : m.base;
        source.kept = m.motor.input;
        if (!m.params.empty() || m.catalogue)
            for (const std::string &key : m.overrides)
                if (!IsColumnOverride(key))
                    source.keptKeys.push_back(key);
        if (m.catalogue)
            source.base = ParameterFile{};
        sources_.push_back(std::move(source));
    }
    setRowCount(int(motors.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const GroupFileMotor &m = motors[std::size_t(row)];
        FillRow(row);
        for (int column = 0; column < ColumnCount; ++column) {
            const GroupKey &key = KeyOf(column);
            if (!IsTyped(column))
                continue;
            if (key.home == GroupKeyHome::Motor)
                SetText(row, Column(column), Q(*GroupKeyText(key, m)));
            else if ((!m.params.empty() || m.catalogue) && Overrides(m, key.key))
                SetText(row, Column(column), Q(*GroupKeyText(key, m)));
        }
        if ((!m.params.empty() || m.catalogue) && Overrides(m, "load")) {
            const auto at = std::find(LoadKinds.begin(), LoadKinds.end(), m.motor.input.load);
            LoadChoice(row)->setCurrentIndex(int(at - LoadKinds.begin()) + 1);
        }
    }
    setUpdatesEnabled(true);
}

std::vector<GroupFileMotor> GroupTable::Motors(const std::string &groupPath,
                                               const InputState &mainWindow) const {
    std::vector<GroupFileMotor> motors;
    motors.reserve(std::size_t(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        const Source &source = sources_[std::size_t(row)];
        GroupFileMotor m;
        if (source.kind == Source::Kind::File)
            m.params = groupPath.empty() ? source.path : ParamsPathIn(groupPath, source.path);
        if (source.kind == Source::Kind::MainWindow)
            m.base.input = mainWindow;
        else
            m.base = source.base;
        m.motor = m.base;
        for (const std::string &key : source.keptKeys) {
            CopyKey(source.kept, m.motor.input, key);
            m.overrides.push_back(key);
        }
        for (int column = 0; column < ColumnCount; ++column) {
            const GroupKey &key = KeyOf(column);
            if (!IsTyped(column))
                continue;
            const QString typed =
                key.time ? Q(TimeTextTyped(Text(row, Column(column)).toStdString(), seconds_))
                         : Text(row, Column(column));
            if (key.home == GroupKeyHome::Motor) {
                *GroupKeyText(key, m) = typed.toStdString();
            } else if (!typed.isEmpty()) {
                *GroupKeyText(key, m) = typed.toStdString();
                m.overrides.emplace_back(key.key);
            }
        }
        if (const int load = LoadChoice(row)->currentIndex(); load > 0) {
            m.motor.input.load = LoadKinds[std::size_t(load - 1)];
            m.overrides.emplace_back("load");
        }
        m.catalogue = source.kind == Source::Kind::Catalogue;
        motors.push_back(std::move(m));
    }
    return motors;
}

void GroupTable::AddGroup() {
    const int row = rowCount();
    InsertGroup(row, Source{});
    // Numbered after the rows, past any name a removal left behind.
    for (int n = row + 1;; ++n) {
        const QString name = Q(FillIn(gw::NewGroupName, std::to_string(n)));
        if (!Named(name)) {
            SetText(row, Name, name);
            break;
        }
    }
    SetText(row, Count, QStringLiteral("1"));
    setCurrentCell(row, ColumnKept());
    emit Edited();
}

void GroupTable::RemoveGroup(int row) {
    if (row < 0 || row >= rowCount())
        return;
    CommitEdit();
    removeRow(row);
    sources_.erase(sources_.begin() + row);
    emit Edited();
}

void GroupTable::DuplicateGroup(int row) {
    if (row < 0 || row >= rowCount())
        return;
    CommitEdit();
    const Source source = sources_[std::size_t(row)];
    InsertGroup(row + 1, source);
    for (int column = 0; column < ColumnCount; ++column)
        if (IsTyped(column))
            SetText(row + 1, Column(column), Text(row, Column(column)));
    SetText(row + 1, Name, FreeName(Text(row, Name)));
    LoadChoice(row + 1)->setCurrentIndex(LoadChoice(row)->currentIndex());
    setCurrentCell(row + 1, ColumnKept());
    emit Edited();
}

// A new row is entered in the column the user was typing in, so the next keys land where they
// are aimed; the name's column when no cell was current.
int GroupTable::ColumnKept() const {
    return currentColumn() >= 0 ? currentColumn() : int(Name);
}

bool GroupTable::Named(const QString &name) const {
    for (int row = 0; row < rowCount(); ++row)
        if (Text(row, Name) == name)
            return true;
    return false;
}

// A group's names differ (a sweep's motor.NAME.FIELD names one): a copy is numbered.
QString GroupTable::FreeName(const QString &name) const {
    for (int n = 2;; ++n) {
        const QString numbered = Q(FillIn(gw::CopyName, {name.toStdString(), std::to_string(n)}));
        if (!Named(numbered))
            return numbered;
    }
}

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

void GroupTable::TakeMainWindow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    Source &source = sources_[std::size_t(row)];
    source.kind = Source::Kind::MainWindow;
    source.path.clear();
    ShowSource(row);
    emit Edited();
}
