/*
 * Probes the executable's folder with a real temporary file; when none can be created, motorstart/
 * under the documents folder is made and chosen instead.
 */
#include "main_window/results_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

bool FolderTakesNewFiles(const QString &folder) {
    // QTemporaryFile fills XXXXXX with a unique name and deletes the file when probe leaves scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".motorstart-XXXXXX")));
    return probe.open();
}

ResultsFolder ChooseResultsFolder(const QString &executableFolder, const QString &documentsFolder) {
    if (FolderTakesNewFiles(executableFolder))
        return {executableFolder.toStdString(), false};
    const QString own = QDir(documentsFolder).filePath(QStringLiteral("motorstart"));
    QDir().mkpath(own);
    return {own.toStdString(), true};
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}
