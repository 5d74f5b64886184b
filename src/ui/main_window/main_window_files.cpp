// The main window's menu entries that read and write files or ask the user: parameter files and
// presets, the last run's CSV, the model options, the catalogue and the about box.
#include "main_window/main_window.h"

#include "analyses/analysis_windows.h"
#include "atomic_file.h"
#include "files/file_dialog_texts.h"
#include "help/about_texts.h"
#include "inputs/captions.h"
#include "inputs/menu_texts.h"
#include "main_window/form1.h"
#include "main_window/model_options_dialog.h"
#include "parameter_file.h"
#include "run/messages.h"
#include "shared/qt_text.h"
#include "step_csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <variant>

#ifndef MOTORSTART_VERSION
#define MOTORSTART_VERSION "unknown"
#endif

namespace {

// A name typed without an extension gets the one of its kind, as the filter promises.
QString WithSuffix(const QString &path, std::string_view suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + "." + Q(suffix) : path;
}

// The name a save dialog suggests is of the dialog's own kind: a name of another kind (a file
// opened under another extension) keeps its folder and base name with this kind's extension.
QString OfKind(const QString &path, std::string_view suffix) {
    const QFileInfo file(path);
    if (file.suffix().compare(Q(suffix), Qt::CaseInsensitive) == 0)
        return path;
    if (file.suffix().isEmpty())
        return path + "." + Q(suffix);
    return QDir(file.path()).filePath(file.completeBaseName() + "." + Q(suffix));
}

// The inputs as a parameter file holds them, to tell whether they are still the same.
std::string InputsText(const InputState &input) {
    return ParameterFileText({input, {}});
}

QString AboutText() {
    using namespace window_texts;
    QString text = "<p><b>" + Q(captions::ProgramTitle).toHtmlEscaped() + "</b> (motorstart)<br>" +
                   Q(VersionPrefix) + MOTORSTART_VERSION + "</p><p>" +
                   Q(AboutSubject).toHtmlEscaped() + "</p><p><b>" +
                   Q(AboutAssumptionsTitle).toHtmlEscaped() + "</b></p><ul>";
    for (std::string_view line : AboutAssumptions)
        text += "<li>" + Q(line).toHtmlEscaped() + "</li>";
    return text + "</ul>";
}

} // namespace

void MainWindow::ChooseAndOpen() {
    if (form1_->Busy())
        return;
    const QString folder =
        parametersPath_.isEmpty() ? DocumentsFolder() : QFileInfo(parametersPath_).absolutePath();
    const QString path = dialogs_->FileToOpen(this, Q(window_texts::OpenParametersTitle), folder,
                                              Q(window_texts::ParametersFilter));
    if (!path.isEmpty())
        OpenParameters(path);
}

// The save starts from the file the inputs came from, except a preset: its copy goes into the
// documents folder, so the shipped file is never overwritten by a quick Ctrl+S.
void MainWindow::ChooseAndSave() {
    if (form1_->Busy())
        return;
    QString suggested = parametersPath_;
    if (suggested.isEmpty())
        suggested = QDir(DocumentsFolder()).filePath(Q(window_texts::DefaultParametersFile));
    else if (parametersFromExamples_)
        suggested = QDir(DocumentsFolder()).filePath(QFileInfo(parametersPath_).fileName());
    const QString path = dialogs_->FileToSave(this, Q(window_texts::SaveParametersTitle),
                                              OfKind(suggested, window_texts::ParametersSuffix),
                                              Q(window_texts::ParametersFilter));
    if (!path.isEmpty())
        SaveParameters(WithSuffix(path, window_texts::ParametersSuffix));
}

void MainWindow::ChooseAndExport() {
    if (form1_->Busy() || !lastRunCsv_)
        return;
    QString suggested = csvPath_;
    if (suggested.isEmpty()) {
        const QString results = Q(form1_->State().input.Text1[Text1ResultsFile]);
        suggested =
            QDir(Q(form1_->State().resultsFolder))
                .filePath(QFileInfo(results).completeBaseName() + "." + Q(window_texts::CsvSuffix));
    }
    const QString path = dialogs_->FileToSave(this, Q(window_texts::ExportCsvTitle),
                                              OfKind(suggested, window_texts::CsvSuffix),
                                              Q(window_texts::CsvFilter));
    if (!path.isEmpty())
        ExportCsv(WithSuffix(path, window_texts::CsvSuffix));
}

bool MainWindow::OpenParameters(const QString &path) {
    const auto loaded = LoadParameterFile(SystemPath(path));
    if (const auto *failure = std::get_if<std::string>(&loaded)) {
        Fail(Q(*failure));
        return false;
    }
    const ParameterFile &file = std::get<ParameterFile>(loaded);
    form1_->ShowInputs(file.input);
    parametersPath_ = path;
    parametersName_ = file.name;
    namedInputs_ = InputsText(file.input);
    parametersFromExamples_ =
        !examplesFolder_.isEmpty() &&
        QFileInfo(path).absolutePath() == QFileInfo(examplesFolder_).absoluteFilePath();
    CaptionWithFile(path);
    return true;
}

bool MainWindow::SaveParameters(const QString &path) {
    const InputState &input = form1_->State().input;
    const std::string text = InputsText(input);
    const ParameterFile contents{input, text == namedInputs_ ? parametersName_ : std::string()};
    if (const auto failure = SaveParameterFile(SystemPath(path), contents)) {
        Fail(Q(*failure));
        return false;
    }
    parametersName_ = contents.name;
    namedInputs_ = text;
    parametersPath_ = path;
    parametersFromExamples_ = false;
    CaptionWithFile(path);
    return true;
}

bool MainWindow::ExportCsv(const QString &path) {
    if (!lastRunCsv_)
        return false;
    if (const auto reason = WriteFileAtomically(SystemPath(path), lastRunCsv_->Text())) {
        Fail(Q(window_texts::CsvCannotBeWritten) + "«" + Q(messages::EchoPath(path.toStdString())) +
             "»: " + Q(*reason));
        return false;
    }
    csvPath_ = path;
    ShowStatus(Q(window_texts::CsvWritten) + path);
    return true;
}

void MainWindow::EditModelOptions() {
    if (form1_->Busy())
        return;
    ModelOptionsDialog dialog(form1_->State().input, this, [this](QWidget *parent) {
        return dialogs_->FileToOpen(parent, Q(window_texts::LoadTableOpenTitle), {},
                                    Q(window_texts::LoadTableFilter));
    });
    if (dialogs_->Exec(dialog)) {
        dialog.WriteInto(form1_->State().input);
        analyses_->InputsChanged();
    }
}

void MainWindow::EditCatalogue() {
    if (form1_->Busy())
        return;
    CatalogueDialog dialog(*form1_, fitChoices_, this);
    dialogs_->Exec(dialog);
}

void MainWindow::ShowAbout() {
    QMessageBox box(this);
    box.setWindowTitle(Q(window_texts::AboutTitle));
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    box.setTextFormat(Qt::RichText);
    box.setText(AboutText());
    box.setStandardButtons(QMessageBox::Ok);
    dialogs_->Exec(box);
}

// Form1's caption: the run replaces it as designed, and a run that fails gives it back.
void MainWindow::CaptionWithFile(const QString &path) {
    form1_->setWindowTitle(Q(captions::ProgramTitle) + Q(window_texts::CaptionFileSeparator) +
                           QFileInfo(path).fileName());
}

void MainWindow::Fail(const QString &text) {
    form1_->Boxes().Critical(this, Q(captions::ProgramTitle), text);
}
