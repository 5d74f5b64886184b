/*
 * Tests the run header that BuildRunHeader writes into a state's OutText. HeaderOf builds a fresh
 * state, seeds OutText with leftover text and passes a fixed time, so a header that appends
 * instead of replacing, or that reads the clock itself, shows up. LinesOf splits the header at CR
 * LF and flags any text after the last break. One test matches the defaults letter for letter; the
 * other changes one input at a time and checks only the line it affects, then checks that unused
 * fields stay out and how the date is formatted.
 */
#include "run_header.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

namespace {

// tm_mon counts from 0 and tm_year from 1900, so this time prints as "03-27-2001;14:05:09".
std::tm MarchThe27th() {
    std::tm t{};
    t.tm_year = 2001 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 27;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

std::string HeaderOf(const InputState &input, const std::tm &now = MarchThe27th()) {
    CalculationState s;
    s.input = input;
    // If BuildRunHeader appended rather than replaced, this text would lead the result and every
    // comparison would fail.
    s.OutText = "left from the previous run";
    BuildRunHeader(s, now);
    return s.OutText;
}

std::vector<std::string> LinesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Requires the header to end in CR LF: with "a\r\nb", start stops at 3 while the size is 4.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Catches any letter, blank or line break out of place in the header of the shipped
// defaults. Letters that look alike are spelled by code: "P" and "U" Latin in "Pн"/"Uн",
// Т Cyrillic (U+0422), А and В Cyrillic (U+0410, U+0412), "рад" Cyrillic, "o.e" Latin.
TEST(BuildRunHeader, DefaultsLetterForLetter) {
    const std::string expected =
        "                     03-27-2001;14:05:09\r\n"
        "Электромеханические переходные процессы в асинхронном двигателе\r\n"
        "Паспорт АД.\r\n"
        "P\u043d=9\u041a\u0412\u0442\r\n"
        "U\u043d=380\u0412\r\n"
        "n=950об/мин\r\n"
        "\r\n"
        "активное сопротивление статора (r)=0,035\r\n"
        "индукт. сопр. рассеивания статора(Xs)=0,071\r\n"
        "активное сопротивление ротора(Rf)=0,02\r\n"
        "инд. сопр. рассеив. ротора (Xsf)=0,12\r\n"
        "инд. сопротивление взаимоиндукции(Xm)=2\r\n"
        "инерционная постоянная агрегата(Hj)=157\r\n"
        "начальная фаза напряжения сети(G0)=0\r\n"
        "\u04221(начало действия возмущения)=250\r\n"
        "\u04222(конец действия возмущения)=300\r\n"
        "момент сопротивления=0,15\r\n"
        " - Координаты  \u0410, \u0412\r\n"
        " t(\u0440\u0430\u0434.)  Uc[o.e]  W(t)[o.e.]  Me(t)[o.e.]  I[o.e.] \r\n";
    const std::string header = HeaderOf(InputState{});
    EXPECT_EQ(header, expected);
    // 19 CR LF pairs, which matches 17 text lines, one empty line and the column titles line.
    EXPECT_EQ(LinesOf(header).size(), 19u);
}

// Catches lines that follow the wrong option button, fields converted instead of copied,
// blanks trimmed, or a date that follows the locale instead of mm-dd-yyyy.
TEST(BuildRunHeader, LinesFollowTheInputsAsTyped) {
    struct Case {
        const char *what;
        void (*change)(InputState &);
        int line; // 1-based
        const char *text;
    };
    const std::array cases = {
        Case{"U,V coordinates", [](InputState &in) { in.SelectCoordinates(true); }, 18,
             " - Координаты  U,V"},
        Case{"А, В coordinates", [](InputState &in) { in.SelectCoordinates(false); }, 18,
             " - Координаты  \u0410, \u0412"},
        Case{"a single blank in Pн", [](InputState &in) { in.Text1[15] = " "; }, 4,
             "P\u043d= \u041a\u0412\u0442"},
        Case{"an empty Uн", [](InputState &in) { in.Text1[16] = ""; }, 5, "U\u043d=\u0412"},
        Case{"a field copied, not converted", [](InputState &in) { in.Text1[0] = " 3.50e0 "; }, 8,
             "активное сопротивление статора (r)= 3.50e0 "},
    };
    // Each case starts from default inputs, so a mismatch points at the single change.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        InputState input;
        c.change(input);
        const auto lines = LinesOf(HeaderOf(input));
        ASSERT_EQ(lines.size(), 19u);
        EXPECT_EQ(lines[c.line - 1], c.text);
    }

    InputState others;
    // These fields feed the run but not the header, so none of the markers may appear in it.
    for (int i : {10, 11, 12, 13, 14, 18})
        others.Text1[i] = "marker" + std::to_string(i);
    others.Text2 = others.Text3 = others.Text5 = "marker";
    EXPECT_EQ(HeaderOf(others).find("marker"), std::string::npos);

    // A zeroed tm gives 00:00:00, and tm_mon 11 is December; the date still follows 21 blanks.
    std::tm midnight{};
    midnight.tm_year = 1999 - 1900;
    midnight.tm_mon = 11;
    midnight.tm_mday = 31;
    EXPECT_EQ(LinesOf(HeaderOf(InputState{}, midnight))[0],
              std::string(21, ' ') + "12-31-1999;00:00:00");
}

} // namespace
