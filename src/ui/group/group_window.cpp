/*
 * Edits a bus, its reserve and transfer settings and a table of motor groups, runs the group study
 * in the background, and shows its report, chart and step verdict, or searches the critical outage
 * in a separate window. The form's text fields (kept by key in fields_), its choice boxes, busRun_
 * and reserve_ are turned into a GroupFile by Group() and filled back from one by ShowGroup();
 * opening, saving, running and the outage search all pass through these two. Each background task
 * works on a copy of that file and hands its results back through a shared pointer to a completion
 * callback on foreground_. The constructor's order matters: the menu, boxes, units line and table
 * must exist before the first ShowGroup, and FollowChoices needs every choice box and field built.
 */
#include "group/group_window.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/result_table.h"
#include "analyses/self_start_dialog.h"
#include "analyses/step_verdict.h"
#include "bases.h"
#include "conversions.h"
#include "fit/fit_report.h"
#include "group/group_catalogue.h"
#include "group/group_outage_window.h"
#include "group/group_report.h"
#include "group/group_step_check.h"
#include "group/group_sweep.h"
#include "group/group_table.h"
#include "group/group_texts.h"
#include "group/group_window_texts.h"
#include "group_chart.h"
#include "group_keys.h"
#include "input_fields.h"
#include "inputs/captions.h"
#include "inputs/menu_texts.h"
#include "main_window/menu_dialogs.h"
#include "main_window/results_folder.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "parameter_file.h"
#include "results_chart/stacked_chart.h"
#include "shared/qt_text.h"
#include "shared/typed_number.h"
#include "studies/probe.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <variant>

namespace gw = group_window_texts;

// What a run hands back to the window: the study it ran, its outcome and its charts.
struct GroupRun {
    // Filled on the worker by RunGroup and read by ShowRun only after the task reports Done; Run
    // holds it through a shared pointer, so the worker and the completion callback share one
    // object.
    GroupStudy study;
    GroupOutcome outcome;
    ChartPanels panels;
};

namespace {

// The [bus] keys the window shows as typed texts, in the boxes' order.
bool IsFormText(const GroupKey &key) {
    // "transfer" is excluded by name because it is shown as the transfer_ choice box, not as a
    // text field, so it has no fields_ entry.
    return key.table == GroupFileTable::Bus && key.shown != GroupKeyShown::Nowhere &&
           key.rule != GroupKeyRule::Choice && key.key != "transfer";
}

// The transfer's modes as the file names them, in the choice's order ("": none).
constexpr std::array<std::string_view, 5> TransferWords = {"", "fixed", "fast", "in_phase",
                                                           "residual"};

// The suffix is added only when the name has none at all: "bus" becomes "bus." followed by
// gw::Suffix, while "bus.txt" is kept as it is.
QString WithSuffix(const QString &path) {
    return QFileInfo(path).suffix().isEmpty() ? path + "." + Q(gw::Suffix) : path;
}

// What turns each group's per unit into physical units: its motor's catalogue bases, on the
// base power the study reads it on (the group's S when given); none without a catalogue.
GroupChartUnits UnitsOf(const GroupFile &file) {
    GroupChartUnits units;
    // An f that cannot be read, or is not positive, leaves units.f_Hz at its default.
    if (const ParsedNumber f = ParseDecimal(file.bus.run.f); !f.error && f.value > 0)
        units.f_Hz = f.value;
    for (const GroupFileMotor &m : file.motors) {
        // A catalogue row is on the bus's voltage and frequency.
        std::optional<Bases> bases =
            KnownBases(m.catalogue ? CatalogueRowInputs(m, file.bus) : m.motor.input);
        const ParsedNumber S = ParseDecimal(m.S);
        // A typed S is taken in kVA: S = 500 gives S_b = 500000 VA, and on Un = 6000 V gives I_b =
        // 500000 / (√3 · 6000) ≈ 48.1 A; the torque base is S_b over the synchronous speed.
        if (bases && !m.S.empty() && !S.error && S.value > 0) {
            bases->S_b_VA = S.value * 1000;
            bases->I_b_A = bases->S_b_VA / (std::sqrt(3.0) * bases->Un_V);
            bases->M_b_Nm = bases->S_b_VA / bases->omega_sm;
        } else if (!m.S.empty()) {
            bases.reset();
        }
        // One entry per motor, in the file's order, so the chart finds each group's units by its
        // index; a motor without known bases gets an empty entry.
        units.groups.push_back(bases);
    }
    return units;
}

// The run: the study built from the window's group (its faults are the command line's
// messages), run with "Прервать" and its progress, every step recorded for the chart.
void RunGroup(const GroupFile &file, char separator, GroupRun &run,
              const AnalysisControl &control) {
    // The file already carries the main window's inputs for the rows that take them, since Group()
    // resolved them before the task started, so the worker reads no widget.
    run.study = BuildGroupStudy(file, InputState{}, {});
    // The record is built before the run so that its sampler can collect every step; its panels
    // are taken only once the run has ended.
    GroupChartRecord record(run.study, UnitsOf(file), separator);
    run.outcome = RunGroupStudy(run.study, record.Sampler(), false, control);
    run.panels = record.Panels();
}

} // namespace

// save_ is created by BuildMenu and used at the end of the constructor; fields_, the choice boxes
// and table_ are created by BuildBox, BuildUnits and BuildTable, all before ShowGroup reads them.
GroupWindow::GroupWindow(Hooks hooks, char separator)
    : QWidget(nullptr, Qt::Window), hooks_(std::move(hooks)), separator_(separator),
      foreground_(this) {
    busRun_.start = StartKind::Steady; // a group starts where its motors run, as its file does
    setWindowTitle(Q(gw::Title));
    auto *layout = new QVBoxLayout(this);
    BuildMenu(layout);

    auto *editor = new QWidget;
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    // The bus beside the outage over the run: narrow enough to leave the chart its room.
    auto *boxes = new QHBoxLayout;
    auto *eventAndRun = new QVBoxLayout;
    eventAndRun->addWidget(BuildBox(gw::EventBox, GroupKeyShown::EventBox));
    eventAndRun->addWidget(BuildBox(gw::RunBox, GroupKeyShown::RunBox));
    boxes->addWidget(BuildBox(gw::BusBox, GroupKeyShown::BusBox));
    boxes->addLayout(eventAndRun);
    editorLayout->addLayout(boxes);
    editorLayout->addWidget(BuildUnits());
    editorLayout->addWidget(BuildTable(), 1);
    auto *actions = new QHBoxLayout;
    run_ = new QPushButton(Q(gw::Run));
    outage_ = new QPushButton(Q(gw::CriticalOutage));
    actions->addWidget(run_);
    actions->addWidget(outage_);
    actions->addStretch(1);
    editorLayout->addLayout(actions);
    editorLayout->addWidget(BuildVerdict());
    connect(run_, &QPushButton::clicked, this, &GroupWindow::Run);
    connect(outage_, &QPushButton::clicked, this, &GroupWindow::FindCriticalOutage);

    // The results layout starts with a single stretch; ShowRun inserts each report above it at
    // index 0 and deletes everything except that last item.
    results_ = new QWidget;
    resultsLayout_ = new QVBoxLayout(results_);
    resultsLayout_->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(results_);

    auto *left = new QSplitter(Qt::Vertical);
    left->addWidget(editor);
    left->addWidget(scroll);
    left->setChildrenCollapsible(false);
    chart_ = new StackedChart(separator_);
    chart_->SetDocumentTitle(Q(gw::ChartTitle));
    // The fail hook is checked at each call, not at setup, so an empty hook leaves chart failures
    // unreported instead of calling an empty function.
    chart_->SetFailureReporter([this](QWidget *parent, const QString &text) {
        if (hooks_.fail)
            hooks_.fail(parent, text);
    });
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(chart_);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);
    // Ctrl+S saves the group where the group is edited, and the chart's picture in the chart.
    save_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget-scoped shortcut fires only from a widget the action has been added to; this
    // overrides the window-wide context that BuildMenu gave save_, while the menu entry still
    // works on click.
    left->addAction(save_);

    // To start from: the main window's motor alone on a stiff bus, with its run's fields.
    GroupFile first;
    // Without a mainInputs hook the first group starts from default inputs.
    const InputState main = hooks_.mainInputs ? hooks_.mainInputs() : InputState{};
    first.bus.run = main;
    // The main window may start from standstill; the group's first bus is set to start steady
    // regardless.
    first.bus.run.start = StartKind::Steady;
    // ShowGroup with no motors leaves the table without rows, so AddGroup then adds the single
    // row; doing it the other way round would let ShowMotors wipe that row.
    ShowGroup(first);
    table_->AddGroup();
    // Wide enough for the table and the chart side by side, within the screen.
    const QSize room = screen() ? screen()->availableGeometry().size() : QSize(1500, 900);
    // On a 1920×1080 screen this gives min(1500, 1824) × min(900, 972) = 1500×900; on 1366×768 it
    // gives 1297×691.
    resize(std::min(1500, room.width() * 19 / 20), std::min(900, room.height() * 9 / 10));
    // The form and table take 55% of the width against the chart's 45%, and the editor takes 60%
    // of the left column's height against the results' 40%.
    splitter->setSizes({width() * 11 / 20, width() * 9 / 20});
    left->setSizes({height() * 3 / 5, height() * 2 / 5});
}

GroupWindow::~GroupWindow() = default;

QWidget *GroupWindow::BuildVerdict() {
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    // Parented to this window, so it is deleted together with it.
    verdict_ = new StepVerdict(this);
    verdictLine_ = new QLabel;
    verdictLine_->setWordWrap(true);
    takeN_ = new QPushButton;
    // Stays hidden until ShowVerdict has a recommended N to offer.
    takeN_->hide();
    layout->addWidget(verdictLine_, 1);
    layout->addWidget(takeN_);
    connect(verdict_, &StepVerdict::Changed, this, &GroupWindow::ShowVerdict);
    connect(takeN_, &QPushButton::clicked, this, [this] {
        // The check is read again at the click, because it may have changed or disappeared since
        // the button was shown.
        if (verdict_->Check() && verdict_->Check()->recommendedN)
            fields_.at("N")->setText(QString::number(*verdict_->Check()->recommendedN));
    });
    return line;
}

// The verdict as the main window's status bar says it; the recommended N offered when the step
// is too coarse.
void GroupWindow::ShowVerdict() {
    verdictLine_->setText(verdict_->Text());
    verdictLine_->setToolTip(verdict_->Text());
    const std::optional<StepCheck> &check = verdict_->Check();
    // The button is offered only for a check that exists, says the step is insufficient and
    // carries a recommended N; a sufficient check hides it.
    const bool offer = check && !check->sufficient && check->recommendedN;
    if (offer)
        takeN_->setText(Q(gw::TakeRecommendedN).arg(*check->recommendedN));
    takeN_->setVisible(offer);
}

// The units the form is typed in, the paste's summary beside them.
QWidget *GroupWindow::BuildUnits() {
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    timeUnit_ = new QComboBox;
    timeUnit_->addItems({Q(gw::TimeRadians), Q(gw::TimeSeconds)});
    timeUnit_->setToolTip(Q(gw::TimeTip));
    loadBase_ = new QComboBox;
    loadBase_->addItems({Q(gw::LoadInShares), Q(gw::LoadPerUnit)});
    loadBase_->setToolTip(Q(gw::TorqueBase));
    pasteLine_ = new QLabel;
    pasteLine_->setWordWrap(true);
    layout->addWidget(new QLabel(Q(gw::TimeUnit)));
    layout->addWidget(timeUnit_);
    layout->addWidget(new QLabel(Q(gw::LoadBase)));
    layout->addWidget(loadBase_);
    layout->addWidget(pasteLine_, 1);
    // Index 0 is radians and index 1 is seconds, matching Seconds().
    connect(timeUnit_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowTimesIn(index == 1); });
    // Index 0 shows the load torque in shares of Mн and index 1 per unit; BuildTable's paste
    // handler sets this box back without firing this signal.
    connect(loadBase_, &QComboBox::currentIndexChanged, this,
            [this](int index) { table_->ShowLoadInShares(index == 0); });
    return line;
}

bool GroupWindow::Seconds() const {
    // False while the unit box has not yet been built, so until then bare times are read as
    // radians.
    return timeUnit_ && timeUnit_->currentIndex() == 1;
}

// Every time of the form and the table in the switch's unit, each caption saying which.
void GroupWindow::ShowTimesIn(bool seconds) {
    // A frequency that is empty or unreadable becomes 0 for the conversions below.
    const double f = TypedNumber(fields_.at("f")->text()).value_or(0);
    for (const GroupKey &key : GroupKeys()) {
        if (!key.time || !IsFormText(key))
            continue;
        QLineEdit *field = fields_.at(std::string(key.key));
        // A bare number was in the unit the switch left.
        const std::string typed = TimeTextTyped(field->text().toStdString(), !seconds);
        // The text is first read in the unit being left and then written out in the new one at f,
        // so the time it stands for stays the same across the switch.
        field->setText(Q(TimeTextShown(typed, seconds, f, separator_)));
        field->setToolTip(Q(gw::TimeTip));
        // The caption is reached through the field's form layout; in seconds, T1 and T2 get their
        // own captions and every other time key gets TmaxSeconds.
        if (auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout()))
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(field)))
                label->setText(Q(!seconds          ? key.caption
                                 : key.key == "T1" ? gw::T1Seconds
                                 : key.key == "T2" ? gw::T2Seconds
                                                   : gw::TmaxSeconds));
    }
    // The table's cells are converted at the same frequency as the form, and the chart follows the
    // same switch.
    table_->ShowTimesInSeconds(seconds, f);
    ShowChartTimeIn(seconds);
}

// The chart's time axis in the form's unit, where the chart knows the frequency to convert by.
void GroupWindow::ShowChartTimeIn(bool seconds) {
    if (chart_ && chart_->TimeBox()->isEnabled())
        chart_->TimeBox()->setCurrentIndex(seconds ? 1 : 0);
}

// Returns false for a row out of range, a row that is not a catalogue row, or a fit that fails;
// true once the report window is shown.
bool GroupWindow::ShowFitReport(int row) {
    if (row < 0 || row >= table_->rowCount())
        return false;
    const QString name = table_->Text(row, GroupTable::Name);
    if (!table_->IsCatalogueRow(row)) {
        Fail(Q(gw::NotACatalogueRow).arg(name));
        return false;
    }
    GroupFile file = Group();
    // The whole group is built so that the row gets the bus's data, then only this row's motor is
    // kept, so just one fit runs; file.motors is indexed by the table row.
    file.motors = {file.motors[std::size_t(row)]};
    const GroupRowFit answer = FitCatalogueRows(file).front();
    if (!answer.fit) {
        Fail(Q(FillIn(group_texts::InGroup,
                      {name.toStdString(), FilePath({}), answer.fault})));
        return false;
    }
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setWindowTitle(Q(gw::FitReportTitle).arg(name));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *layout = new QVBoxLayout(inner);
    ShowReport(layout, FitReport(*answer.fit, *answer.catalogue, separator_), 8);
    layout->addStretch(1);
    scroll->setWidget(inner);
    auto *outer = new QVBoxLayout(window);
    outer->addWidget(scroll);
    window->resize(760, 620);
    // Replaces the report window held before, so only the latest one is kept.
    fitReport_.reset(window);
    window->show();
    window->raise();
    return true;
}

void GroupWindow::BuildMenu(QVBoxLayout *layout) {
    // All three actions get window-wide shortcuts here; the constructor later narrows save_ to the
    // editor side, and "Save as" has no key of its own.
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(Q(gw::MenuFile));
    open_ = file->addAction(Q(gw::EntryOpen));
    save_ = file->addAction(Q(gw::EntrySave));
    saveAs_ = file->addAction(Q(gw::EntrySaveAs));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction *action : {open_, save_, saveAs_})
        action->setShortcutContext(Qt::WindowShortcut);
    connect(open_, &QAction::triggered, this, &GroupWindow::ChooseAndOpen);
    // Save asks for a name only while the group has never been opened or saved.
    connect(save_, &QAction::triggered, this, [this] { ChooseAndSave(path_.isEmpty()); });
    connect(saveAs_, &QAction::triggered, this, [this] { ChooseAndSave(true); });
    layout->setMenuBar(bar);
}

QLineEdit *GroupWindow::AddField(QFormLayout *form, std::string_view caption,
                                 const std::string &key) {
    auto *field = new QLineEdit;
    // Each field is registered under its key; later lookups use fields_.at, which throws for a key
    // that was never added.
    fields_[key] = field;
    form->addRow(Q(caption), field);
    return field;
}

// A box of the form: its keys' fields in the key table's order, each choice as its box, and
// the source's choice (R and X, or Sk and X/R: no key of its own) before the first of them.
QWidget *GroupWindow::BuildBox(std::string_view title, GroupKeyShown shown) {
    auto *box = new QGroupBox(Q(title));
    auto *form = new QFormLayout(box);
    for (const GroupKey &key : GroupKeys()) {
        if (key.table != GroupFileTable::Bus || key.shown != shown)
            continue;
        if (key.key == "R") {
            // The source choice has no key of its own, so it is inserted just before the R row.
            source_ = new QComboBox;
            source_->addItems({Q(gw::SourceRX), Q(gw::SourceSk)});
            form->addRow(Q(gw::Source), source_);
            connect(source_, &QComboBox::currentIndexChanged, this, &GroupWindow::FollowChoices);
        }
        // The transfer's mode box takes the place of its key's text field, so that key never
        // enters fields_.
        if (key.key == "transfer") {
            transfer_ = new QComboBox;
            for (std::string_view mode : gw::TransferModes)
                transfer_->addItem(Q(mode));
            form->addRow(Q(key.caption), transfer_);
            connect(transfer_, &QComboBox::currentIndexChanged, this, &GroupWindow::FollowChoices);
            continue;
        }
        // Of the choice keys, "interruption" and "start" get their own boxes and any other falls
        // to the axes box.
        if (key.rule == GroupKeyRule::Choice) {
            auto *choice = new QComboBox;
            if (key.key == "interruption") {
                choice->addItems({Q(window_texts::InterruptionShort),
                                  Q(window_texts::InterruptionOpen)});
                kind_ = choice;
                connect(kind_, &QComboBox::currentIndexChanged, this, &GroupWindow::FollowChoices);
            } else if (key.key == "start") {
                choice->addItems({Q(gw::StartSteady), Q(gw::StartStandstill)});
                start_ = choice;
            } else {
                choice->addItems({Q(gw::AxesAB), Q(gw::AxesUV)});
                axes_ = choice;
            }
            form->addRow(Q(key.caption), choice);
            continue;
        }
        QLineEdit *field = AddField(form, key.caption, std::string(key.key));
        if (key.key == "S")
            field->setPlaceholderText(Q(gw::SystemBaseSum));
        // A NonNegative key shows 0 when left empty; the tooltip says that this stands for an
        // infinite bus.
        if (key.rule == GroupKeyRule::NonNegative) {
            field->setPlaceholderText(QStringLiteral("0"));
            field->setToolTip(Q(gw::InfiniteBus));
        }
        // These four transfer settings show their defaults as placeholders while they are empty.
        for (const auto &[name, empty] : {std::pair{"breaker_time", gw::BreakerTimeDefault},
                                          std::pair{"fast_angle", gw::FastAngleDefault},
                                          std::pair{"residual_level", gw::ResidualLevelDefault},
                                          std::pair{"backup_at", gw::BackupAtDefault}})
            if (key.key == name)
                field->setPlaceholderText(Q(empty));
    }
    return box;
}

QWidget *GroupWindow::BuildTable() {
    auto *area = new QWidget;
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new GroupTable;
    layout->addWidget(table_, 1);
    auto *buttons = new QVBoxLayout;
    // Each button is also kept in tableButtons_ besides being wired to its action.
    const auto button = [&](std::string_view text, auto act) {
        auto *b = new QPushButton(Q(text));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, act);
        tableButtons_.push_back(b);
    };
    button(gw::Add, [this] { table_->AddGroup(); });
    button(gw::Remove, [this] { table_->RemoveGroup(table_->currentRow()); });
    button(gw::Duplicate, [this] { table_->DuplicateGroup(table_->currentRow()); });
    button(gw::ChooseFile, [this] { ChooseParameters(); });
    button(gw::TakeMainWindow, [this] { table_->TakeMainWindow(table_->currentRow()); });
    button(gw::FitReport, [this] { ShowFitReport(table_->currentRow()); });
    table_->SetSeparator(separator_);
    connect(table_, &GroupTable::FitReportAsked, this, &GroupWindow::ShowFitReport);
    // After a paste, the load-base box follows whether the table now shows the share columns; the
    // signal blocker stops this index change from calling ShowLoadInShares back on the table.
    connect(table_, &GroupTable::Pasted, this, [this](const QString &summary) {
        pasteLine_->setText(summary);
        pasteLine_->setToolTip(summary);
        const QSignalBlocker quiet(loadBase_);
        loadBase_->setCurrentIndex(table_->isColumnHidden(GroupTable::McShare) ? 1 : 0);
    });
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return area;
}

// The source's two pairs and the dip level stand enabled only where they act.
void GroupWindow::FollowChoices() {
    // Runs on every change of a choice box and once more at the end of ShowGroup; it requires
    // source_, kind_, transfer_ and all the named fields to exist.
    const bool rx = source_->currentIndex() == 0;
    for (const char *key : {"R", "X"})
        fields_.at(key)->setEnabled(rx);
    for (const char *key : {"Sk", "XR"})
        fields_.at(key)->setEnabled(!rx);
    // The dip level acts only with a short interruption (index 0).
    fields_.at("Ud")->setEnabled(kind_->currentIndex() == 0);
    // A transfer starts from the supply's loss: its settings act with an open interruption.
    const bool transfer = transfer_->currentIndex() > 0;
    for (const char *key : {"breaker_time", "fast_angle", "residual_level", "backup_at"})
        fields_.at(key)->setEnabled(transfer);
}

std::string GroupWindow::FilePath(const QString &paramsFrom) const {
    // Precedence: the path given for the parameters, then the group's own path, and only then the
    // unsaved placeholder.
    if (!paramsFrom.isEmpty())
        return SystemPath(paramsFrom);
    return path_.isEmpty() ? std::string(gw::Unsaved) : SystemPath(path_);
}

GroupFile GroupWindow::Group(const QString &paramsFrom) const {
    GroupFile file;
    file.path = FilePath(paramsFrom);
    GroupFileBus &bus = file.bus;
    // busRun_ carries the run's fields that the form does not show, as the last ShowGroup left
    // them; the form's texts are then written over it.
    bus.run = busRun_;
    // The source's other pair is not the group's: only the chosen one is kept.
    const bool rx = source_->currentIndex() == 0;
    for (const GroupKey &key : GroupKeys())
        if (IsFormText(key) && (key.key == "R" || key.key == "X" ? rx
                                : key.key == "Sk" || key.key == "XR" ? !rx
                                                                     : true))
            *GroupKeyText(key, bus) =
                key.time ? TimeTextTyped(fields_.at(std::string(key.key))->text().toStdString(),
                                         Seconds())
                         : fields_.at(std::string(key.key))->text().toStdString();
    bus.run.interruption =
        kind_->currentIndex() == 1 ? InterruptionKind::Open : InterruptionKind::Short;
    bus.run.start = start_->currentIndex() == 1 ? StartKind::Standstill : StartKind::Steady;
    bus.run.SelectCoordinates(axes_->currentIndex() == 1);
    // max guards against -1 from an empty box; index 0 maps to "", meaning no transfer.
    bus.transfer = std::string(TransferWords[std::max(0, transfer_->currentIndex())]);
    if (bus.transfer.empty()) // no transfer: its settings would make one
        bus.breakerTime = bus.fastAngle = bus.residualLevel = bus.backupAt = "";
    bus.reserve = reserve_.reserve;
    // The reserve's keys are copied unchanged from reserve_, which ShowGroup set from the opened
    // file's bus, since the form does not edit them.
    for (const GroupKey &key : GroupKeys())
        if (key.table == GroupFileTable::Reserve)
            *GroupKeyText(key, bus) = *GroupKeyText(key, reserve_);
    // With neither a given path nor a saved one, the table gets an empty group path to name the
    // parameter files from.
    const bool named = !paramsFrom.isEmpty() || !path_.isEmpty();
    file.motors = table_->Motors(named ? file.path : std::string(),
                                 hooks_.mainInputs ? hooks_.mainInputs() : InputState{});
    return file;
}

void GroupWindow::ShowGroup(const GroupFile &file) {
    const GroupFileBus &bus = file.bus;
    // Kept so that Group() can restore the run's fields the form has no place for.
    busRun_ = bus.run;
    for (const GroupKey &key : GroupKeys())
        if (IsFormText(key))
            fields_.at(std::string(key.key))->setText(Q(*GroupKeyText(key, bus)));
    kind_->setCurrentIndex(bus.run.interruption == InterruptionKind::Open ? 1 : 0);
    start_->setCurrentIndex(bus.run.start == StartKind::Standstill ? 1 : 0);
    axes_->setCurrentIndex(bus.run.Option1 ? 1 : 0);
    // Sk and X/R are chosen when the file gives either of them; otherwise R and X.
    source_->setCurrentIndex(bus.Sk.empty() && bus.XR.empty() ? 0 : 1);
    reserve_ = bus;
    // A file with a reserve or a transfer's setting and no mode closes the reserve at T2.
    const auto mode = std::find(TransferWords.begin() + 1, TransferWords.end(), bus.transfer);
    // The search starts past the empty word, so a file without a mode matches none: "fast" gives
    // index 2, and no mode gives 1 when HasTransfer finds a reserve or setting, else 0.
    transfer_->setCurrentIndex(mode != TransferWords.end() ? int(mode - TransferWords.begin())
                               : HasTransfer(file)         ? 1
                                                           : 0);
    table_->ShowMotors(file.motors, file.path);
    // Called again even though the choice boxes' signals may have run it, because a box whose
    // index did not change emits nothing.
    FollowChoices();
}

void GroupWindow::CaptionWithFile() {
    setWindowTitle(path_.isEmpty() ? Q(gw::Title)
                                   : Q(gw::TitleWithFile).arg(QFileInfo(path_).fileName()));
}

void GroupWindow::Fail(const QString &text) {
    if (hooks_.fail)
        hooks_.fail(this, text);
}

bool GroupWindow::OpenGroup(const QString &path) {
    // On failure neither the form nor path_ changes.
    auto loaded = LoadGroupFile(SystemPath(path));
    if (const auto *failure = std::get_if<std::string>(&loaded)) {
        Fail(Q(*failure));
        return false;
    }
    ShowGroup(std::get<GroupFile>(loaded));
    path_ = path;
    CaptionWithFile();
    return true;
}

bool GroupWindow::SaveGroup(const QString &path) {
    // Group(path) names the parameter files against the new path; path_ and the caption change
    // only once the save has succeeded.
    if (const auto failure = SaveGroupFile(SystemPath(path), Group(path))) {
        Fail(Q(*failure));
        return false;
    }
    path_ = path;
    CaptionWithFile();
    return true;
}

void GroupWindow::ChooseAndOpen() {
    // Dialogs open in the group file's own folder, or in the documents folder while the group is
    // unsaved.
    const QString folder = path_.isEmpty() ? DocumentsFolder() : QFileInfo(path_).absolutePath();
    const QString path = hooks_.dialogs().FileToOpen(this, Q(gw::OpenTitle), folder, Q(gw::Filter));
    if (!path.isEmpty())
        OpenGroup(path);
}

void GroupWindow::ChooseAndSave(bool askName) {
    // The Save action passes false only when path_ is set, so this saves straight over the known
    // file.
    if (!askName) {
        SaveGroup(path_);
        return;
    }
    const QString suggested =
        path_.isEmpty() ? QDir(DocumentsFolder()).filePath(Q(gw::DefaultFile)) : path_;
    const QString path =
        hooks_.dialogs().FileToSave(this, Q(gw::SaveTitle), suggested, Q(gw::Filter));
    // The suffix is added only to a name chosen in the dialog.
    if (!path.isEmpty())
        SaveGroup(WithSuffix(path));
}

void GroupWindow::ChooseParameters() {
    const int row = table_->currentRow();
    // Without a current row there is no row to give a file to.
    if (row < 0)
        return;
    const QString folder = path_.isEmpty() ? DocumentsFolder() : QFileInfo(path_).absolutePath();
    const QString title = Q(gw::ParametersTitle).arg(table_->Text(row, GroupTable::Name));
    const QString path = hooks_.dialogs().FileToOpen(this, title, folder, Q(gw::ParametersFilter));
    if (path.isEmpty())
        return;
    auto loaded = LoadParameterFile(SystemPath(path));
    if (const auto *failure = std::get_if<std::string>(&loaded)) {
        Fail(Q(*failure));
        return;
    }
    // The row keeps the file's absolute path.
    table_->TakeFile(row, SystemPath(QFileInfo(path).absoluteFilePath()),
                     std::get<ParameterFile>(loaded));
}

void GroupWindow::Run() {
    // Only one background task runs at a time; a click while one is busy is ignored.
    if (foreground_.Busy())
        return;
    const GroupFile file = Group();
    if (file.motors.empty()) {
        Fail(Q(gw::NoRows));
        return;
    }
    // Shared by the worker and the completion callback, so it outlives this call for as long as
    // the task does.
    auto run = std::make_shared<GroupRun>();
    // Copied so that the worker and the progress text never read this window.
    const char separator = separator_;
    verdict_->RunStarting();
    foreground_.Start(
        [file, separator, run](const AnalysisControl &c) { RunGroup(file, separator, *run, c); },
        [separator](const AnalysisProgress &p) {
            // The negated test also catches a NaN total, which shows the starting text.
            if (!(p.total > 0))
                return Q(gw::ProgressStarting);
            return Q(
                FillIn(gw::Progress, {Format0(p.done, separator), Format0(p.total, separator)}));
        },
        [this, run](const AnalysisTask &task) {
            // Only Done and Failed are acted on; any other outcome leaves the window as it was.
            if (task.Result() == AnalysisTask::Outcome::Done)
                ShowRun(*run);
            else if (task.Result() == AnalysisTask::Outcome::Failed)
                Fail(task.Failure().isEmpty() ? Q(window_texts::AnalysisFailed) : task.Failure());
        });
}

void GroupWindow::ShowRun(const GroupRun &run) {
    // The report of the run before goes; the stretch at the end stays.
    while (resultsLayout_->count() > 1) {
        QLayoutItem *item = resultsLayout_->takeAt(0);
        // Each taken item's widget is deleted together with the item; the loop stops with one item
        // left, the trailing stretch.
        delete item->widget();
        delete item;
    }
    auto *shown = new QWidget;
    auto *layout = new QVBoxLayout(shown);
    layout->setContentsMargins(0, 0, 0, 0);
    // The command line's report, its reclosing verdict right under the headline.
    report_ = ShowReport(layout, GroupReport(run.study, run.outcome, separator_), 8);
    // The results scroll as a whole: each table keeps the rows it was fitted to.
    for (ResultTable *table : report_.tables)
        table->setMinimumHeight(table->sizeHint().height() +
                                table->horizontalScrollBar()->sizeHint().height());
    reclosing_ = report_.lines[1];
    resultsLayout_->insertWidget(0, shown);
    // The study and outcome are kept after the report is shown.
    study_ = run.study;
    outcome_ = run.outcome;
    chart_->Show(run.panels);
    // The new panels take the form's current time unit.
    ShowChartTimeIn(Seconds());
    const GroupStudy &study = run.study;
    // The step verdict's estimate is the run's step count times the number of members, e.g. 2000
    // steps for 3 motors gives 6000, with the UV axes flag passed along.
    verdict_->RunCompleted(
        [study](const AnalysisControl &control) { return CheckGroupStep(study, control); },
        StepCount(study.group.run) * double(study.group.members.size()),
        study.group.cs == Coordinates::UV, separator_);
}

void GroupWindow::FindCriticalOutage() {
    if (foreground_.Busy())
        return;
    const GroupFile file = Group();
    if (file.motors.empty()) {
        Fail(Q(gw::NoRows));
        return;
    }
    // An empty or unreadable frequency leaves f unset; it is passed to the dialog only when
    // positive.
    const std::optional<double> f = TypedNumber(fields_.at("f")->text());
    // The search's T1 in radians, as its dialog reads it.
    const std::string T1 = TimeTextInRadians(
        *FindGroupKey(GroupFileTable::Bus, "T1"),
        TimeTextTyped(fields_.at("T1")->text().toStdString(), Seconds()), f.value_or(0));
    SelfStartDialog dialog(Q(T1), f && *f > 0 ? f : std::optional<double>(), separator_, this);
    dialog.setWindowTitle(Q(gw::OutageTitle));
    if (!hooks_.dialogs().Exec(dialog))
        return;
    const std::optional<SelfStartSettings> settings = dialog.Settings();
    // Busy is checked again because the modal dialog lets another task start while it is open.
    if (!settings || foreground_.Busy())
        return;
    struct Found {
        GroupOutageResult result;
        std::vector<std::string> names;
    };
    auto found = std::make_shared<Found>();
    foreground_.Start(
        [file, s = *settings, found](const AnalysisControl &c) {
            // The study is built on the worker, and its names are kept for the outage window that
            // shows the result.
            const GroupStudy study = BuildGroupStudy(file, InputState{}, {});
            found->names = study.names;
            found->result = SearchGroupSelfStartWithCurves(study, s, c);
        },
        [](const AnalysisProgress &p) {
            if (!(p.total > 0))
                return Q(window_texts::ProgressSelfStart).trimmed() + "…";
            return Q(window_texts::ProgressSelfStart) + QString::number(long(p.done)) +
                   Q(window_texts::ProgressOf) + QString::number(long(p.total));
        },
        [this, found](const AnalysisTask &task) {
            // Only Done opens the outage window, and only Failed reports; any other outcome shows
            // nothing.
            if (task.Result() == AnalysisTask::Outcome::Done)
                Present(outageWindow_,
                        new GroupOutageWindow(found->result, found->names, separator_));
            else if (task.Result() == AnalysisTask::Outcome::Failed)
                Fail(task.Failure().isEmpty() ? Q(window_texts::AnalysisFailed) : task.Failure());
        });
}

// The new window takes the old one's place; it tells its failures where this window does and
// prints on the program's printers.
template <class Window> void GroupWindow::Present(std::unique_ptr<Window> &slot, Window *window) {
    // The old window is closed first, then deleted by reset when the new one takes its slot.
    if (slot)
        slot->close();
    slot.reset(window);
    window->SetFailureReporter([this](QWidget *parent, const QString &text) {
        if (hooks_.fail)
            hooks_.fail(parent, text);
    });
    if (hooks_.printers)
        window->SetPrinters(hooks_.printers);
    window->show();
    window->raise();
}
