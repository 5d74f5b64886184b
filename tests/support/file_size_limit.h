// A save that fails half-way, even for root: the attempt runs in a child process whose files
// cannot grow beyond a limit (RLIMIT_FSIZE, which binds root too), so its writes fail as on a
// full disk. The child's message comes back through a pipe.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `attempt` with files limited to `bytes`; returns what it returned, or "child failed".
inline std::string WithFileSizeLimit(long bytes, const std::function<std::string()> &attempt) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails with EFBIG instead
        const rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message = attempt();
        const bool sent = write(pipeEnds[1], message.data(), message.size()) ==
                          static_cast<ssize_t>(message.size());
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string message;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message : "child failed";
}
