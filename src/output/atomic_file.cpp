#include "atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// The file a chain of symbolic links leads to (the path itself when it is no link), even when
// that file does not exist yet. A chain that does not end is the system's ELOOP.
std::optional<fs::path> FollowLinks(fs::path path, int &error) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = ELOOP;
    return std::nullopt;
}

// A new file ".NAME.XXXXXX" beside the destination, readable as a file the program creates
// anew would be (the umask applies), or -1 with errno set.
int CreateTemporary(const fs::path &destination, std::string &temporary) {
    std::random_device seed;
    std::mt19937 generator(seed());
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + destination.filename().string() + ".";
        for (int i = 0; i < 6; ++i)
            name += letters[pick(generator)];
        temporary = (destination.parent_path() / name).string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

AtomicFile::~AtomicFile() {
    Discard();
}

std::optional<std::string> AtomicFile::Fail(int error) {
    if (!failure_)
        failure_ = Reason(error);
    Discard();
    return failure_;
}

std::optional<std::string> AtomicFile::Open(const std::string &target) {
    Discard();
    failure_.reset();
    int error = 0;
    const std::optional<fs::path> destination = FollowLinks(target, error);
    if (!destination)
        return Fail(error);
    destination_ = destination->string();

    const int fd = CreateTemporary(*destination, temporary_);
    if (fd < 0) {
        temporary_.clear();
        return Fail(errno);
    }
    struct stat existing;
    if (::stat(destination_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int chmodError = errno;
        ::close(fd);
        return Fail(chmodError);
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const int openError = errno;
        ::close(fd);
        return Fail(openError);
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Write(std::string_view bytes) {
    if (failure_)
        return failure_;
    if (!file_)
        return Fail(EBADF);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        return Fail(errno);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Commit() {
    if (failure_)
        return failure_;
    if (!file_)
        return Fail(EBADF);
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0)
        return Fail(errno);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0)
        return Fail(errno);
    if (::rename(temporary_.c_str(), destination_.c_str()) != 0)
        return Fail(errno);
    temporary_.clear();
    return std::nullopt;
}

void AtomicFile::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

std::optional<std::string> WriteFileAtomically(const std::string &target, std::string_view bytes) {
    AtomicFile file;
    if (auto failure = file.Open(target))
        return failure;
    if (auto failure = file.Write(bytes))
        return failure;
    return file.Commit();
}
