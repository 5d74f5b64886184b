// Running motorstart-cli from a test: in a given folder, its output and messages captured, the
// locale variables cleared so a case sets exactly the ones it means. There is no display and the
// only platform offered cannot start, so a run that reached for the GUI platform would abort
// instead of passing on the test machine's offscreen one.
#pragma once

#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// The text as one shell word.
inline std::string Quoted(const std::string &s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Result {
    int status = -1;
    std::string out, err;
};

// Runs the shell command line in the folder (`cli` names the program), captures its standard
// output and error. `limits` goes before it all (a ulimit, say).
inline Result Shell(const TempFolder &folder, const std::string &script,
                    const std::string &environment = "LANG=C", const std::string &limits = "") {
    const std::string outPath = folder.file(".stdout"), errPath = folder.file(".stderr");
    const std::string command =
        limits + "cd " + Quoted(folder.path()) +
        " && env -u LC_ALL -u LC_NUMERIC -u LANG -u DISPLAY -u WAYLAND_DISPLAY "
        "QT_QPA_PLATFORM=no-such-platform " +
        environment + " cli=" + Quoted(MOTORSTART_CLI) + " bash -c " + Quoted(script) + " >" +
        Quoted(outPath) + " 2>" + Quoted(errPath);
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadBytes(outPath);
    r.err = ReadBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

// motorstart-cli with these arguments, each passed as typed.
inline Result RunCli(const TempFolder &folder, const std::vector<std::string> &args,
                     const std::string &environment = "LANG=C", const std::string &limits = "") {
    std::string script = "exec \"$cli\"";
    for (const std::string &arg : args)
        script += " " + Quoted(arg);
    return Shell(folder, script, environment, limits);
}

inline bool Contains(const std::string &text, const std::string &piece) {
    return text.find(piece) != std::string::npos;
}

inline std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
