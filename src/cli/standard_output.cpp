/*
 * Sends standard output through an 8192-byte buffer written with write(2): overflow and xsputn
 * fill it and call Drain when full, and sync and Finish flush it. The first failed write's errno
 * stays in failure_ for Finish to report; after it, Drain writes nothing more and discards what is
 * held.
 */
#include "standard_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

StandardOutputBuffer::StandardOutputBuffer(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutputBuffer::~StandardOutputBuffer() {
    Drain();
}

bool StandardOutputBuffer::Drain() {
    const char *next = pbase();
    const char *const end = pptr();
    // A short write moves next on by what went through and writes the rest; EINTR tries again.
    while (next < end && !failure_) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
        if (written > 0)
            next += written;
        else if (written < 0 && errno != EINTR)
            failure_ = errno;
    }
    // After a failure the rest is dropped: the program says so once, at the end.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return !failure_;
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize StandardOutputBuffer::xsputn(const char *bytes, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        // Copies in pieces the size of the room left: 10000 bytes into an empty buffer fill 8192,
        // drain them, then copy 1808.
        if (pptr() == epptr() && !Drain())
            return done;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = std::min(room, count - done);
        std::memcpy(pptr(), bytes + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    return done;
}

int StandardOutputBuffer::sync() {
    return Drain() ? 0 : -1;
}

StandardOutput::StandardOutput(int descriptor) : std::ostream(nullptr), buffer_(descriptor) {
    rdbuf(&buffer_);
}

std::optional<int> StandardOutput::Finish() {
    flush();
    return buffer_.Failure();
}

void GuardStandardDescriptors() {
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Only a closed descriptor (EBADF) is replaced; open takes the lowest free number, often
        // that descriptor itself, which then stays open.
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // Read-only: a write to it fails as a write to the closed descriptor did (EBADF).
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0 && null != descriptor) {
            ::dup2(null, descriptor);
            ::close(null);
        }
    }
}
