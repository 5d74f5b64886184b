#include "stop_signals.h"

#include <cstring>
#include <limits.h>
#include <unistd.h>

namespace {

// What the signal handler reads: a handler gets no argument of its own, so these are the
// process's, set only with both signals blocked.
volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t progressShown = 0;
char pendingFile[PATH_MAX] = "";

constexpr char ClearLine[] = "\r\033[K";

extern "C" void OnStopSignal(int number) {
    if (received == 0) {
        received = number;
        return;
    }
    // Only async-signal-safe calls from here on.
    if (progressShown) [[maybe_unused]]
        const ssize_t ignored = ::write(STDERR_FILENO, ClearLine, sizeof ClearLine - 1);
    if (pendingFile[0] != '\0')
        ::unlink(pendingFile);
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Blocks both signals for as long as it lives, so the handler never sees a half-set value.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGINT);
        sigaddset(&both, SIGTERM);
        sigprocmask(SIG_BLOCK, &both, &previous_);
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
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    SetPendingFile({});
    SetProgressShown(false);
}

int StopSignals::Received() const {
    return received;
}

void StopSignals::SetPendingFile(std::string_view path) {
    const SignalsBlocked blocked;
    // A path too long to keep is not removed: the temporary then stays beside the results.
    const std::size_t kept = path.size() < sizeof pendingFile ? path.size() : 0;
    std::memcpy(pendingFile, path.data(), kept);
    pendingFile[kept] = '\0';
}

void StopSignals::SetProgressShown(bool shown) {
    const SignalsBlocked blocked;
    progressShown = shown;
}
