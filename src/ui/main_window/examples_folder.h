// The preset parameter files the menu "Примеры" offers. An installed program finds them in its
// share folder, reached from its own folder (so a package or an install into any prefix finds
// its own); a program run from its build folder finds the source tree's examples/.
#pragma once

#include <QString>

#include <vector>

// The first of executableFolder/installedRelative and sourceFolder that is a folder; empty
// when neither is.
QString FindExamplesFolder(const QString &executableFolder, const QString &installedRelative,
                           const QString &sourceFolder);
// The same with the install layout and the source tree this program was built with.
QString FindExamplesFolder(const QString &executableFolder);

struct Preset {
    QString title; // the file's name key; its file name when it has none or cannot be read
    QString path;
};

// Every *.toml in the folder, sorted by title as people read them (numbers by their value).
// A file that cannot be read is still listed: opening it says why.
std::vector<Preset> FindPresets(const QString &folder);
