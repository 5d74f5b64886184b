// Where the windowed program writes its results file. Next to the executable, as it always has,
// wherever that folder takes a new file (a run from the build folder, a writable install). An
// installed program's folder does not: the file then goes into motorstart/ in the user's
// documents folder, and the main window names that folder in its status line.
#pragma once

#include <QString>

#include <string>

struct ResultsFolder {
    std::string path;
    // The executable's folder would not take a file: path is the one in the documents folder.
    bool inDocuments = false;
};

// The executable's folder when a file can be created in it; otherwise motorstart/ inside
// documentsFolder, created when missing. A documents folder that cannot be created is still
// the answer: the run then reports that its file cannot be created there, naming the path.
ResultsFolder ChooseResultsFolder(const QString &executableFolder, const QString &documentsFolder);

// Whether a new file can be created in the folder: tried for real, so it holds for any user
// (root too) and any file system, and removed again at once.
bool FolderTakesNewFiles(const QString &folder);

// The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR, or ~/Documents).
QString DocumentsFolder();
