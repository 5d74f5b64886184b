// Counting in the texts the tests read back: line breaks in a file, pieces in a table.
#pragma once

#include <cstddef>
#include <string>

// How many times piece occurs in text, the occurrences not overlapping.
inline std::size_t CountOf(const std::string &text, const std::string &piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}
