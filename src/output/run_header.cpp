#include "run_header.h"

#include "inputs/captions.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace {

// "mm-dd-yyyy;hh:mm:ss" after 21 blanks, the same in every locale.
std::string DateAndTime(const std::tm &now) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d;%02d:%02d:%02d", now.tm_mon + 1, now.tm_mday,
                  now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
    return std::string(21, ' ') + text;
}

} // namespace

void BuildRunHeader(CalculationState &s, const std::tm &now) {
    using captions::Label1;
    const InputState &in = s.input;
    std::string &out = s.OutText;
    // One header line: its pieces joined with nothing between them, then CR LF.
    auto line = [&out](std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces)
            out += piece;
        out += "\r\n";
    };
    // A motor or disturbance line: the caption, "=", the field's text as typed.
    auto field = [&](int label, int text) { line({Label1[label], "=", in.Text1[text]}); };

    out.clear();
    line({DateAndTime(now)});
    line({captions::RunHeaderSubject});
    line({captions::RunHeaderNameplate});
    line({Label1[Label1RatedPower], "=", in.Text1[Text1RatedPower], Label1[Label1PowerUnit]});
    line({Label1[Label1RatedVoltage], "=", in.Text1[Text1RatedVoltage], Label1[Label1VoltageUnit]});
    line({Label1[Label1RatedSpeed], "=", in.Text1[Text1RatedSpeed], Label1[Label1SpeedUnit]});
    line({});
    field(2, 0);
    field(3, 1);
    field(4, 2);
    field(5, 3);
    field(6, 4);
    field(7, 5);
    field(8, 6);
    field(10, 7);
    field(11, 8);
    field(12, 9);
    line({" - ", in.Option1 ? captions::Option1 : captions::Option2});
    const auto &columns = captions::RunHeaderColumns;
    line({columns[0], columns[1], columns[2], columns[3], columns[4]});
}
