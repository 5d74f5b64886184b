// The windowed program: the main window, after the splash window has been clicked away.
#include "main_window/examples_folder.h"
#include "main_window/form1.h"
#include "main_window/main_window.h"
#include "main_window/results_folder.h"
#include "shared/qt_translations.h"
#include "splash/splash_picture.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon()); // the graph and table windows show it too
    // The desktop entry it was started from: its icon and name in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral(MOTORSTART_APP_ID));
    InstallQtTranslations(app);
    const QString programFolder = QCoreApplication::applicationDirPath();
    MainWindow window(ChooseResultsFolder(programFolder, DocumentsFolder()),
                      FindExamplesFolder(programFolder));
    window.Form().ShowSplash();
    window.show();
    return app.exec();
}
