#include "atomic_file.h"

#include "run/messages.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The longest name a folder entry may have on the file systems the program meets.
constexpr std::size_t NameMax = 255;

messages::NotAFileKind KindOf(mode_t mode) {
    using messages::NotAFileKind;
    if (S_ISDIR(mode))
        return NotAFileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return NotAFileKind::Device;
    if (S_ISFIFO(mode))
        return NotAFileKind::Fifo;
    if (S_ISSOCK(mode))
        return NotAFileKind::Socket;
    return NotAFileKind::Other;
}

bool AllDigits(const std::string &text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The descriptor N when the path is the entry N of this process's (or one of its threads')
// descriptor folder in /proc, however that folder is reached (/proc/self/fd, /dev/fd, …).
std::optional<int> DescriptorEntry(const fs::path &path) {
    const std::string name = path.filename().string();
    if (!AllDigits(name))
        return std::nullopt;
    std::error_code ec;
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string folder = fs::canonical(parent, ec).string();
    if (ec)
        return std::nullopt;
    const std::string process = "/proc/" + std::to_string(::getpid());
    const bool own = folder == process + "/fd" ||
                     (folder.rfind(process + "/task/", 0) == 0 && folder.size() > 3 &&
                      folder.compare(folder.size() - 3, 3, "/fd") == 0);
    if (!own)
        return std::nullopt;
    return std::stoi(name);
}

// Why an existing target may not be replaced, or nothing. Its type and permissions are those
// of the file its links lead to; a missing target (or a link that leads nowhere yet) is fine,
// and whatever else stops the look at it is the system's reason. A stream of the process's own
// is written in place, whatever it is.
std::optional<std::string> RefusalOf(const std::string &target) {
    if (target.find('\0') != std::string::npos)
        return std::string(messages::NulInFileName);
    if (OwnStreamOf(target))
        return std::nullopt;
    struct stat existing;
    if (::stat(target.c_str(), &existing) != 0)
        return errno == ENOENT ? std::nullopt
                               : std::optional<std::string>(messages::SystemReason(errno));
    if (auto reason = NotARegularFileReason(existing.st_mode))
        return reason;
    // Writing in place would need the permission the rename does not: ask for it, and take a
    // file with no write bit at all as read-only even where the system would let a privileged
    // user write it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return messages::SystemReason(errno);
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return messages::SystemReason(EACCES);
    return std::nullopt;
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
// anew would be (the umask applies), or -1 with errno set. A long NAME is shortened so the
// temporary's own name stays within the limit; a NAME beyond it fails here, as it would later.
int CreateTemporary(const fs::path &destination, std::string &temporary) {
    std::string base = destination.filename().string();
    if (base.size() <= NameMax)
        base.resize(std::min(base.size(), NameMax - 8));
    std::random_device entropy;
    std::mt19937 generator(entropy());
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + base + ".";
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

AtomicFile::AtomicFile(AtomicFile &&other) noexcept {
    *this = std::move(other);
}

AtomicFile &AtomicFile::operator=(AtomicFile &&other) noexcept {
    if (this != &other) {
        Discard();
        file_ = std::exchange(other.file_, nullptr);
        inPlace_ = std::exchange(other.inPlace_, false);
        watch_ = std::exchange(other.watch_, {});
        temporary_ = std::exchange(other.temporary_, {});
        target_ = std::move(other.target_);
        destination_ = std::move(other.destination_);
        failure_ = std::move(other.failure_);
    }
    return *this;
}

std::optional<std::string> AtomicFile::Fail(int error) {
    return Fail(messages::SystemReason(error));
}

std::optional<std::string> AtomicFile::Fail(std::string reason) {
    if (!failure_)
        failure_ = std::move(reason);
    Discard();
    return failure_;
}

std::optional<std::string> AtomicFile::Open(const std::string &target) {
    Discard();
    failure_.reset();
    target_ = target;
    if (auto refusal = RefusalOf(target))
        return Fail(std::move(*refusal));
    if (const std::optional<int> stream = OwnStreamOf(target)) {
        destination_ = target;
        return OpenInPlace(*stream);
    }
    int error = 0;
    const std::optional<fs::path> destination = FollowLinks(target, error);
    if (!destination)
        return Fail(error);
    destination_ = destination->string();

    // A stop signal between creating the temporary and telling the watch of it would leave the
    // temporary behind (a second Ctrl-C ends the program at once): signals wait the few
    // instructions in between.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    const int fd = CreateTemporary(*destination, temporary_);
    const int created = errno;
    if (fd >= 0 && watch_)
        watch_(temporary_);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) {
        temporary_.clear();
        return Fail(created);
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

// The stream's own descriptor stays as it is: a copy of it is written and closed.
std::optional<std::string> AtomicFile::OpenInPlace(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0)
        return Fail(errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        return Fail(EBADF);
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return Fail(errno);
    file_ = ::fdopen(copy, "wb");
    if (!file_) {
        const int openError = errno;
        ::close(copy);
        return Fail(openError);
    }
    inPlace_ = true;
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
    // A stream is not the program's to sync: a pipe or a terminal could not be.
    if (std::fflush(file_) != 0 || (!inPlace_ && ::fsync(::fileno(file_)) != 0))
        return Fail(errno);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0)
        return Fail(errno);
    if (inPlace_) {
        inPlace_ = false;
        return std::nullopt;
    }
    if (::rename(temporary_.c_str(), destination_.c_str()) != 0)
        return Fail(errno);
    Forget();
    return std::nullopt;
}

void AtomicFile::Discard() {
    if (file_) {
        // What a stream holds back unwritten is dropped, not sent after a failure.
        if (inPlace_)
            __fpurge(file_);
        std::fclose(file_);
        file_ = nullptr;
    }
    inPlace_ = false;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        Forget();
    }
}

void AtomicFile::Forget() {
    temporary_.clear();
    if (watch_)
        watch_({});
}

std::optional<std::string> RefusalToReplace(const std::string &target) {
    return RefusalOf(target);
}

std::optional<std::string> WriteFileAtomically(const std::string &target, std::string_view bytes,
                                               const TemporaryWatch &watch) {
    AtomicFile file;
    file.WatchTemporary(watch);
    if (auto failure = file.Open(target))
        return failure;
    if (auto failure = file.Write(bytes))
        return failure;
    return file.Commit();
}

std::optional<std::string> NotARegularFileReason(unsigned mode) {
    if (S_ISREG(mode))
        return std::nullopt;
    return messages::NotARegularFile(KindOf(mode));
}

std::optional<int> OwnStreamOf(const std::string &target) {
    if (target.empty() || target.find('\0') != std::string::npos)
        return std::nullopt;
    fs::path path = target;
    for (int hop = 0; hop < 40; ++hop) {
        if (const auto descriptor = DescriptorEntry(path))
            return descriptor;
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return std::nullopt;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return std::nullopt;
}
