// The main window's menu: its entries, parameter files and presets through the window, the
// model options dialog, the last run's CSV against the command line's, Выход and О программе.
#include "form1_fixture.h"
#include "scripted_dialogs.h"

#include "analyses/analysis_windows.h"
#include "analyses/characteristic_window.h"
#include "files/file_dialog_texts.h"
#include "input_fields.h"
#include "inputs/window_captions.h"
#include "main_window/examples_folder.h"
#include "main_window/main_window.h"
#include "main_window/model_options_dialog.h"
#include "main_window/vscroll_bar.h"
#include "parameter_file.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <variant>

namespace {

// Everything a parameter file holds about the inputs, as one text to compare.
std::string InputsText(const InputState &input) {
    return ParameterFileText({input, ""});
}

class MenuTest : public ::testing::Test {
protected:
    explicit MenuTest(const QString &examples = {}) : window({folder.path()}, examples) {
        window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        window.Form().SetProgramEnd([this] { ++endRequests; });
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window.SetMenuDialogs(std::move(scripted));
    }

    InputState &Inputs() { return window.Form().State().input; }
    QString Caption(const std::string &fileName) const {
        return Q(captions::ProgramTitle) + " — " + Q(fileName);
    }
    void Open(const std::string &path) {
        dialogs->file = Q(path);
        window.OpenAction()->trigger();
    }
    void Save(const std::string &path) {
        dialogs->file = Q(path);
        window.SaveAction()->trigger();
    }

    TempFolder folder;
    MainWindow window;
    std::vector<RecordedBox> boxes;
    int endRequests = 0;
    ScriptedDialogs *dialogs = nullptr;
};

// Catches a menu entry missing, misspelt, without its shortcut, or enabled before it can act.
TEST_F(MenuTest, EntriesStandInTheirMenusWithTheirShortcuts) {
    QStringList menus;
    for (const QAction *menu : window.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&Файл", "&Модель", "&Анализ", "&Справка"}));

    struct Entry {
        QAction *action;
        const char *text;
        const char *shortcut;
        bool enabled;
    };
    const Entry entries[] = {
        {window.OpenAction(), "&Открыть параметры…", "Ctrl+O", true},
        {window.SaveAction(), "&Сохранить параметры…", "Ctrl+S", true},
        {window.ExportCsvAction(), "&Экспорт CSV…", "", false},
        {window.ExitAction(), "&Выход", "Ctrl+Q", true},
        {window.ModelOptionsAction(), "&Параметры модели…", "", true},
        {window.CatalogueAction(), "Па&спортные данные двигателя…", "", true},
        {window.CheckStepAction(), "&Проверка шага", "", true},
        {window.CharacteristicAction(), "&Механическая характеристика", "", true},
        {window.SelfStartAction(), "&Самозапуск…", "", true},
        {window.SweepAction(), "Се&рия расчетов…", "", true},
        {window.AboutAction(), "&О программе", "", true},
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.text);
        ASSERT_NE(e.action, nullptr);
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(e.action->shortcut(), QKeySequence(e.shortcut));
        EXPECT_EQ(e.action->isEnabled(), e.enabled);
        // Each entry sits in the window's menu, where its shortcut works.
        EXPECT_FALSE(e.action->associatedObjects().isEmpty());
    }
    EXPECT_EQ(window.ExamplesMenu()->title(), "&Примеры");
    EXPECT_FALSE(window.ExamplesMenu()->isEnabled()) << "no examples folder was given";
}

// Catches inputs that do not survive the window: every text byte for byte (Cyrillic in the
// file's name and in the fields), the coordinates with their relabelled captions, the ticks and
// the model options; the scroll bars untouched; the caption naming the file until a run.
TEST_F(MenuTest, ParameterFilesRoundTripThroughTheWindow) {
    Form1 &form = window.Form();
    Controls(form).Text1[14]->setText("ПУСК-1.DAT");
    Controls(form).Text1[15]->setText(" 9,5 кВт «ном.» ");
    Controls(form).Text1[16]->setText("");
    Controls(form).Text1[0]->setText("0,0350");
    Controls(form).Text2->setText("60");
    Controls(form).Option1->click();
    Controls(form).Check1[3]->setChecked(false);
    Inputs().interruption = InterruptionKind::Open;
    Inputs().load = LoadKind::Fan;
    Inputs().M0 = "0,1";
    const std::string saved = InputsText(Inputs());

    // Saved under a name typed without its extension.
    Save(folder.file("Параметры пуска"));
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const std::string file = folder.file("Параметры пуска.toml");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(window.windowTitle(), Caption("Параметры пуска.toml"));
    EXPECT_EQ(dialogs->filters.last(), "Параметры расчета (*.toml)");
    const auto reloaded = LoadParameterFile(file);
    ASSERT_TRUE(std::holds_alternative<ParameterFile>(reloaded));
    EXPECT_EQ(InputsText(std::get<ParameterFile>(reloaded).input), saved);

    // A second window, with the shipped defaults and its bars moved, opens it.
    TempFolder other;
    MainWindow second({other.path()});
    std::vector<RecordedBox> secondBoxes;
    second.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(secondBoxes));
    auto scripted = std::make_unique<ScriptedDialogs>();
    scripted->file = Q(file);
    ScriptedDialogs *secondDialogs = scripted.get();
    second.SetMenuDialogs(std::move(scripted));
    Form1 &opened = second.Form();
    Controls(opened).VScroll5->triggerAction(QAbstractSlider::SliderSingleStepSub);
    const int bar = Controls(opened).VScroll5->Value();
    second.OpenAction()->trigger();
    ASSERT_TRUE(secondBoxes.empty()) << secondBoxes[0].text.toStdString();
    EXPECT_EQ(InputsText(opened.State().input), saved);
    for (const InputField &field : InputFields()) {
        if (field.text1Index >= 0) {
            EXPECT_EQ(Controls(opened).Text1[field.text1Index]->text(),
                      Q(field.Text(opened.State().input)))
                << field.key;
        }
    }
    EXPECT_EQ(Controls(opened).Text1[15]->text(), " 9,5 кВт «ном.» ");
    EXPECT_EQ(Controls(opened).Text1[16]->text(), "");
    EXPECT_EQ(Controls(opened).Text2->text(), "60");
    EXPECT_EQ(Controls(opened).VScroll5->Value(), bar);
    EXPECT_TRUE(Controls(opened).Option1->isChecked());
    EXPECT_EQ(Controls(opened).Check1[2]->text(), Q(captions::Check1SlipCaption));
    EXPECT_EQ(Controls(opened).Label6->text(), Q(captions::Label6Slip));
    EXPECT_FALSE(Controls(opened).Check1[3]->isChecked());
    EXPECT_TRUE(Controls(opened).Check1[4]->isChecked());
    EXPECT_EQ(second.windowTitle(), Caption("Параметры пуска.toml"));

    // Saved again, it is the same file byte for byte; the dialog starts from it.
    secondDialogs->file = Q(other.file("копия.toml"));
    second.SaveAction()->trigger();
    EXPECT_EQ(secondDialogs->suggested, Q(file));
    EXPECT_EQ(ReadBytes(other.file("копия.toml")), ReadBytes(file));

    // A run sets its captions as designed; the caption before it comes back after a failure.
    Controls(opened).Text1[5]->setText("abc");
    opened.Command1_Click();
    ASSERT_EQ(secondBoxes.size(), 1u);
    EXPECT_EQ(second.windowTitle(), Caption("копия.toml"));
    Controls(opened).Text1[5]->setText("157");
    Controls(opened).Text1[16]->setText("380");
    opened.Command1_Click();
    ASSERT_EQ(secondBoxes.size(), 1u);
    EXPECT_EQ(second.windowTitle(), Q(captions::CaptionDone));
}

// Catches a file that cannot be read or written changing anything, or a message that does not
// say which file and why.
TEST_F(MenuTest, AFileThatCannotBeReadOrWrittenChangesNothing) {
    Controls(window.Form()).Text1[0]->setText("0,04");
    WriteBytes(folder.file("не TOML.toml"), "r = \"0,05\"\nXs = [\n");
    WriteBytes(folder.file("число.toml"), "r = \"0,05\"\nXs = 0.071\n");
    WriteBytes(folder.file("ключ.toml"), "r = \"0,05\"\n\"скорость\" = \"1\"\n");
    std::filesystem::create_directory(folder.file("папка.toml"));
    // Hostile files: one that took the program down (a key nested 50 000 deep overflowed the
    // parser's stack), one far larger than any parameter file, one leading the results away.
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "x.";
    WriteBytes(folder.file("глубокий.toml"), "r = \"0,05\"\n" + deep + "x = \"1\"\n");
    WriteBytes(folder.file("огромный.toml"), "r = \"0,05\"\n" + std::string(2 << 20, '#'));
    WriteBytes(folder.file("чужой.toml"), "file = \"../.profile\"\n");
    const std::string before = InputsText(Inputs());
    const QString caption = window.windowTitle();

    struct Case {
        const char *name;
        std::string path;
        const char *reason;
    };
    const Case cases[] = {
        {"missing", folder.file("нет такого.toml"), "Не удается прочитать файл параметров"},
        {"a folder", folder.file("папка.toml"), "Не удается прочитать файл параметров"},
        {"not TOML", folder.file("не TOML.toml"), "строка 2"},
        {"a number, not a text", folder.file("число.toml"), "Xs"},
        {"an unknown key", folder.file("ключ.toml"), "скорость"},
        {"nested 50 000 deep", folder.file("глубокий.toml"), "вложены глубже"},
        {"larger than 1 MiB", folder.file("огромный.toml"), "файл больше 1 МиБ"},
        {"results elsewhere", folder.file("чужой.toml"), "не простое имя файла"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        Open(c.path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, Q(captions::ProgramTitle));
        EXPECT_TRUE(boxes[0].text.contains(Q(std::filesystem::path(c.path).filename().string())))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(c.reason)))
            << boxes[0].text.toStdString();
        EXPECT_EQ(InputsText(Inputs()), before);
        EXPECT_EQ(Controls(window.Form()).Text1[0]->text(), "0,04");
        EXPECT_EQ(window.windowTitle(), caption);
    }

    // A save into a folder that does not exist, and one over a folder.
    for (const std::string &path : {folder.file("нет/параметры.toml"), folder.file("папка.toml")}) {
        SCOPED_TRACE(path);
        boxes.clear();
        Save(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith("Не удается сохранить файл параметров"))
            << boxes[0].text.toStdString();
        EXPECT_EQ(window.windowTitle(), caption);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("нет")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("папка.toml")));
}

class PresetTest : public MenuTest {
protected:
    PresetTest() : MenuTest(Q(MOTORSTART_SOURCE_EXAMPLES)) {}
};

// Catches presets missing from the menu, out of order, or loaded without their coordinates'
// captions, ticks or model options; and a Ctrl+S after a preset that would overwrite it.
TEST_F(PresetTest, APresetFromTheMenuLoadsWhole) {
    QStringList titles;
    QAction *fanLoad = nullptr;
    for (QAction *entry : window.ExamplesMenu()->actions()) {
        titles << entry->text();
        if (entry->data().toString().endsWith("/fan-load.toml"))
            fanLoad = entry;
    }
    EXPECT_EQ(titles, QStringList({
                          "АД 3 л. с. (2,24 кВт, 220 В, 60 Гц): пуск без нагрузки",
                          "АД 50 л. с. (37,3 кВт, 460 В, 60 Гц): пуск без нагрузки",
                          "АД 500 л. с. (373 кВт, 2300 В, 60 Гц): пуск без нагрузки",
                          "АД 2250 л. с. (1679 кВт, 2300 В, 60 Гц): пуск без нагрузки",
                          "АД с вентиляторной нагрузкой (50 Гц, 1500 об/мин): пуск",
                          "АД с двойной клеткой 6 кВ, 800 кВт, 1490 об/мин: пуск насоса",
                          "АД с двойной клеткой 6 кВ, 800 кВт: самозапуск насоса со "
                          "статическим напором после отключения на 0,5 с",
                          "Исходные данные по умолчанию",
                      }));
    ASSERT_NE(fanLoad, nullptr);

    Form1 &form = window.Form();
    Controls(form).Check1[1]->setChecked(false);
    fanLoad->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const auto preset = LoadParameterFile(MOTORSTART_SOURCE_EXAMPLES "/fan-load.toml");
    ASSERT_TRUE(std::holds_alternative<ParameterFile>(preset));
    EXPECT_EQ(InputsText(Inputs()), InputsText(std::get<ParameterFile>(preset).input));
    EXPECT_EQ(Controls(form).Text1[0]->text(), "0,03");
    EXPECT_TRUE(Controls(form).Option1->isChecked());
    EXPECT_EQ(Controls(form).Check1[2]->text(), Q(captions::Check1SlipCaption));
    EXPECT_EQ(Controls(form).Label6->text(), Q(captions::Label6Slip));
    EXPECT_TRUE(Controls(form).Check1[1]->isChecked());
    EXPECT_EQ(Inputs().load, LoadKind::Fan);
    EXPECT_EQ(window.windowTitle(), Caption("fan-load.toml"));

    // The defaults preset brings А, В and their captions back.
    window.ExamplesMenu()->actions().back()->trigger();
    EXPECT_TRUE(Controls(form).Option2->isChecked());
    EXPECT_EQ(Controls(form).Check1[2]->text(), Q(captions::Check1[2]));
    EXPECT_EQ(Controls(form).Label6->text(), Q(captions::Label6Speed));
    EXPECT_EQ(InputsText(Inputs()), InputsText(InputState{}));

    // Saving suggests a copy outside the examples folder.
    dialogs->file.clear();
    window.SaveAction()->trigger();
    EXPECT_TRUE(dialogs->suggested.endsWith("/defaults.toml"));
    EXPECT_FALSE(dialogs->suggested.startsWith(Q(MOTORSTART_SOURCE_EXAMPLES)));
}

// Catches a preset's name written over inputs that are no longer the preset's, and a name
// dropped from a copy saved unchanged.
TEST_F(PresetTest, APresetsNameStaysOnlyWithItsInputs) {
    QAction *fanLoad = nullptr;
    for (QAction *entry : window.ExamplesMenu()->actions())
        if (entry->data().toString().endsWith("/fan-load.toml"))
            fanLoad = entry;
    ASSERT_NE(fanLoad, nullptr);
    fanLoad->trigger();
    const auto nameIn = [](const std::string &path) {
        const auto file = LoadParameterFile(path);
        return std::holds_alternative<ParameterFile>(file) ? std::get<ParameterFile>(file).name
                                                           : "unreadable";
    };
    const std::string title = fanLoad->text().toStdString();

    Save(folder.file("copy.toml"));
    EXPECT_EQ(nameIn(folder.file("copy.toml")), title);

    window.Form().TypeField("Mc", "0,5");
    Save(folder.file("edited.toml"));
    EXPECT_EQ(nameIn(folder.file("edited.toml")), "");
}

// Catches a parameter file saved under another kind's name: after an analysis window's save
// dialog chose "char-zoom.png", the main window's Ctrl+S must offer a parameter file, never the
// picture's name; inputs opened from "мотор.txt" are offered as "мотор.toml". A name typed
// without an extension gets ".toml". The real dialogs answer here, as the user does.
TEST_F(MenuTest, EachSaveDialogSuggestsItsOwnKindOfFile) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer Qt's own file dialog, slowed down, waits inside its accepting in a
    // question of its own that this polling never reaches; the release suite drives it.
    GTEST_SKIP() << "Qt's file dialog is driven in the release suite";
#endif
    window.SetMenuDialogs(std::make_unique<ModalMenuDialogs>());
    window.Analyses().Characteristic();
    window.Analyses().Foreground().Wait();
    ChartWindow *chart = window.Analyses().CharacteristicShown();
    ASSERT_NE(chart, nullptr);
    QString offered;
    // The dialog comes up inside the save's own loop: looked for until it is there, and answered
    // again while it stays (on a loaded machine its model may still be reading the folder when
    // the first answer comes); a question it asks of its own is answered yes. The poll lives
    // until the save returns.
    std::unique_ptr<QTimer> poll;
    const auto answer = [&](const QString &typed) {
        poll = std::make_unique<QTimer>();
        int ticks = 0;
        bool read = false;
        QObject::connect(poll.get(), &QTimer::timeout, poll.get(),
                         [&offered, typed, ticks, read]() mutable {
            ++ticks;
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                if (auto *question = qobject_cast<QMessageBox *>(shown);
                    question && question->isVisible()) {
                    QAbstractButton *yes = question->button(QMessageBox::Yes);
                    (yes ? yes : question->defaultButton())->click();
                    return;
                }
            }
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(shown);
                auto *name = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
                if (!name || !dialog->isVisible() || (read && ticks % 25 != 0))
                    continue;
                if (!read)
                    offered = name->text();
                read = true;
                name->setText(typed);
                static_cast<QDialog *>(dialog)->accept();
                return;
            }
        });
        poll->start(20);
    };
    answer(Q(folder.file("char-zoom.png")));
    chart->SaveAsAction()->trigger();
    ASSERT_TRUE(std::filesystem::exists(folder.file("char-zoom.png")));
    const std::string picture = ReadBytes(folder.file("char-zoom.png"));

    answer(Q(folder.file("char-zoom")));
    window.SaveAction()->trigger();
    EXPECT_TRUE(offered.endsWith(".toml")) << offered.toStdString();
    EXPECT_FALSE(offered.contains("char-zoom")) << offered.toStdString();
    EXPECT_EQ(ReadBytes(folder.file("char-zoom.png")), picture);
    ASSERT_TRUE(std::filesystem::exists(folder.file("char-zoom.toml")));

    // The next save offers the parameter file just saved; inputs opened from a file of another
    // extension are offered as a parameter file of the same name.
    answer(Q(folder.file("other.toml")));
    window.SaveAction()->trigger();
    EXPECT_EQ(offered, "char-zoom.toml");
    std::filesystem::copy_file(folder.file("other.toml"), folder.file("мотор.txt"));
    ASSERT_TRUE(window.OpenParameters(Q(folder.file("мотор.txt"))));
    answer(Q(folder.file("мотор")));
    window.SaveAction()->trigger();
    EXPECT_EQ(offered, "мотор.toml");
    EXPECT_TRUE(std::filesystem::exists(folder.file("мотор.toml")));
}

// Catches a lookup that misses the installed presets (a wrong path from the program's folder
// to its share folder), prefers the source tree to them, or invents a folder.
TEST(ExamplesFolder, InstalledBesideTheProgramFirstThenTheSourceTree) {
    TempFolder root;
    const std::string prefix = root.file("prefix");
    const std::string bin = prefix + "/" MOTORSTART_INSTALL_BINDIR;
    const std::string installed = prefix + "/" MOTORSTART_INSTALL_EXAMPLESDIR;
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(installed);
    EXPECT_EQ(FindExamplesFolder(Q(bin)), Q(installed));
    std::filesystem::create_directories(root.file("build/src/ui"));
    EXPECT_EQ(FindExamplesFolder(Q(root.file("build/src/ui"))), Q(MOTORSTART_SOURCE_EXAMPLES));
    EXPECT_EQ(FindExamplesFolder(Q(root.file("build")), "../share", Q(root.file("нет"))),
              QString());

    // Files without a name are titled by their file name; anything but *.toml is no preset.
    WriteBytes(installed + "/без имени.toml", "r = \"1\"\n");
    WriteBytes(installed + "/битый.toml", "r = [\n");
    WriteBytes(installed + "/заметки.txt", "name = \"нет\"\n");
    std::vector<QString> titles;
    for (const Preset &preset : FindPresets(Q(installed)))
        titles.push_back(preset.title);
    EXPECT_EQ(titles, (std::vector<QString>{"без имени", "битый"}));
}

// A click on an option's circle, where a user clicks (the button's middle may lie beyond its
// caption, where a click does nothing).
void Choose(QRadioButton *option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Catches a dialog that loses a typed text, leaves the dip level open to an open circuit or M0
// to a constant load, writes on Отмена, or restores other than the designed model.
TEST_F(MenuTest, TheModelDialogWritesTheOptionsAndRestoresTheDefaults) {
    Inputs().Ud = "0,5";
    ModelOptionsDialog dialog(Inputs());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Параметры модели");
    EXPECT_TRUE(dialog.ShortButton()->isChecked());
    EXPECT_EQ(dialog.UdField()->text(), "0,5");
    EXPECT_TRUE(dialog.ConstantButton()->isChecked());
    EXPECT_FALSE(dialog.M0Field()->isEnabled());

    Choose(dialog.OpenButton());
    EXPECT_FALSE(dialog.UdField()->isEnabled());
    EXPECT_EQ(dialog.UdField()->text(), "0");
    Choose(dialog.ShortButton());
    EXPECT_EQ(dialog.UdField()->text(), "0,5");
    dialog.UdField()->setText("0,7 ");
    Choose(dialog.FanButton());
    EXPECT_TRUE(dialog.M0Field()->isEnabled());
    dialog.M0Field()->setText("0,2");
    InputState written;
    dialog.WriteInto(written);
    EXPECT_EQ(written.interruption, InterruptionKind::Short);
    EXPECT_EQ(written.Ud, "0,7 ");
    EXPECT_EQ(written.load, LoadKind::Fan);
    EXPECT_EQ(written.M0, "0,2");

    QTest::mouseClick(dialog.DefaultsButton(), Qt::LeftButton);
    dialog.WriteInto(written);
    EXPECT_EQ(InputsText(written), InputsText(InputState{}));
    EXPECT_TRUE(dialog.UdField()->isEnabled());
    EXPECT_FALSE(dialog.M0Field()->isEnabled());

    // Through the menu: Отмена changes nothing, OK writes what the dialog shows.
    const std::string before = InputsText(Inputs());
    dialogs->onExec = [](QDialog &shown) {
        auto &d = dynamic_cast<ModelOptionsDialog &>(shown);
        d.show(); // as exec() would
        Choose(d.OpenButton());
        Choose(d.FanButton());
        d.M0Field()->setText("0,05");
        return false;
    };
    window.ModelOptionsAction()->trigger();
    EXPECT_EQ(InputsText(Inputs()), before);
    const auto edit = dialogs->onExec;
    dialogs->onExec = [edit](QDialog &shown) {
        edit(shown);
        return true;
    };
    window.ModelOptionsAction()->trigger();
    EXPECT_EQ(Inputs().interruption, InterruptionKind::Open);
    EXPECT_EQ(Inputs().Ud, "0");
    EXPECT_EQ(Inputs().load, LoadKind::Fan);
    EXPECT_EQ(Inputs().M0, "0,05");
    EXPECT_EQ(dialogs->titles.last(), "Параметры модели");
}

// Catches a load table lost or half-read through the dialog: a table load can be chosen only
// once a table is read; a file that is no load curve shows its reason where the user looks and
// leaves the table before it; OK writes the table and the choice; another load keeps the table
// for later; a run from the window takes the table; parameter files carry it in and out.
TEST_F(MenuTest, TheModelDialogReadsALoadTable) {
    WriteBytes(folder.file("плохая.csv"), "0;0,3\n0,5;0,2\n0,5;0,4\n1;0,8\n");
    WriteBytes(folder.file("насос.csv"), "скорость;момент\n0;0,3\n0,5;0,2\n1,1;0,9\n");
    int step = 0;
    dialogs->onExec = [&](QDialog &shown) {
        auto &d = dynamic_cast<ModelOptionsDialog &>(shown);
        d.show();
        if (step++ == 0) {
            EXPECT_FALSE(d.TableButton()->isEnabled());
            EXPECT_EQ(d.TableNote()->text(), "Таблица не задана.");
            dialogs->file = Q(folder.file("плохая.csv"));
            QTest::mouseClick(d.OpenTableButton(), Qt::LeftButton);
            EXPECT_TRUE(d.TableNote()->text().contains("плохая.csv», строка 3: скорость 0.5"))
                << d.TableNote()->text().toStdString();
            EXPECT_FALSE(d.TableButton()->isEnabled());
            dialogs->file = Q(folder.file("насос.csv"));
            QTest::mouseClick(d.OpenTableButton(), Qt::LeftButton);
            EXPECT_TRUE(d.TableButton()->isChecked());
            EXPECT_TRUE(d.TableNote()->text().startsWith("Точек в таблице: 3, скорость от 0 до 1"))
                << d.TableNote()->text().toStdString();
            EXPECT_FALSE(d.M0Field()->isEnabled());
        } else {
            EXPECT_TRUE(d.TableButton()->isChecked());
            Choose(d.ConstantButton());
        }
        return true;
    };
    window.ModelOptionsAction()->trigger();
    EXPECT_EQ(dialogs->titles.last(), "Таблица нагрузки");
    EXPECT_EQ(Inputs().load, LoadKind::Table);
    const LoadTable pump = {{0, 0.3}, {0.5, 0.2}, {1.1, 0.9}};
    EXPECT_EQ(Inputs().loadTable, pump);
    window.Form().Command1_Click();
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();

    window.ModelOptionsAction()->trigger();
    EXPECT_EQ(Inputs().load, LoadKind::Constant);
    EXPECT_EQ(Inputs().loadTable, pump);

    // A parameter file carries the curve into the window, and one without a curve clears it.
    Save(folder.file("насос.toml"));
    Open(MOTORSTART_SOURCE_EXAMPLES "/defaults.toml");
    EXPECT_TRUE(Inputs().loadTable.empty());
    Open(folder.file("насос.toml"));
    EXPECT_EQ(Inputs().loadTable, pump);
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
}

std::string Quoted(const std::string &s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Catches an exported CSV that differs from the command line's for the same inputs (another
// formatter, a row too many or too few beyond the stored samples, the other coordinates'
// column), one offered before any run, or one that a failed run replaced.
TEST_F(MenuTest, ExportCsvWritesTheCommandLinesBytes) {
    struct Case {
        const char *name;
        std::function<void(Form1 &)> set;
    };
    const Case cases[] = {
        {"the shipped defaults", [](Form1 &) {}},
        {"U,V axes, an open interruption and a fan load beyond the stored samples",
         [this](Form1 &form) {
             Controls(form).Option1->click();
             Controls(form).Text2->setText("600");
             Inputs().interruption = InterruptionKind::Open;
             Inputs().load = LoadKind::Fan;
             Inputs().M0 = "0,05";
         }},
    };
    EXPECT_FALSE(window.ExportCsvAction()->isEnabled());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set(window.Form());
        window.Form().Command1_Click();
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        ASSERT_TRUE(window.ExportCsvAction()->isEnabled());
        dialogs->file = Q(folder.file("расчет"));
        window.ExportCsvAction()->trigger();
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        if (&c == &cases[0]) { // later, the file last exported
            EXPECT_EQ(dialogs->suggested, Q(folder.file("AD-REZ1.csv")));
        }
        EXPECT_EQ(window.StatusText(), Q(window_texts::CsvWritten) + Q(folder.file("расчет.csv")));
        Save(folder.file("параметры.toml"));

        TempFolder cli;
        const std::string command = "cd " + Quoted(cli.path()) +
                                    " && env QT_QPA_PLATFORM=offscreen " + Quoted(MOTORSTART_CLI) +
                                    " --quiet --params=" + Quoted(folder.file("параметры.toml")) +
                                    " --csv=командная.csv 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string exported = ReadBytes(folder.file("расчет.csv"));
        EXPECT_EQ(exported, ReadBytes(cli.file("командная.csv")));
        EXPECT_GT(std::count(exported.begin(), exported.end(), '\n'), 300);
    }
    // The last rows are those of the stored samples: 30000 and the header.
    const std::string last = ReadBytes(folder.file("расчет.csv"));
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), SeriesCapacity + 1);
    EXPECT_EQ(last.substr(0, last.find('\n')), "t,Uc,slip,Me,I,Us,Is,E_r,E_s");

    // A failed run leaves the last completed one to export; a file that cannot be written is
    // told and leaves the status line as it was.
    Controls(window.Form()).Text1[0]->setText("abc");
    window.Form().Command1_Click();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(window.ExportCsvAction()->isEnabled());
    dialogs->file = Q(folder.file("снова.csv"));
    window.ExportCsvAction()->trigger();
    EXPECT_EQ(ReadBytes(folder.file("снова.csv")), last);
    const QString status = window.StatusText();
    boxes.clear();
    dialogs->file = Q(folder.file("нет/расчет.csv"));
    window.ExportCsvAction()->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Не удается записать файл CSV «"))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("расчет.csv"));
    EXPECT_EQ(window.StatusText(), status);
}

// Catches an exit entry that does not end the program as ВЫХОД does.
TEST_F(MenuTest, ExitEndsTheProgramAsTheExitButtonDoes) {
    window.ExitAction()->trigger();
    EXPECT_EQ(endRequests, 1);
}

// Catches an about box without the program's name, version or the model's assumptions.
TEST_F(MenuTest, AboutNamesTheProgramItsVersionAndTheModel) {
    QString text;
    dialogs->onExec = [&text](QDialog &shown) {
        text = dynamic_cast<QMessageBox &>(shown).text();
        return true;
    };
    window.AboutAction()->trigger();
    EXPECT_EQ(dialogs->titles.last(), "О программе");
    for (const char *part :
         {"Расчет пуска АД", "Версия " MOTORSTART_VERSION, "Рунге", "о.е.", "радианах",
          "Координаты А, В", "U,V", "напряжение снято", "отключение от сети", "вентиляторный"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

} // namespace
