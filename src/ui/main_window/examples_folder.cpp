/*
 * Finds the folder of preset parameter files and lists its presets for a menu. The lookup tries
 * the install path reached from the program's folder, then the source tree's folder; the listing
 * reads each *.toml for its name and sorts the entries by title.
 */
#include "main_window/examples_folder.h"

#include "parameter_file.h"
#include "shared/qt_text.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <variant>

#ifndef MOTORSTART_EXAMPLES_FROM_BINDIR
#define MOTORSTART_EXAMPLES_FROM_BINDIR ""
#endif
#ifndef MOTORSTART_SOURCE_EXAMPLES
// An empty source folder fails the isEmpty check below and is never picked.
#define MOTORSTART_SOURCE_EXAMPLES ""
#endif

QString FindExamplesFolder(const QString &executableFolder, const QString &installedRelative,
                           const QString &sourceFolder) {
    const QString installed = QDir(executableFolder).filePath(installedRelative);
    for (const QString &candidate : {installed, sourceFolder})
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return {};
}

QString FindExamplesFolder(const QString &executableFolder) {
    return FindExamplesFolder(executableFolder, QStringLiteral(MOTORSTART_EXAMPLES_FROM_BINDIR),
                              QStringLiteral(MOTORSTART_SOURCE_EXAMPLES));
}

std::vector<Preset> FindPresets(const QString &folder) {
    std::vector<Preset> presets;
    if (folder.isEmpty())
        return presets;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.toml")}, QDir::Files | QDir::Readable);
    for (const QFileInfo &file : files) {
        // encodeName gives the path in the local 8-bit encoding, which the std::string loader
        // takes.
        const auto loaded = LoadParameterFile(QFile::encodeName(file.filePath()).toStdString());
        const auto *contents = std::get_if<ParameterFile>(&loaded);
        const bool named = contents && !contents->name.empty();
        // A file that fails to load still gets an entry, titled by its file name.
        presets.push_back({named ? Q(contents->name) : file.completeBaseName(), file.filePath()});
    }
    // Numeric mode puts "Пример 2" before "Пример 10"; stable_sort keeps the folder's order for
    // equal titles.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    std::stable_sort(presets.begin(), presets.end(), [&collator](const Preset &a, const Preset &b) {
        return collator.compare(a.title, b.title) < 0;
    });
    return presets;
}
