// The windowed program: the main window, after the splash window has been clicked away.
#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The results file goes next to the executable.
    Form1 form(QCoreApplication::applicationDirPath().toStdString());
    form.ShowSplash();
    form.show();
    return app.exec();
}
