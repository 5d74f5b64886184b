// The windows' texts hold their numbers as %1 (window_texts.h), as Qt fills them in; the
// Qt-free layers fill them in with this.
#pragma once

#include <string>
#include <string_view>

// The pattern with its first %1 replaced by the value.
inline std::string FillIn(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}
