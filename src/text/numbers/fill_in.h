// The texts hold their numbers as %1, %2, … (as Qt's arg() fills them in the windows); the
// Qt-free layers fill them in with this.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The pattern with each %k replaced by the k-th text (k = 1 … 9); a % before anything else
// stays as it is.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string> texts);

inline std::string FillIn(std::string_view pattern, std::string_view value) {
    return FillIn(pattern, {std::string(value)});
}
