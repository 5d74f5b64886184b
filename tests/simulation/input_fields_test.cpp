#include "input_fields.h"
#include "inputs/captions.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using captions::Text1Caption;

// Catches a key tied to the wrong text or caption: each key reaches the field the main window
// shows under that caption, whose shipped default is the designed one.
TEST(InputFields, EveryKeyReachesItsFieldAndCaption) {
    struct Case {
        const char *key;
        std::string_view caption;
        const char *shippedDefault;
        FieldConversion conversion;
    };
    using enum FieldConversion;
    const std::array cases = {
        Case{"r", Text1Caption(0), "0,035", Number},
        Case{"Xs", Text1Caption(1), "0,071", Number},
        Case{"Rf", Text1Caption(2), "0,02", Number},
        Case{"Xsf", Text1Caption(3), "0,12", Number},
        Case{"Xm", Text1Caption(4), "2", Number},
        Case{"Hj", Text1Caption(5), "157", Number},
        Case{"G0", Text1Caption(6), "0", Number},
        Case{"T1", Text1Caption(7), "250", Number},
        Case{"T2", Text1Caption(8), "300", Number},
        Case{"Mc", Text1Caption(9), "0,15", Number},
        Case{"Pi", Text1Caption(11), "3,141594", Number},
        Case{"Tmax", Text1Caption(13), "400", Number},
        Case{"Ymax", Text1Caption(18), "7", Number},
        Case{"N", captions::Label3, "6", Integer},
        Case{"print-step", captions::Label5, "10", Integer},
        Case{"speed0", captions::Label6Speed, "0", Number},
        Case{"Pn", Text1Caption(15), "9", Text},
        Case{"Un", Text1Caption(16), "380", Text},
        Case{"n", Text1Caption(17), "950", Number},
        Case{"file", Text1Caption(14), "AD-REZ1.DAT", Text},
        Case{"Ud", captions::UdCaption, "0", Number},
        Case{"M0", captions::M0Caption, "0", Number},
        Case{"Rf2", captions::Rf2Caption, "0,08", Number},
        Case{"Xsf2", captions::Xsf2Caption, "0,06", Number},
        Case{"f", captions::FrequencyCaption, "50", Number},
        Case{"eta", captions::EfficiencyCaption, "", Number},
        Case{"cosphi", captions::PowerFactorCaption, "", Number},
        Case{"In", captions::RatedCurrentCaption, "", Number},
        Case{"ki", captions::StartingCurrentCaption, "", Number},
        Case{"kp", captions::StartingTorqueCaption, "", Number},
        Case{"kmax", captions::BreakdownTorqueCaption, "", Number},
        Case{"J", captions::MotorInertiaCaption, "", Number},
        Case{"J-load", captions::LoadInertiaCaption, "0", Number},
        Case{"tLR_cold", captions::ColdStallTimeCaption, "", Number},
        Case{"tLR_hot", captions::HotStallTimeCaption, "", Number},
        Case{"tau_th", captions::ThermalTimeConstantCaption, "", Number},
        Case{"pause", captions::PauseCaption, "0", Number},
        Case{"kx", captions::KxCaption, "1", Number},
        Case{"kFe", captions::LossFeCaption, "0,12", Number},
        Case{"kMech", captions::LossMechCaption, "0,14", Number},
        Case{"kAdd", captions::LossAddCaption, "", Number},
        Case{"Mc_Mn", captions::McShareCaption, "", Number},
        Case{"M0_Mn", captions::M0ShareCaption, "", Number},
    };
    ASSERT_EQ(InputFields().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.key);
        const InputField *field = FindInputField(c.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field, &InputFields()[i]); // the table keeps the command line's order
        EXPECT_EQ(field->caption, c.caption);
        EXPECT_EQ(field->Text(InputState{}), c.shippedDefault);
        EXPECT_EQ(field->conversion, c.conversion);
    }
    EXPECT_EQ(FindInputField("xs"), nullptr);
    EXPECT_EQ(FindInputField("coords"), nullptr);
}

// Catches two keys sharing one text, or a text of the window that no key reaches: writing a
// mark through every key marks every field except the hidden Text1(10) and Text1(12).
TEST(InputFields, KeysAndTextsCorrespondOneToOne) {
    InputState in;
    for (const InputField &field : InputFields())
        field.Text(in) = "#" + std::string(field.key);
    for (const InputField &field : InputFields())
        EXPECT_EQ(field.Text(in), "#" + std::string(field.key));
    std::set<std::string> marks;
    for (int i = 0; i < 19; ++i)
        if (i != 10 && i != 12)
            marks.insert(in.Text1[i]);
    for (const std::string *text :
         {&in.Text2, &in.Text3, &in.Text5,  &in.Ud,  &in.M0,    &in.Rf2, &in.Xsf2,
          &in.f,     &in.eta,   &in.cosphi, &in.In,  &in.ki,    &in.kp,  &in.kmax,
          &in.J,     &in.Jload, &in.kx,     &in.kFe, &in.kMech, &in.kAdd,
          &in.tLR_cold, &in.tLR_hot, &in.tau_th, &in.pause, &in.McMn, &in.M0Mn})
        marks.insert(*text);
    EXPECT_EQ(marks.size(), InputFields().size());
    for (const std::string &mark : marks)
        EXPECT_EQ(mark[0], '#') << mark;
    EXPECT_EQ(in.Text1[10], InputState{}.Text1[10]);
    EXPECT_EQ(in.Text1[12], "");
}

// Catches a coordinate or curve word that does not read back, a list that keeps curves it
// does not name, or a bad name that half-applies.
TEST(InputFields, CoordinateAndCurveWords) {
    InputState in;
    EXPECT_EQ(CoordinatesWord(in), "ab");
    EXPECT_TRUE(SetCoordinatesWord(in, "uv"));
    EXPECT_TRUE(in.Option1 && !in.Option2);
    EXPECT_EQ(CoordinatesWord(in), "uv");
    EXPECT_FALSE(SetCoordinatesWord(in, "AB"));
    EXPECT_EQ(CoordinatesWord(in), "uv");

    EXPECT_EQ(CurveList(InputState{}), "voltage,torque,speed,current");
    struct Case {
        const char *list, *reads;
    };
    const std::array cases = {
        Case{"", ""},
        Case{"current,voltage", "voltage,current"},
        Case{"speed", "speed"},
        Case{"torque,torque", "torque"},
        Case{"voltage,torque,speed,current", "voltage,torque,speed,current"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        InputState ticks;
        EXPECT_EQ(SetCurveList(ticks, c.list), std::nullopt);
        EXPECT_EQ(CurveList(ticks), c.reads);
        EXPECT_FALSE(ticks.Check1[0]);
    }
    InputState ticks;
    SetCurveList(ticks, "speed");
    EXPECT_EQ(SetCurveList(ticks, "torque,Speed"), "Speed");
    EXPECT_EQ(SetCurveList(ticks, "torque,,speed"), "");
    EXPECT_EQ(CurveList(ticks), "speed");
}

} // namespace

namespace {

// Catches a choice whose word does not come back as set, or a wrong word that changes the
// inputs: every choice of the table takes each of its words, gives it back, and refuses
// another word by naming it, the inputs as they were.
TEST(InputFields, ChoicesTakeAndGiveBackTheirWords) {
    const struct {
        const char *key;
        std::vector<const char *> words;
    } cases[] = {
        {"coords", {"uv", "ab"}},
        {"curves", {"torque,current", "", "voltage,torque,speed,current"}},
        {"interruption", {"open", "short"}},
        {"load", {"fan", "constant"}},
        {"rotor", {"double", "single"}},
        {"start", {"steady", "standstill"}},
    };
    ASSERT_EQ(ChoiceInputs().size(), std::size(cases));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const ChoiceInput *choice = FindChoiceInput(c.key);
        ASSERT_NE(choice, nullptr);
        InputState in;
        for (const char *word : c.words) {
            EXPECT_EQ(choice->set(in, word), std::nullopt);
            EXPECT_EQ(choice->get(in), word);
        }
        const InputState before = in;
        EXPECT_EQ(choice->set(in, "nonsense"), "nonsense");
        EXPECT_EQ(choice->get(in), choice->get(before));
    }
    EXPECT_EQ(FindChoiceInput("r"), nullptr);
}

} // namespace
