#include "conversions.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Both separators read alike, the value lands on single precision, and the forms a user types
// (blanks, signs, exponents) are understood.
TEST(NumberConversion, ReadsTypedNumbersAsSinglePrecision) {
    struct Case {
        const char *text;
        double expected;
    };
    constexpr std::array cases = {
        Case{"0,035", 0.03500000014901161},
        Case{"0.035", 0.03500000014901161},
        Case{"3,141594", 3.1415939331054688},
        Case{" 2 ", 2.0},
        Case{"-1,5", -1.5},
        Case{"+3", 3.0},
        Case{"1E5", 100000.0},
        Case{"1,5e-3", double(1.5e-3f)},
        Case{",5", 0.5},
        Case{"7.", 7.0},
        Case{"1e-60", 0.0},
        Case{"1e-400", 0.0},
        // An exponent too long for any integer type is still judged by the value it gives.
        Case{"1e-99999", 0.0},
        Case{"1e-99999999999999999999", 0.0},
        Case{"0e99999999999999999999", 0.0},
        // The no-break space (U+00A0) is a blank like the others.
        Case{"\xC2\xA0"
             "2,5\xC2\xA0",
             2.5},
        Case{" \t\xC2\xA0 7 \xC2\xA0\t", 7.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToNumber(c.text, "поле"), c.expected);
    }
}

// Texts that must not become a number: grouping, two separators, words, C-library extras.
TEST(NumberConversion, RefusesWhatIsNotADecimalNumber) {
    struct Case {
        const char *text;
        ParseError error;
    };
    constexpr std::array cases = {
        Case{"", ParseError::Empty},
        Case{"   ", ParseError::Empty},
        Case{"abc", ParseError::NotANumber},
        Case{"1 000", ParseError::NotANumber},
        Case{"1.000,5", ParseError::NotANumber},
        Case{"0,0,35", ParseError::NotANumber},
        Case{"inf", ParseError::NotANumber},
        Case{"nan", ParseError::NotANumber},
        Case{"0x10", ParseError::NotANumber},
        Case{"1e", ParseError::NotANumber},
        Case{",", ParseError::NotANumber},
        Case{"--1", ParseError::NotANumber},
        Case{"1e400", ParseError::OutOfRange},
        Case{"1e99999999999999999999", ParseError::OutOfRange},
        Case{"\xC2\xA0", ParseError::Empty},
        // A trim takes characters off whole: the last byte of "Р" (D0 A0) is no blank, and a
        // lone A0 byte is no character at all.
        Case{"5\xD0\xA0", ParseError::NotANumber},
        Case{"5\xA0", ParseError::NotANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDecimal(c.text).error, c.error);
        EXPECT_FALSE(TryToNumber(c.text).has_value());
    }
    // Beyond single precision though a double holds it.
    EXPECT_FALSE(TryToNumber("1e39").has_value());
}

// Ties go to the even neighbour, and the 16-bit range is enforced after rounding.
TEST(IntegerConversion, RoundsTiesToEvenWithinSixteenBits) {
    struct Case {
        const char *text;
        std::optional<std::int16_t> expected;
    };
    const std::array cases = {
        Case{"6", 6},
        Case{"6,5", 6},
        Case{"7,5", 8},
        Case{"2,5", 2},
        Case{"3.5", 4},
        Case{"-0,5", 0},
        Case{"32767", 32767},
        Case{"-32768", -32768},
        Case{"32767,5", std::nullopt},
        Case{"40000", std::nullopt},
        Case{"abc", std::nullopt},
        Case{"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TryToInteger(c.text), c.expected);
    }
}

// A failed conversion names the field by its caption and quotes what was typed.
TEST(Conversion, FailureNamesCaptionAndText) {
    try {
        ToInteger("40000", "h = 2 * Pi /");
        FAIL() << "no failure";
    } catch (const RunFailure &f) {
        EXPECT_EQ(f.kind(), FailureKind::Input);
        EXPECT_NE(std::string(f.what()).find("h = 2 * Pi /"), std::string::npos);
        EXPECT_NE(std::string(f.what()).find("40000"), std::string::npos);
    }
    try {
        ToNumber("", "Tmax");
        FAIL() << "no failure";
    } catch (const RunFailure &f) {
        EXPECT_NE(std::string(f.what()).find("Tmax"), std::string::npos);
    }
}

} // namespace
