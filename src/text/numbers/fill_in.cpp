/*
 * Replaces %1 … %9 in a pattern with the matching texts and copies everything else.
 */
#include "numbers/fill_in.h"

std::string FillIn(std::string_view pattern, std::initializer_list<std::string> texts) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // A non-digit follower, or a number beyond the texts, fails k < size: with two texts, "%3"
        // stays as it is.
        const std::size_t k = next >= '1' && next <= '9' ? std::size_t(next - '1') : texts.size();
        if (pattern[i] == '%' && k < texts.size()) {
            filled += *(texts.begin() + k);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}
