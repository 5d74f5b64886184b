// The windowed program: the main window, after the splash window has been clicked away.
#include "form1.h"
#include "qt_translations.h"
#include "splash_picture.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon()); // the graph and table windows show it too
    InstallQtTranslations(app);
    // The results file goes next to the executable.
    Form1 form(QCoreApplication::applicationDirPath().toStdString());
    form.ShowSplash();
    form.show();
    return app.exec();
}
