// A file replaced in one step: the bytes go into a temporary file beside the target, which is
// renamed over the target only once everything is written, flushed and closed. A save that
// fails at any point leaves the previous file as it was, and no temporary behind.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile(); // discards a temporary that was not committed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary in the target's folder; when the target is a symbolic link, in the
    // folder of the file it leads to, so the rename replaces that file and the link stays. An
    // existing target's permissions carry over. The system's reason when it cannot.
    std::optional<std::string> Open(const std::string &target);

    // Appends the bytes. After a failure nothing more is written and every later call, Commit
    // included, returns the first failure's reason.
    std::optional<std::string> Write(std::string_view bytes);

    // Flushes the bytes to the disk, closes the temporary and renames it over the target. On a
    // failure the temporary is removed and the target is untouched.
    std::optional<std::string> Commit();

    // Closes and removes the temporary.
    void Discard();

    // The file the rename replaces: the target, or the file its links lead to.
    const std::string &destination() const { return destination_; }

private:
    std::optional<std::string> Fail(int error);

    std::FILE *file_ = nullptr;
    std::string temporary_;
    std::string destination_;
    std::optional<std::string> failure_;
};

// The whole file in one go; the system's reason when it could not be written.
std::optional<std::string> WriteFileAtomically(const std::string &target, std::string_view bytes);
