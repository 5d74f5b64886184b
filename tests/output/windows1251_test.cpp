#include "windows1251.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Catches a wrong code page, a whole record lost to one unmappable character, and a broken
// byte sequence swallowing the text after it.
TEST(Windows1251, OneBytePerCharacterAndQuestionMarkForTheRest) {
    struct Case {
        const char *what, *utf8, *bytes;
    };
    constexpr std::array cases = {
        Case{"ascii", "1,0472   -0,5000 \r\n", "1,0472   -0,5000 \r\n"},
        Case{"cyrillic", "Паспорт АД.", "\xCF\xE0\xF1\xEF\xEE\xF0\xF2 \xC0\xC4."},
        Case{"yo and numero", "Ёё№", "\xA8\xB8\xB9"},
        Case{"latin P then cyrillic n", "Pн", "P\xED"},
        Case{"not in the code page", "a\u2713b\u4E2D", "a?b?"},
        Case{"four-byte character", "x\U0001F600y", "x?y"},
        Case{"stray byte",
             "a\xFF"
             "b",
             "a?b"},
        Case{"broken sequence",
             "\xE2\x9C"
             "A",
             "?A"},
        Case{"cut at the end", "Т\xD0", "\xD2?"},
    };
    Windows1251Encoder encoder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(encoder.Encode(c.utf8), c.bytes);
        EXPECT_EQ(ToWindows1251(c.utf8), c.bytes);
    }
}

} // namespace
