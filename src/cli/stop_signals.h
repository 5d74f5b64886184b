// Ctrl-C (SIGINT) and SIGTERM while motorstart-cli calculates. The first asks the run to stop
// after its current step: the run then writes what it reached and the program ends with
// 128 + the signal's number. A second one ends the program at once, by that signal; the
// results file's temporary is removed first, and the previous results file stays as it was.
#pragma once

#include <csignal>
#include <string_view>

class StopSignals {
public:
    // Takes both signals over until destroyed; the previous handling comes back then.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The first stop signal received (SIGINT or SIGTERM), or 0.
    int Received() const;

    // The file a second signal removes before the program ends ("" for none).
    void SetPendingFile(std::string_view path);
    // Whether a second signal first clears the progress line on standard error.
    void SetProgressShown(bool shown);

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};
