// Writes the program's icon as PNG files laid out as an icon theme lays them out:
//   motorstart-icons <folder> <size>...   writes <folder>/<size>x<size>/motorstart.png
// Run at build time; the installed icons are drawn by the very code the windows use.
#include "splash/splash_picture.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: motorstart-icons <folder> <size>...\n");
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        const QString sizeFolder = QStringLiteral("%1/%2x%2").arg(folder).arg(size);
        const QString path = sizeFolder + QStringLiteral("/motorstart.png");
        if (!ok || size < 1) {
            std::fprintf(stderr, "motorstart-icons: not a size: %s\n", argv[i]);
            return 1;
        }
        if (!QDir().mkpath(sizeFolder) || !ProgramIconImage(size).save(path)) {
            std::fprintf(stderr, "motorstart-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
