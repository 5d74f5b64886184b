#include "parameter_set.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string FailureText(const InputState &in) {
    ParameterSet p;
    double NextIndex = 0;
    try {
        ReadParameterSet(in, p, NextIndex);
    } catch (const RunFailure &f) {
        EXPECT_EQ(f.kind(), FailureKind::Input);
        return f.what();
    }
    ADD_FAILURE() << "the parameter set was read without a failure";
    return {};
}

bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// The shipped defaults give these figures to the last bit (h is not pi/3: Pi is single).
TEST(ParameterSet, DefaultsGiveTheKnownFiguresBitForBit) {
    ParameterSet p;
    double NextIndex = 0;
    ReadParameterSet(InputState{}, p, NextIndex);
    EXPECT_EQ(p.Pi, 3.1415939331054688);
    EXPECT_EQ(p.h, 1.047197977701823);
    EXPECT_EQ(p.X1, 2.071000002324581);
    EXPECT_EQ(p.X2, 2.119999997317791);
    EXPECT_EQ(p.Delta, 0.3905199993732573);
    EXPECT_EQ(p.A11, 5.428659225443417);
    EXPECT_EQ(p.A12, 5.121376634256339);
    EXPECT_EQ(p.A22, 5.303185510724966);
    EXPECT_EQ(p.rA11, 0.19000307369945288);
    EXPECT_EQ(p.rA12, 0.17924818296211645);
    EXPECT_EQ(p.RfA22, 0.10606370784379067);
    EXPECT_EQ(p.RfA12, 0.10242753039569301);
    EXPECT_EQ(NextIndex, 1);
    EXPECT_EQ(p.Xmax, 400);
    EXPECT_EQ(p.Tmax, 400);
    EXPECT_EQ(p.Ymax, 7);
    EXPECT_EQ(p.NUr, 6);
    EXPECT_EQ(p.r, 0.03500000014901161);
}

// The step divisor is an integer with ties to even; 0 divides by zero.
TEST(ParameterSet, StepDivisorRoundsAndRefusesZero) {
    struct Case {
        const char *text;
        double divisor; // 0: the read must fail
    };
    const Case cases[] = {{"6,5", 6}, {"7,5", 8}, {"7.5", 8}, {"1000", 1000}, {"-6", -6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        InputState in;
        in.Text2 = c.text;
        ParameterSet p;
        double NextIndex = 0;
        ReadParameterSet(in, p, NextIndex);
        EXPECT_EQ(p.h, 2 * p.Pi / c.divisor);
    }
    for (const char *zero : {"0", "0,4"}) {
        SCOPED_TRACE(zero);
        InputState in;
        in.Text2 = zero;
        const std::string text = FailureText(in);
        EXPECT_TRUE(Contains(text, "Деление на ноль")) << text;
        EXPECT_TRUE(Contains(text, "h = 2 * Pi /")) << text;
        EXPECT_TRUE(Contains(text, zero)) << text;
    }
    InputState in;
    in.Text2 = "40000";
    EXPECT_TRUE(Contains(FailureText(in), "40000"));
}

// A singular reactance matrix is reported in terms of the three reactances typed.
TEST(ParameterSet, SingularReactancesNameXsXsfXm) {
    InputState divides;
    divides.Text1[1] = "0";
    divides.Text1[3] = "0";
    const std::string byZero = FailureText(divides);
    EXPECT_TRUE(Contains(byZero, "Деление на ноль")) << byZero;
    EXPECT_TRUE(Contains(byZero, "A11")) << byZero;
    for (const char *name : {"Xs", "Xsf", "Xm"})
        EXPECT_TRUE(Contains(byZero, name)) << byZero;

    InputState allZero = divides;
    allZero.Text1[4] = "0";
    const std::string invalid = FailureText(allZero);
    EXPECT_TRUE(Contains(invalid, "Недопустимая операция")) << invalid;
}

// An inertia constant of 0 divides by zero in the speed's equation: an input failure naming Hj
// and its text, found after every other field (an earlier failure still comes first).
TEST(ParameterSet, ZeroInertiaConstantIsADivisionByZero) {
    for (const char *zero : {"0", "-0", "0,0"}) {
        SCOPED_TRACE(zero);
        InputState in;
        in.Text1[5] = zero;
        const std::string text = FailureText(in);
        EXPECT_TRUE(Contains(text, "Деление на ноль")) << text;
        EXPECT_TRUE(Contains(text, std::string("Hj = «") + zero + "»")) << text;
    }
    InputState both;
    both.Text1[5] = "0";
    both.Text1[13] = "abc"; // Tmax, read after Hj
    EXPECT_TRUE(Contains(FailureText(both), "«abc»"));
}

// A typed text echoed in a message is cut to 60 characters, never inside a character.
TEST(ParameterSet, LongTypedTextsAreCutInMessages) {
    InputState in;
    in.Text1[0] = std::string(100, '7') + "x";
    const std::string text = FailureText(in);
    EXPECT_TRUE(Contains(text, "«" + std::string(60, '7') + "…»")) << text;

    InputState divides;
    divides.Text1[1] = "0";
    divides.Text1[3] = "0";
    divides.Text1[4] = "0,0" + std::string(200, '0');
    const std::string inputs = FailureText(divides);
    EXPECT_TRUE(Contains(inputs, "Xm = «0,0" + std::string(57, '0') + "…»")) << inputs;
}

// A failure stops the read at that field: earlier fields are taken, later ones keep the old.
TEST(ParameterSet, FailureStopsAtTheFailingField) {
    ParameterSet p;
    p.Tmax = 123;
    double NextIndex = 77;
    InputState in;
    in.Text1[9] = "abc";
    EXPECT_THROW(ReadParameterSet(in, p, NextIndex), RunFailure);
    EXPECT_EQ(p.T2, 300);
    EXPECT_EQ(p.Mc, 0);
    EXPECT_EQ(p.Tmax, 123);
    EXPECT_EQ(NextIndex, 77);

    InputState empty;
    empty.Text1[0] = "";
    EXPECT_TRUE(Contains(FailureText(empty), "активное сопротивление статора (r)"));
}

// The file name and the hidden "h" box are text only: they change no number.
TEST(ParameterSet, TextOnlyFieldsChangeNoNumber) {
    ParameterSet reference, changed;
    double NextIndex = 0;
    ReadParameterSet(InputState{}, reference, NextIndex);
    InputState in;
    in.Text1[12] = "99";
    in.Text1[14] = "other.dat";
    ReadParameterSet(in, changed, NextIndex);
    EXPECT_EQ(std::memcmp(&reference, &changed, sizeof reference), 0);
}

} // namespace
