// Ctrl-C (SIGINT), SIGTERM and SIGHUP (the terminal closed) while motorstart-cli calculates. The
// first asks the run to stop after its current step: the run then writes what it reached and
// the program ends with 128 + the signal's number. A second one ends the program at once, by
// that signal; the temporaries of the outputs being written are removed first, and the files
// they would have replaced stay as they were.
#pragma once

#include "atomic_file.h"

#include <csignal>
#include <string_view>

class StopSignals {
public:
    // The outputs whose temporaries a second signal removes: one of each at a time.
    enum class Pending {
        Results,   // the results file, from the start of the integration to its rename
        Rows,      // a CSV written as the run or the sweep goes
        WholeFile, // a file written in one go (a table, a picture, JSON, …)
        Count
    };

    // Takes the signals over until destroyed; the previous handling comes back then.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The first stop signal received (SIGINT, SIGTERM or SIGHUP), or 0.
    int Received() const;

    // The temporary a second signal removes before the program ends ("" for none).
    void SetPendingFile(Pending which, std::string_view path);
    // The same as a watch an AtomicFile tells of its temporary.
    TemporaryWatch Watch(Pending which);
    // Whether a second signal first clears the progress line on standard error.
    void SetProgressShown(bool shown);

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    struct sigaction previousHup_ {};
};
