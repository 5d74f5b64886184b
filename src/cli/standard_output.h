// The command line's standard output: its reports, help, and the rows and files it writes to
// "-". Written straight to the descriptor, so a write that fails (a full disk, a closed
// descriptor) is seen, with the system's reason, instead of being lost in a library buffer
// after the program has said it is done.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>

class StandardOutputBuffer : public std::streambuf {
public:
    explicit StandardOutputBuffer(int descriptor);
    ~StandardOutputBuffer() override;

    // errno of the first write that failed, flushes included; nothing while all went through.
    std::optional<int> Failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *bytes, std::streamsize count) override;
    int sync() override;

private:
    bool Drain();

    int descriptor_;
    std::array<char, 8192> buffer_{};
    std::optional<int> failure_;
};

class StandardOutput : public std::ostream {
public:
    // Standard output (descriptor 1) unless told otherwise.
    explicit StandardOutput(int descriptor = 1);

    // Flushes what is held back; the errno of the first failed write, if any.
    std::optional<int> Finish();

private:
    StandardOutputBuffer buffer_;
};

// Puts /dev/null, read-only, on standard input, output or error where the program was started
// with one of them closed: no file the program opens can then take that number (and get its
// messages by mistake), and a write there fails as it would have (EBADF).
void GuardStandardDescriptors();
