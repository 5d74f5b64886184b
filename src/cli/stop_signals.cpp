#include "stop_signals.h"

#include <algorithm>
#include <limits.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t PendingCount = static_cast<std::size_t>(StopSignals::Pending::Count);

// What the signal handler reads: a handler gets no argument of its own, so these are the
// process's, set only with the signals blocked.
volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t progressShown = 0;
char pendingFiles[PendingCount][PATH_MAX] = {};

constexpr char ClearLine[] = "\r\033[K";

extern "C" void OnStopSignal(int number) {
    if (received == 0) {
        received = number;
        return;
    }
    // Only async-signal-safe calls from here on.
    if (progressShown) [[maybe_unused]]
        const ssize_t ignored = ::write(STDERR_FILENO, ClearLine, sizeof ClearLine - 1);
    for (const char *pending : pendingFiles)
        if (pending[0] != '\0')
            ::unlink(pending);
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Blocks the signals for as long as it lives, so the handler never sees a half-set value.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int number : Signals)
            sigaddset(&stops, number);
        sigprocmask(SIG_BLOCK, &stops, &previous_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

} // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a write under way goes on
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGHUP, &action, &previousHup_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGHUP, &previousHup_, nullptr);
    for (std::size_t i = 0; i < PendingCount; ++i)
        SetPendingFile(static_cast<Pending>(i), {});
    SetProgressShown(false);
}

int StopSignals::Received() const {
    return received;
}

void StopSignals::SetPendingFile(Pending which, std::string_view path) {
    const SignalsBlocked blocked;
    char *pending = pendingFiles[static_cast<std::size_t>(which)];
    // A path too long to keep is not removed: the temporary then stays beside its file.
    const std::size_t kept = path.size() < PATH_MAX ? path.size() : 0;
    std::copy_n(path.begin(), kept, pending); // an empty view may have no data at all
    pending[kept] = '\0';
}

TemporaryWatch StopSignals::Watch(Pending which) {
    return [this, which](const std::string &temporary) { SetPendingFile(which, temporary); };
}

void StopSignals::SetProgressShown(bool shown) {
    const SignalsBlocked blocked;
    progressShown = shown;
}
