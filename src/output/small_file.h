// Reading a small text file the user names (a parameter file, a load table) whole, safely: a
// FIFO or a device named by mistake is refused instead of holding the program up, and a file
// far larger than any such file is refused unread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct SmallFile {
    std::string bytes;
    std::optional<std::string> failure; // the system's reason
    bool tooLarge = false;              // beyond the limit: not read, or not kept
};

SmallFile ReadSmallFile(const std::string &path, std::size_t maxBytes);
