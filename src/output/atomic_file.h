// A file replaced in one step: the bytes go into a temporary file beside the target, which is
// renamed over the target only once everything is written, flushed and closed. A save that
// fails at any point leaves the previous file as it was, and no temporary behind; so does a
// process killed before the rename, but for the temporary.
//
// A target that leads to one of the process's own open descriptors (/dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N) is that stream, whatever it points to: a terminal, a pipe, or a
// file the shell opened for `>>`. It is written in place, as `echo … >/dev/stdout` would, and
// never replaced by a rename (which would lose what the shell appended to before).
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Told the temporary's path when it is created, and "" once it is gone (renamed or removed):
// for a program that removes it when a signal ends it before that.
using TemporaryWatch = std::function<void(const std::string &temporary)>;

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile(); // discards a temporary that was not committed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;
    AtomicFile(AtomicFile &&other) noexcept;
    AtomicFile &operator=(AtomicFile &&other) noexcept;

    // Creates the temporary in the target's folder; when the target is a symbolic link, in the
    // folder of the file it leads to, so the rename replaces that file and the link stays. An
    // existing target's permissions carry over. An existing target is refused when it is no
    // regular file (a folder, a device, a FIFO, a socket: the rename would put a file in its
    // place) or when it is read-only (no write permission, or none of its write bits set, which
    // a privileged user would otherwise override); so is a name with a NUL inside. A stream of
    // the process's own is opened for writing in place. The reason, in Russian, when it cannot.
    std::optional<std::string> Open(const std::string &target);

    // The watch told of the temporary from the next Open on.
    void WatchTemporary(TemporaryWatch watch) { watch_ = std::move(watch); }

    // Appends the bytes. After a failure nothing more is written and every later call, Commit
    // included, returns the first failure's reason.
    std::optional<std::string> Write(std::string_view bytes);

    // Flushes the bytes to the disk, closes the temporary and renames it over the target. On a
    // failure the temporary is removed and the target is untouched. A stream is flushed: the
    // reason when what was written did not all get through.
    std::optional<std::string> Commit();

    // Closes and removes the temporary. A stream is left with what got through so far.
    void Discard();

    // The path given to Open, as given.
    const std::string &target() const { return target_; }
    // The file the rename replaces: the target, or the file its links lead to.
    const std::string &destination() const { return destination_; }
    // The temporary while it exists (opened, neither committed nor discarded), else "".
    const std::string &temporary() const { return temporary_; }

private:
    std::optional<std::string> Fail(int error);
    std::optional<std::string> Fail(std::string reason);
    std::optional<std::string> OpenInPlace(int descriptor);
    void Forget();

    std::FILE *file_ = nullptr;
    bool inPlace_ = false; // a stream of the process's own, written where it stands
    TemporaryWatch watch_;
    std::string temporary_;
    std::string target_;
    std::string destination_;
    std::optional<std::string> failure_;
};

// Why an existing target would be refused by AtomicFile::Open, or nothing: for a writer that
// has long work to do before it opens the file, and wants to say so at once.
std::optional<std::string> RefusalToReplace(const std::string &target);

// The whole file in one go; the reason when it could not be written.
std::optional<std::string> WriteFileAtomically(const std::string &target, std::string_view bytes,
                                               const TemporaryWatch &watch = {});

// The descriptor N when the target, or the chain of symbolic links it starts, reaches an entry
// /proc/<this process>/fd/N (which /dev/stdout, /dev/stderr and /dev/fd/N lead to): the
// process's own stream. Nothing for any other target.
std::optional<int> OwnStreamOf(const std::string &target);

// Why a file of this mode (from stat) is no regular file, for the user; nothing when it is one.
std::optional<std::string> NotARegularFileReason(unsigned mode);
