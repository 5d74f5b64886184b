#include "small_file.h"

#include "atomic_file.h"
#include "run/messages.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

SmallFile ReadSmallFile(const std::string &path, std::size_t maxBytes) {
    struct Closer {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    // Opened without waiting, then looked at: a FIFO or a device named by mistake is refused
    // instead of holding the program up for ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {{}, messages::SystemReason(errno)};
    struct stat opened {};
    std::optional<std::string> refused;
    if (::fstat(descriptor, &opened) != 0)
        refused = messages::SystemReason(errno);
    else
        refused = NotARegularFileReason(opened.st_mode);
    if (refused) {
        ::close(descriptor);
        return {{}, refused};
    }
    std::unique_ptr<std::FILE, Closer> file(::fdopen(descriptor, "rb"));
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        return {{}, messages::SystemReason(error)};
    }
    SmallFile read;
    if (static_cast<std::size_t>(opened.st_size) > maxBytes) {
        read.tooLarge = true;
        return read;
    }
    // Read up to one buffer past the limit: a file that grows meanwhile is refused all the same.
    char buffer[65536];
    std::size_t got;
    while (read.bytes.size() <= maxBytes &&
           (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        read.bytes.append(buffer, got);
    if (std::ferror(file.get()))
        read.failure = messages::SystemReason(errno);
    else if (read.bytes.size() > maxBytes) {
        read.bytes.clear();
        read.tooLarge = true;
    }
    return read;
}
