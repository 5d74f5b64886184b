// Walks through the windows on a real display (Xvfb in scripts/screenshots.sh) and saves what
// the screen shows at each stop: the splash, the main window, and after a default run the main,
// graph and table windows, one by one and together; then the graph's value readout, a second
// run compared with the first, the graph's menu and its save dialog; then the analyses' windows
// and dialogs; then the main window's menu with its presets, a preset chosen, the model options
// dialog, the about box and the catalogue dialog after a fit. Not a test: the pictures are for
// people.
#include "analyses/analysis_windows.h"
#include "analyses/characteristic_window.h"
#include "analyses/self_start_dialog.h"
#include "analyses/self_start_window.h"
#include "analyses/step_check_window.h"
#include "analyses/sweep_dialog.h"
#include "analyses/sweep_window.h"
#include "catalogue/catalogue_dialog.h"
#include "form1_controls_access.h"
#include "graph_table/graph_window.h"
#include "graph_table/table_window.h"
#include "group/group_table.h"
#include "group/group_window.h"
#include "main_window/examples_folder.h"
#include "main_window/form1.h"
#include "main_window/main_window.h"
#include "results_chart/results_chart_window.h"
#include "results_chart/stacked_chart.h"
#include "shared/qt_translations.h"
#include "splash/splash_picture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <map>

namespace {

QString folder;

void Save(const QPixmap &picture, const char *name) {
    const QString path = folder + "/" + name;
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The screen as it is now, after the windows have had time to paint.
void SaveScreen(const char *name) {
    QTest::qWait(400);
    Save(QGuiApplication::primaryScreen()->grabWindow(0), name);
}

void SaveWindow(QWidget *window, const char *name) {
    window->raise();
    QTest::qWait(300);
    const QRect area = window->frameGeometry();
    Save(QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                      area.height()),
         name);
}

// The real pointer, moved by the window system, as a user's hand would move it.
void PointAt(QWidget *window, QPoint where) {
    window->raise();
    QTest::qWait(100);
    QCursor::setPos(window->mapToGlobal(where - QPoint(20, 20)));
    QTest::qWait(100);
    QCursor::setPos(window->mapToGlobal(where));
}

// The analyses on the shipped defaults: the step-check window the verdict opens, with the
// chart's readout, each other analysis' window with its dialog, and the chart's menu.
void TourAnalyses(MainWindow &window) {
    Form1 &form = window.Form();
    AnalysisWindows &analyses = window.Analyses();
    Controls(form).Text1[9]->setText("0,15");
    QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
    analyses.Verdict().Wait();
    form.GraphWindow()->close();
    form.TableWindow()->close();

    QTest::mouseClick(window.VerdictLabel(), Qt::LeftButton, {}, QPoint(20, 5));
    analyses.Foreground().Wait();
    StepCheckWindow *step = analyses.StepCheckShown();
    SaveWindow(step, "16-step-check.png");
    PointAt(step->View(), QPoint(step->View()->width() / 3, step->View()->height() / 3));
    SaveWindow(step, "17-step-check-readout.png");
    step->close();

    window.CharacteristicAction()->trigger();
    analyses.Foreground().Wait();
    CharacteristicWindow *characteristic = analyses.CharacteristicShown();
    SaveWindow(characteristic, "18-characteristic.png");
    characteristic->ContextMenu()->popup(characteristic->View()->mapToGlobal(QPoint(300, 150)));
    SaveScreen("19-chart-menu.png");
    characteristic->ContextMenu()->hide();
    characteristic->close();

    // A recovery allowed within 150 rad (about half a second), outages up to the default.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<SelfStartDialog *>(QApplication::activeModalWidget())) {
            dialog->WithinField()->setText("150");
            SaveWindow(dialog, "20-self-start-dialog.png");
            dialog->accept();
        }
    });
    window.SelfStartAction()->trigger();
    analyses.Foreground().Wait();
    SelfStartWindow *selfStart = analyses.SelfStartShown();
    SaveWindow(selfStart, "21-self-start.png");
    selfStart->close();

    // A sweep of the load over five values for two ends of the interruption.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<SweepDialog *>(QApplication::activeModalWidget())) {
            dialog->Axis(0).from->setText("0,05");
            dialog->Axis(0).to->setText("0,45");
            dialog->SecondAxis()->setChecked(true);
            dialog->Axis(1).from->setText("300");
            dialog->Axis(1).to->setText("400");
            dialog->Axis(1).count->setValue(3);
            SaveWindow(dialog, "22-sweep-dialog.png");
            dialog->accept();
        }
    });
    window.SweepAction()->trigger();
    analyses.Foreground().Wait();
    SweepWindow *sweep = analyses.SweepShown();
    SaveWindow(sweep, "23-sweep.png");
    sweep->MeasureChoice()->setCurrentIndex(5);
    SaveWindow(sweep, "24-sweep-min-speed.png");
    sweep->close();

    // A sweep of long runs, long enough for its progress dialog, then stopped.
    Controls(form).Text1[13]->setText("30000");
    Controls(form).Text2->setText("1000");
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<SweepDialog *>(QApplication::activeModalWidget())) {
            dialog->Axis(0).from->setText("0,05");
            dialog->Axis(0).to->setText("0,45");
            dialog->Axis(0).count->setValue(40);
            dialog->accept();
        }
    });
    window.SweepAction()->trigger();
    QTest::qWait(2000);
    SaveScreen("25-analysis-progress.png");
    if (QProgressDialog *progress = analyses.Foreground().Dialog())
        progress->cancel();
    analyses.Foreground().Wait();
    Controls(form).Text1[13]->setText("400");
    Controls(form).Text2->setText("6");
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon()); // as the program does
    InstallQtTranslations(app);
    folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/screenshots");
    QDir().mkpath(folder);

    MainWindow window({QDir(folder).absolutePath().toStdString()},
                      FindExamplesFolder(QCoreApplication::applicationDirPath()));
    Form1 &form = window.Form();
    // The splash waits for a click: take its picture, then click it away.
    QTimer::singleShot(0, [] {
        SaveScreen("1-splash.png");
        if (QWidget *splash = QApplication::activeModalWidget())
            QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    });
    form.ShowSplash();
    window.show();
    SaveScreen("2-main.png");

    QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
    window.Analyses().Verdict().Wait(); // the step verdict in the status bar
    SaveScreen("3-after-run.png");
    SaveWindow(&window, "4-main-after-run.png");
    SaveWindow(form.GraphWindow(), "5-graph.png");
    SaveWindow(form.TableWindow(), "6-table.png");

    Form2 *graph = form.GraphWindow();
    PointAt(graph, QPoint(300, 150));
    SaveWindow(graph, "7-graph-readout.png");

    // A heavier load, compared with the default run.
    Controls(form).Text1[9]->setText("0,5");
    QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
    graph = form.GraphWindow();
    graph->CompareAction()->trigger();
    PointAt(graph, QPoint(470, 330));
    SaveWindow(graph, "8-graph-comparison.png");

    graph->ContextMenu()->popup(graph->mapToGlobal(QPoint(200, 120)));
    SaveScreen("9-graph-menu.png");
    graph->ContextMenu()->hide();

    // The save dialog waits in its own loop: take its picture there, then cancel it.
    QTimer::singleShot(0, [] {
        SaveScreen("10-save-dialog.png");
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    graph->SaveAsAction()->trigger();
    graph->close();
    form.TableWindow()->close();

    TourAnalyses(window);

    // The file menu with its presets, opened from the keyboard as a user would.
    window.raise();
    window.activateWindow();
    QTest::qWait(200);
    QAction *fileMenu = window.menuBar()->actions().first();
    window.menuBar()->setActiveAction(fileMenu);
    QTest::qWait(200);
    fileMenu->menu()->setActiveAction(window.ExamplesMenu()->menuAction());
    QTest::keyClick(fileMenu->menu(), Qt::Key_Right);
    SaveScreen("11-menu-examples.png");
    window.ExamplesMenu()->hide();
    fileMenu->menu()->hide();

    // The fan-load preset: its caption, then the model options it brings.
    for (QAction *preset : window.ExamplesMenu()->actions())
        if (preset->data().toString().endsWith("/fan-load.toml"))
            preset->trigger();
    SaveWindow(&window, "12-main-preset.png");
    // The pump preset brings a table load: the model options show its curve.
    for (QAction *preset : window.ExamplesMenu()->actions())
        if (preset->data().toString().endsWith("/pump-static-head.toml"))
            preset->trigger();

    // The model options dialog and the about box wait in their own loops, as the save dialog.
    const auto pictureThenClose = [](const char *name) {
        QTimer::singleShot(0, [name] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (dialog)
                SaveWindow(dialog, name);
            if (dialog)
                dialog->close();
        });
    };
    pictureThenClose("13-model-options.png");
    window.ModelOptionsAction()->trigger();
    pictureThenClose("14-about.png");
    window.AboutAction()->trigger();

    // The double-cage preset holds its catalogue line: the catalogue dialog after its fit.
    for (QAction *preset : window.ExamplesMenu()->actions())
        if (preset->data().toString().endsWith("/large-double-cage.toml"))
            preset->trigger();
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<CatalogueDialog *>(QApplication::activeModalWidget())) {
            dialog->Fit();
            SaveWindow(dialog, "26-catalogue-fit.png");
            dialog->AdvancedButton()->click();
            SaveWindow(dialog, "27-catalogue-advanced.png");
            dialog->close();
        }
    });
    window.CatalogueAction()->trigger();

    // The double-cage preset's run, every step in the results chart, in physical units.
    QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
    window.Analyses().Verdict().Wait();
    form.GraphWindow()->close();
    form.TableWindow()->close();
    window.ResultsChartAction()->trigger();
    if (ResultsChartWindow *chart = window.ResultsChartShown()) {
        chart->resize(1100, 760);
        chart->Chart().UnitsBox()->setCurrentIndex(1);
        SaveWindow(chart, "28-results-chart.png");
        chart->close();
    }

    // The shipped 6 kV auxiliary section, run in the motor group window.
    window.GroupAction()->trigger();
    if (GroupWindow *group = window.Analyses().GroupShown()) {
        const QString examples = FindExamplesFolder(QCoreApplication::applicationDirPath());
        group->OpenGroup(examples + "/groups/aux-bus-6kv.toml");
        group->Run();
        group->Foreground().Wait();
        SaveWindow(group, "29-group.png");
        group->close();
    }

    // A section from its catalogue lines: five rows pasted as a spreadsheet copies them, the
    // bus typed with times in seconds, then its run.
    window.GroupAction()->trigger();
    if (GroupWindow *group = window.Analyses().GroupShown()) {
        GroupFile empty;
        empty.bus.run.start = StartKind::Steady;
        group->ShowGroup(empty);
        group->TimeChoice()->setCurrentIndex(1);
        const std::map<std::string, QString> bus = {
            {"Un", "6000"}, {"f", "50"}, {"N", "40"}, {"T1", "0,2"}, {"T2", "1,2"}, {"Tmax", "5"}};
        for (const auto &[key, text] : bus)
            group->Field(key)->setText(text);
        group->SourceChoice()->setCurrentIndex(1);
        group->Field("Sk")->setText("200");
        group->Field("XR")->setText("20");
        group->KindChoice()->setCurrentIndex(1);
        QApplication::clipboard()->setText(QString::fromUtf8(
            "Питательный насос\t1\t4000\t2985\t0,975\t0,90\t5,5\t0,9\t2,3\t60\t40\tнасос\t0,85\t0,1\n"
            "Дымососы\t2\t1600\t745\t0,955\t0,84\t5,8\t1,0\t2,2\t350\t4000\tвентилятор\t0,8\n"
            "Дутьевые вентиляторы\t2\t800\t990\t0,95\t0,86\t6,0\t1,1\t2,4\t60\t600\tвентилятор\t0,8\n"
            "Циркуляционные насосы\t2\t1250\t496\t0,95\t0,82\t5,2\t0,9\t2,0\t300\t200\tнасос\t0,9\n"
            "Мельницы\t3\t630\t740\t0,945\t0,83\t5,5\t1,6\t2,2\t80\t1500\tпостоянная\t0,8\t\t0,7\t0,5\n"));
        group->Table()->setFocus();
        QTest::keyClick(group->Table(), Qt::Key_V, Qt::ControlModifier);
        SaveWindow(group, "30-group-paste.png");
        group->Run();
        group->Foreground().Wait();
        SaveWindow(group, "31-group-section.png");
        group->close();
    }
    return 0;
}
