#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// The results pattern: four decimals, the user's separator, no minus on a zero.
TEST(NumberFormat, FourDecimalsWithTheUsersSeparator) {
    struct Case {
        double value;
        const char *comma;
    };
    constexpr std::array cases = {
        Case{1.0471979, "1,0472"}, Case{1, "1,0000"},          Case{0.00123, "0,0012"},
        Case{-0.5, "-0,5000"},     Case{12.25, "12,2500"},     Case{-0.00004, "0,0000"},
        Case{-0.0, "0,0000"},      Case{400.0299, "400,0299"}, Case{-12345.67891, "-12345,6789"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.comma);
        EXPECT_EQ(Format4(c.value, ','), c.comma);
    }
    EXPECT_EQ(Format4(1.0471979, '.'), "1.0472");
}

// The graph's label patterns.
TEST(NumberFormat, OneAndNoDecimals) {
    EXPECT_EQ(Format1(7, ','), "7,0");
    EXPECT_EQ(Format1(6.4999995, ','), "6,5");
    EXPECT_EQ(Format1(-0.0000019, ','), "0,0");
    EXPECT_EQ(Format1(-7, '.'), "-7.0");
    EXPECT_EQ(Format0(25, ','), "25");
    EXPECT_EQ(Format0(400, ','), "400");
    EXPECT_EQ(Format0(-0.2, ','), "0");
}

// Catches a script's number that does not read back as the same double, or one written with
// the user's separator or in a locale's digits.
TEST(NumberFormat, RoundTripText) {
    struct Case {
        double value;
        const char *text;
    };
    constexpr std::array cases = {
        Case{1.047197977701823, "1.047197977701823"},
        Case{0.1, "0.10000000000000001"},
        Case{-0.2, "-0.20000000000000001"},
        Case{1, "1"},
        Case{0, "0"},
        Case{1e-300, "1e-300"},
        Case{123456789012345680000.0, "1.2345678901234568e+20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatRoundTrip(c.value), c.text);
        EXPECT_EQ(std::strtod(FormatRoundTrip(c.value).c_str(), nullptr), c.value);
    }
}

// Seconds: up to seven significant digits, trailing zeros dropped.
TEST(NumberFormat, SinglePrecisionStandardText) {
    struct Case {
        float value;
        const char *comma;
    };
    constexpr std::array cases = {
        Case{0.546875f, "0,546875"},  Case{12.1f, "12,1"}, Case{0, "0"},
        Case{86399.5f, "86399,5"},    Case{3.0f, "3"},     Case{1e7f, "1E+07"},
        Case{0.0000123f, "1,23E-05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.comma);
        EXPECT_EQ(FormatSingle(c.value, ','), c.comma);
    }
}

} // namespace
