// The catalogue dialog through the main window's menu, typed into and clicked as a user does:
// a fit applied equals the command line's, a catalogue no circuit holds is refused plainly, bad
// inputs are named, and every edit lands in the main window's inputs. Then the field help of
// every input field.
#include "../support/cli_runner.h"
#include "form1_fixture.h"
#include "scripted_dialogs.h"

#include "analyses/result_table.h"
#include "catalogue/catalogue_dialog.h"
#include "main_window/main_window.h"
#include "main_window/model_options_dialog.h"
#include "parameter_file.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Line = std::vector<std::pair<std::string, std::string>>;

// A 150 kW, 380 V, 1485 rpm motor whose starting torque needs a second cage.
const Line Catalogue150kW = {{"Pn", "150"},    {"Un", "380"},      {"n", "1485"},  {"f", "50"},
                             {"eta", "0,95"},  {"cosphi", "0,89"}, {"ki", "6,29"}, {"kp", "1,56"},
                             {"kmax", "2,75"}, {"J", "2,6"}};

Line With(Line line, const Line &changes) {
    for (const auto &[key, text] : changes)
        for (auto &field : line)
            if (field.first == key)
                field.second = text;
    return line;
}

std::string InputsText(const InputState &input) {
    return ParameterFileText({input, ""});
}

// Replaces the box's text by typing, as a user who selects it all and types over it.
void Type(QLineEdit *box, const std::string &text) {
    box->selectAll();
    if (text.empty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, Q(text));
}

void Choose(QRadioButton *option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

class CatalogueDialogTest : public ::testing::Test {
protected:
    CatalogueDialogTest() : window({folder.path()}) {
        window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        // The command line writes the fields with decimal commas; so does this user.
        window.Form().State().decimalSeparator = ',';
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window.SetMenuDialogs(std::move(scripted));
    }

    InputState &Inputs() { return window.Form().State().input; }

    // Opens the dialog from the menu, does what the user does in it, and closes it.
    void InDialog(const std::function<void(CatalogueDialog &)> &script) {
        dialogs->onExec = [&script](QDialog &shown) {
            auto &dialog = dynamic_cast<CatalogueDialog &>(shown);
            dialog.show(); // as exec() would
            script(dialog);
            return false;
        };
        window.CatalogueAction()->trigger();
    }

    static void TypeLine(CatalogueDialog &dialog, const Line &line) {
        for (const auto &[key, text] : line) {
            SCOPED_TRACE(key);
            ASSERT_NE(dialog.Field(key), nullptr);
            Type(dialog.Field(key), text);
        }
    }

    TempFolder folder;
    MainWindow window;
    std::vector<RecordedBox> boxes;
    ScriptedDialogs *dialogs = nullptr;
};

// Catches a window fit that differs from the command line's (another rounding of a field's
// text, a field or the second cage not written, Hj left out), one written past the fields' own
// edit path (the boxes not showing it), or a rotor kind the model options do not show.
TEST_F(CatalogueDialogTest, AnAppliedFitIsTheCommandLinesParameterFile) {
    InDialog([&](CatalogueDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Паспортные данные двигателя");
        EXPECT_FALSE(d.ApplyButton()->isEnabled());
        TypeLine(d, Catalogue150kW);
        QTest::mouseClick(d.FitButton(), Qt::LeftButton);
        ASSERT_EQ(d.Report().tables.size(), 3u) << d.Message()->text().toStdString();
        EXPECT_EQ(d.Report().lines.front()->text(),
                  "Подбор схемы замещения по паспортным данным: ротор с двумя клетками.");
        EXPECT_TRUE(d.Report().lines.back()->text().startsWith("Схема замещения воспроизводит"));
        ASSERT_TRUE(d.ApplyButton()->isEnabled());
        QTest::mouseClick(d.ApplyButton(), Qt::LeftButton);
    });

    TempFolder cli;
    std::vector<std::string> args = {"fit", "--save-params=m.toml"};
    for (const auto &[key, text] : Catalogue150kW)
        args.push_back("--" + key + "=" + text);
    const Result r = RunCli(cli, args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto loaded = LoadParameterFile(cli.file("m.toml"));
    ASSERT_TRUE(std::holds_alternative<ParameterFile>(loaded));
    const InputState &fitted = std::get<ParameterFile>(loaded).input;
    EXPECT_EQ(InputsText(Inputs()), InputsText(fitted));
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(Controls(window.Form()).Text1[i]->text(), Q(fitted.Text1[i])) << i;

    dialogs->onExec = [&](QDialog &shown) {
        auto &d = dynamic_cast<ModelOptionsDialog &>(shown);
        EXPECT_TRUE(d.DoubleCageButton()->isChecked());
        EXPECT_TRUE(d.Rf2Field()->isEnabled());
        EXPECT_EQ(d.Rf2Field()->text(), Q(fitted.Rf2));
        EXPECT_EQ(d.Xsf2Field()->text(), Q(fitted.Xsf2));
        d.show();
        Choose(d.SingleCageButton());
        EXPECT_FALSE(d.Xsf2Field()->isEnabled());
        return true;
    };
    window.ModelOptionsAction()->trigger();
    EXPECT_EQ(Inputs().rotor, RotorKind::Single);
    EXPECT_EQ(Inputs().Rf2, fitted.Rf2) << "the second cage is kept for later";
}

// Catches a parameter file whose numbers depend on the front end that wrote it: with the user's
// separator a point, the fit applied in the window and saved is `fit --save-params`'s file.
TEST_F(CatalogueDialogTest, AFitSavedFromTheWindowIsTheCommandLinesFileWhateverTheSeparator) {
    window.Form().State().decimalSeparator = '.';
    InDialog([&](CatalogueDialog &d) {
        TypeLine(d, Catalogue150kW);
        QTest::mouseClick(d.FitButton(), Qt::LeftButton);
        ASSERT_TRUE(d.ApplyButton()->isEnabled()) << d.Message()->text().toStdString();
        QTest::mouseClick(d.ApplyButton(), Qt::LeftButton);
    });
    TempFolder cli;
    std::vector<std::string> args = {"fit", "--save-params=m.toml"};
    for (const auto &[key, text] : Catalogue150kW)
        args.push_back("--" + key + "=" + text);
    const Result r = RunCli(cli, args);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(window.SaveParameters(Q(folder.file("w.toml"))));
    EXPECT_EQ(ReadBytes(folder.file("w.toml")), ReadBytes(cli.file("m.toml")));
}

// Catches a catalogue no circuit of the kind holds shown as a success or in the command line's
// words, its best circuit applicable, or a quantity outside its tolerance left unmarked.
TEST_F(CatalogueDialogTest, ACatalogueNoCircuitHoldsIsRefusedPlainly) {
    const InputState before = Inputs();
    struct Case {
        FitRotor rotor;
        const char *says;
    };
    for (const Case &c : {Case{FitRotor::Auto, "проверьте паспортные данные или задайте другое "
                                               "kx в разделе «Дополнительно»."},
                          Case{FitRotor::Single, "выберите ротор «двойная клетка»."}}) {
        InDialog([&](CatalogueDialog &d) {
            TypeLine(d, With(Catalogue150kW, {{"ki", "3"}, {"kp", "3"}, {"kmax", "1,2"}}));
            Choose(d.RotorButton(c.rotor));
            QTest::mouseClick(d.FitButton(), Qt::LeftButton);
            ASSERT_FALSE(d.Report().lines.empty());
            const QString verdict = d.Report().lines.back()->text();
            EXPECT_TRUE(verdict.contains("не может воспроизвести этот паспорт: не выполнены цели"))
                << verdict.toStdString();
            EXPECT_TRUE(verdict.contains("применить их нельзя")) << verdict.toStdString();
            EXPECT_TRUE(verdict.endsWith(c.says)) << verdict.toStdString();
            EXPECT_FALSE(verdict.contains("--")) << verdict.toStdString();
            EXPECT_FALSE(d.ApplyButton()->isEnabled());

            const ResultTable *checks = d.Report().tables.back();
            int outside = 0;
            for (int row = 0; row < checks->rowCount(); ++row) {
                const bool marked = checks->item(row, 0)->font().bold();
                const bool within = checks->item(row, checks->columnCount() - 1)->text() == "да";
                EXPECT_EQ(marked, !within) << row;
                outside += !within;
            }
            EXPECT_GT(outside, 0);
            QTest::mouseClick(d.ApplyButton(), Qt::LeftButton);
        });
    }
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(Inputs().Text1[i], before.Text1[i]) << i;
    EXPECT_EQ(Inputs().rotor, RotorKind::Single);
}

// Catches a circuit inside the tolerances refused though the report shows every value inside
// them, or applied without the user told which catalogue values it relaxes: a 0,4 kW motor no
// exact circuit holds.
TEST_F(CatalogueDialogTest, ACircuitWithinToleranceIsAppliedWithTheRelaxedTargetsNamed) {
    InDialog([&](CatalogueDialog &d) {
        TypeLine(d, {{"Pn", "0,4"},
                     {"Un", "400"},
                     {"n", "1350"},
                     {"f", "50"},
                     {"eta", "0,505"},
                     {"cosphi", "0,48"},
                     {"ki", "2,0909"},
                     {"kp", "1,4937"},
                     {"kmax", "1,6835"},
                     {"J", ""}});
        QTest::mouseClick(d.FitButton(), Qt::LeftButton);
        ASSERT_FALSE(d.Report().lines.empty()) << d.Message()->text().toStdString();
        const QString verdict = d.Report().lines.back()->text();
        EXPECT_TRUE(verdict.startsWith("Точной схемы замещения нет; схема замещения держит паспорт "
                                       "в допусках МЭК 60034-1: ослаблены цели "))
            << verdict.toStdString();
        const ResultTable *checks = d.Report().tables.back();
        for (int row = 0; row < checks->rowCount(); ++row)
            EXPECT_EQ(checks->item(row, checks->columnCount() - 1)->text(), "да") << row;
        ASSERT_TRUE(d.ApplyButton()->isEnabled());
        QTest::mouseClick(d.ApplyButton(), Qt::LeftButton);
        const QString said = d.Message()->text();
        EXPECT_TRUE(said.startsWith("Параметры схемы замещения записаны в поля главного окна."))
            << said.toStdString();
        EXPECT_TRUE(said.contains("в допусках МЭК 60034-1; ослаблены цели ")) << said.toStdString();
        EXPECT_TRUE(said.contains("Mп/Mн")) << said.toStdString();
    });
    EXPECT_EQ(Inputs().rotor, RotorKind::Single);
    EXPECT_NE(Inputs().Text1[0], InputState{}.Text1[0]) << "the circuit was applied";
}

// Catches an input the fit cannot take that is not named, or named without its text, or left
// where the user cannot see it (the folded settings stay folded).
TEST_F(CatalogueDialogTest, BadInputsAreNamedAtTheirField) {
    struct Case {
        const char *what;
        std::function<QLineEdit *(CatalogueDialog &)> box;
        std::string text;
        const char *says;
    };
    const auto field = [](const char *key) {
        return [key](CatalogueDialog &d) { return d.Field(key); };
    };
    const std::vector<Case> cases = {
        {"eta empty", field("eta"), "", "«КПД (η)» не заполнено"},
        {"n synchronous", field("n"), "1500", "не равная синхронной"},
        {"kmax not above 1", field("kmax"), "1", "(Mmax/Mн)»: «1»"},
        {"J negative", field("J"), "-1", "ожидается число не меньше 0"},
        {"J zero", field("J"), "0", "«0» — постоянная инерции H"},
        {"kx zero", [](CatalogueDialog &d) { return d.KxField(); }, "0",
         "«рассеяние наружной клетки Xsf2 = kx·Xs (kx)» — «0»: ожидается число больше 0."},
        {"a share no number", [](CatalogueDialog &d) { return d.LossField(1); }, "0,1x",
         "«механические потери (kMech)» — «0,1x» не является числом."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        InDialog([&](CatalogueDialog &d) {
            TypeLine(d, Catalogue150kW);
            Type(d.KxField(), "1"); // the dialog keeps the settings of the case before
            Type(d.LossField(1), "0,14");
            Type(c.box(d), c.text);
            QTest::mouseClick(d.FitButton(), Qt::LeftButton);
            EXPECT_TRUE(d.Message()->text().contains(Q(c.says)))
                << d.Message()->text().toStdString();
            EXPECT_TRUE(d.Report().tables.empty());
            EXPECT_FALSE(d.ApplyButton()->isEnabled());
            EXPECT_EQ(d.focusWidget(), c.box(d));
            EXPECT_TRUE(c.box(d)->isVisibleTo(&d));
        });
    }
}

// Catches a typed catalogue lost with the dialog (not in the inputs, not in a parameter file),
// the nameplate typed past the main window's boxes, the fit's settings forgotten, or a fit
// applied after its inputs changed.
TEST_F(CatalogueDialogTest, EditsLandInTheInputsAndAStaleFitCannotBeApplied) {
    InDialog([&](CatalogueDialog &d) {
        TypeLine(d, Catalogue150kW);
        d.AdvancedButton()->click();
        Type(d.KxField(), "1,2");
        QTest::mouseClick(d.FitButton(), Qt::LeftButton);
        ASSERT_TRUE(d.ApplyButton()->isEnabled());
        Type(d.Field("kp"), "1,6");
        EXPECT_FALSE(d.ApplyButton()->isEnabled());
        EXPECT_TRUE(d.Report().tables.empty());
    });
    EXPECT_EQ(Controls(window.Form()).Text1[Text1RatedPower]->text(), "150");
    EXPECT_EQ(Controls(window.Form()).Text1[Text1RatedSpeed]->text(), "1485");
    EXPECT_EQ(Inputs().kp, "1,6");
    EXPECT_EQ(Inputs().Text1[0], InputState{}.Text1[0]) << "nothing was applied";

    InDialog([&](CatalogueDialog &d) {
        EXPECT_EQ(d.Field("eta")->text(), "0,95");
        EXPECT_EQ(d.Field("Pn")->text(), "150");
        EXPECT_EQ(d.KxField()->text(), "1,2");
    });
    dialogs->file = Q(folder.file("паспорт.toml"));
    window.SaveAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const std::string saved = ReadBytes(folder.file("паспорт.toml"));
    for (const char *line :
         {"\neta = \"0,95\"\n", "\nkp = \"1,6\"\n", "\nPn = \"150\"\n", "\nkx = \"1,2\"\n"})
        EXPECT_TRUE(Contains(saved, line)) << line << saved;
}

// Catches the window keeping the fit's settings to itself: a fit whose split is rebalanced, with
// a kx typed, applied, shows the split it used in its boxes, and the window's saved file is
// `fit --kx --save-params`'s for the same line.
TEST_F(CatalogueDialogTest, TheSettingsAFitUsedAreAppliedAndSavedAsTheCommandLines) {
    const Line rebalanced = {{"Pn", "45,1237"}, {"Un", "460"},     {"n", "1770"},
                             {"f", "60"},       {"eta", "0,95"},   {"cosphi", "0,92"},
                             {"ki", "7,60802"}, {"kp", "1,63105"}, {"kmax", "3,6333"}};
    InDialog([&](CatalogueDialog &d) {
        TypeLine(d, rebalanced);
        d.AdvancedButton()->click();
        Type(d.KxField(), "0,8");
        QTest::mouseClick(d.FitButton(), Qt::LeftButton);
        ASSERT_TRUE(d.ApplyButton()->isEnabled()) << d.Message()->text().toStdString();
        QTest::mouseClick(d.ApplyButton(), Qt::LeftButton);
        EXPECT_NE(Inputs().kFe, "0,12") << "the share the rebalancing left";
        EXPECT_FALSE(Inputs().kAdd.empty()) << "the allowance by rating, as used";
        const std::array<std::pair<QLineEdit *, const std::string *>, 4> shown = {
            {{d.KxField(), &Inputs().kx},
             {d.LossField(0), &Inputs().kFe},
             {d.LossField(1), &Inputs().kMech},
             {d.LossField(2), &Inputs().kAdd}}};
        for (const auto &[box, text] : shown)
            EXPECT_EQ(box->text(), Q(*text));
        EXPECT_TRUE(d.ApplyButton()->isEnabled()) << "showing what it used forgets no fit";
    });
    TempFolder cli;
    std::vector<std::string> args = {"fit", "--save-params=m.toml", "--kx=0,8"};
    for (const auto &[key, text] : rebalanced)
        args.push_back("--" + key + "=" + text);
    const Result r = RunCli(cli, args);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(window.SaveParameters(Q(folder.file("w.toml"))));
    EXPECT_EQ(ReadBytes(folder.file("w.toml")), ReadBytes(cli.file("m.toml")));
}

// Catches an input field without its help, or help that leaves out what the engineer must
// know: how Hj is defined, that the initial speed is typed in rpm whatever its caption, what Pi
// and N are.
TEST_F(CatalogueDialogTest, EveryInputFieldSaysWhatItIs) {
    Form1Controls &main = Controls(window.Form());
    ModelOptionsDialog options(Inputs());
    FitChoices choices;
    CatalogueDialog catalogue(window.Form(), choices);
    catalogue.AdvancedButton()->click();

    std::vector<QLineEdit *> fields;
    for (QLineEdit *box : window.Form().findChildren<QLineEdit *>())
        if (box->isVisibleTo(&window.Form()))
            fields.push_back(box);
    for (QWidget *dialog : std::initializer_list<QWidget *>{&options, &catalogue})
        for (QLineEdit *box : dialog->findChildren<QLineEdit *>())
            fields.push_back(box);
    EXPECT_GE(fields.size(), 20u + 4 + 16); // the main window's, the options', the catalogue's
    for (const QLineEdit *box : fields)
        EXPECT_FALSE(box->toolTip().isEmpty()) << box->text().toStdString();

    struct Help {
        const char *field;
        QLineEdit *box;
        std::vector<const char *> says;
    };
    const std::vector<Help> helps = {
        {"Hj", main.Text1[5], {"рад", "Hj = 2H·ω_c", "H = J·ω_m²/(2·S_б)"}},
        {"initial speed", main.Text5, {"об/мин", "делится на n", "«Начальное скольжение»"}},
        {"Pi", main.Text1[11], {"Постоянная шага", "h = 2·Pi/N"}},
        {"N", main.Text2, {"шагов расчета за период сети", "Целое от 1"}},
        {"Tmax keeps its designed tooltip first", main.Text1[13], {"промежуток времени в рад.\n"}},
        {"Ud", options.UdField(), {"доля номинального", "Не меньше 0"}},
        {"Xsf2", options.Xsf2Field(), {"о.е."}},
        {"eta", catalogue.Field("eta"), {"в процентах"}},
        {"J", catalogue.Field("J"), {"кг·м²"}},
        {"kx", catalogue.KxField(), {"Xsf2 = kx·Xs", "Больше 0"}},
    };
    for (const Help &help : helps)
        for (const char *piece : help.says)
            EXPECT_TRUE(help.box->toolTip().contains(QString::fromUtf8(piece)))
                << help.field << ": " << piece << "\n"
                << help.box->toolTip().toStdString();
    EXPECT_TRUE(main.Text1[13]->toolTip().startsWith("промежуток времени в рад."));
}

} // namespace
