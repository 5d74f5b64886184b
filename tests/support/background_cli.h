// motorstart-cli started in the background, for the tests that stop or kill it mid-run.
#pragma once

#include "cli_runner.h"
#include "temp_folder.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The names in a folder, sorted, without the test's own capture files.
inline std::vector<std::string> Names(const TempFolder &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::erase_if(names, [](const std::string &n) { return n == ".stdout" || n == ".stderr"; });
    std::sort(names.begin(), names.end());
    return names;
}

// A long run of motorstart-cli started in the background, its stderr on a file or a terminal.
class BackgroundCli {
public:
    // A run of some 160 million steps: far longer than any test waits for.
    static std::vector<std::string> LongRun() { return {"--Tmax=1000000", "--N=1000"}; }

    BackgroundCli(const TempFolder &folder, const std::vector<std::string> &args, int errFd = -1)
        : folder_(folder) {
        std::vector<std::string> env = {"LANG=C", "QT_QPA_PLATFORM=no-such-platform"};
        if (const char *path = std::getenv("PATH"))
            env.push_back(std::string("PATH=") + path);
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.path().c_str()) != 0)
                _exit(120);
            const int out = open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err =
                errFd >= 0 ? errFd : open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            std::vector<char *> argv = {const_cast<char *>(MOTORSTART_CLI)};
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            std::vector<char *> envp;
            for (const std::string &e : env)
                envp.push_back(const_cast<char *>(e.c_str()));
            envp.push_back(nullptr);
            execve(MOTORSTART_CLI, argv.data(), envp.data());
            _exit(121);
        }
    }
    ~BackgroundCli() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Waits until the run has started its results file (or the output of this name), i.e. is
    // calculating.
    bool WaitUntilCalculating(const std::string &output = "AD-REZ1.DAT") const {
        for (int i = 0; i < 1000; ++i) {
            for (const std::string &name : Names(folder_))
                if (name.rfind("." + output + ".", 0) == 0)
                    return true;
            usleep(10000);
        }
        return false;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }
    std::string Err() const { return ReadBytes(folder_.file(".stderr")); }

private:
    const TempFolder &folder_;
    pid_t pid_ = -1;
    bool waited_ = false;
};
