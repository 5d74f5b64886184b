/*
 * Keeps the table of inputs in fixed constexpr arrays and answers lookups on it. Fields ties each
 * key either to a Text1 slot by index or to an InputState string member. Curves ties each curve
 * name to its Check1 tick. Choices pairs each word-valued input with getter and setter function
 * pointers. Lookups scan the arrays for an exact, case-sensitive key, so "n" and "N" are different
 * fields. The setters report a bad word by returning it and leave the state as it was.
 */
#include "input_fields.h"

#include "inputs/captions.h"

#include <algorithm>
#include <array>

namespace {

// A Text1 field is marked by a null member pointer; its caption is taken from the caption table at
// the same index, and its conversion defaults to a number.
constexpr InputField Text1Field(std::string_view key, int index,
                                FieldConversion conversion = FieldConversion::Number) {
    return {key, captions::Text1Caption(index), conversion, index, nullptr};
}

// Index −1 is never used for a member field, because Text() goes through the pointer whenever it
// is set.
constexpr InputField MemberField(std::string_view key, std::string_view caption,
                                 FieldConversion conversion, std::string InputState::*member) {
    return {key, caption, conversion, -1, member};
}

// Text5 holds a speed in rpm whatever its label says in U,V, so it is captioned as a speed.
constexpr std::array<InputField, 43> Fields = {
    Text1Field("r", 0),
    Text1Field("Xs", 1),
    Text1Field("Rf", 2),
    Text1Field("Xsf", 3),
    Text1Field("Xm", 4),
    Text1Field("Hj", 5),
    Text1Field("G0", 6),
    Text1Field("T1", 7),
    Text1Field("T2", 8),
    Text1Field("Mc", 9),
    Text1Field("Pi", 11),
    Text1Field("Tmax", 13),
    Text1Field("Ymax", 18),
    MemberField("N", captions::Label3, FieldConversion::Integer, &InputState::Text2),
    MemberField("print-step", captions::Label5, FieldConversion::Integer, &InputState::Text3),
    MemberField("speed0", captions::Label6Speed, FieldConversion::Number, &InputState::Text5),
    Text1Field("Pn", 15, FieldConversion::Text),
    Text1Field("Un", 16, FieldConversion::Text),
    Text1Field("n", 17),
    Text1Field("file", 14, FieldConversion::Text),
    MemberField("Ud", captions::UdCaption, FieldConversion::Number, &InputState::Ud),
    MemberField("M0", captions::M0Caption, FieldConversion::Number, &InputState::M0),
    MemberField("Rf2", captions::Rf2Caption, FieldConversion::Number, &InputState::Rf2),
    MemberField("Xsf2", captions::Xsf2Caption, FieldConversion::Number, &InputState::Xsf2),
    MemberField("f", captions::FrequencyCaption, FieldConversion::Number, &InputState::f),
    MemberField("eta", captions::EfficiencyCaption, FieldConversion::Number, &InputState::eta),
    MemberField("cosphi", captions::PowerFactorCaption, FieldConversion::Number,
                &InputState::cosphi),
    MemberField("In", captions::RatedCurrentCaption, FieldConversion::Number, &InputState::In),
    MemberField("ki", captions::StartingCurrentCaption, FieldConversion::Number, &InputState::ki),
    MemberField("kp", captions::StartingTorqueCaption, FieldConversion::Number, &InputState::kp),
    MemberField("kmax", captions::BreakdownTorqueCaption, FieldConversion::Number,
                &InputState::kmax),
    MemberField("J", captions::MotorInertiaCaption, FieldConversion::Number, &InputState::J),
    MemberField("J-load", captions::LoadInertiaCaption, FieldConversion::Number,
                &InputState::Jload),
    MemberField("tLR_cold", captions::ColdStallTimeCaption, FieldConversion::Number,
                &InputState::tLR_cold),
    MemberField("tLR_hot", captions::HotStallTimeCaption, FieldConversion::Number,
                &InputState::tLR_hot),
    MemberField("tau_th", captions::ThermalTimeConstantCaption, FieldConversion::Number,
                &InputState::tau_th),
    MemberField("pause", captions::PauseCaption, FieldConversion::Number, &InputState::pause),
    MemberField("kx", captions::KxCaption, FieldConversion::Number, &InputState::kx),
    MemberField("kFe", captions::LossFeCaption, FieldConversion::Number, &InputState::kFe),
    MemberField("kMech", captions::LossMechCaption, FieldConversion::Number, &InputState::kMech),
    MemberField("kAdd", captions::LossAddCaption, FieldConversion::Number, &InputState::kAdd),
    MemberField("Mc_Mn", captions::McShareCaption, FieldConversion::Number, &InputState::McMn),
    MemberField("M0_Mn", captions::M0ShareCaption, FieldConversion::Number, &InputState::M0Mn),
};

struct Curve {
    std::string_view name;
    int box; // Check1(box)
};
// The order here is the order CurveList writes names in; box 0 belongs to no curve.
constexpr std::array<Curve, 4> Curves = {Curve{"voltage", 4}, Curve{"torque", 1}, Curve{"speed", 2},
                                         Curve{"current", 3}};

} // namespace

std::span<const InputField> InputFields() {
    return Fields;
}

// Every key in Fields is distinct, so the first match is the only one. The pointer refers to the
// static table.
const InputField *FindInputField(std::string_view key) {
    const auto found = std::find_if(Fields.begin(), Fields.end(),
                                    [key](const InputField &f) { return f.key == key; });
    return found == Fields.end() ? nullptr : &*found;
}

bool IsFitSettingKey(std::string_view key) {
    return key == "kx" || key == "kFe" || key == "kMech" || key == "kAdd";
}

bool IsLoadShareKey(std::string_view key) {
    return key == "Mc_Mn" || key == "M0_Mn";
}

std::string_view CoordinatesWord(const InputState &in) {
    // Option1 set means the U,V axes.
    return in.Option1 ? "uv" : "ab";
}

bool SetCoordinatesWord(InputState &in, std::string_view word) {
    // The word is checked before anything is selected, so an unknown word leaves the state
    // untouched.
    if (word != "ab" && word != "uv")
        return false;
    in.SelectCoordinates(word == "uv");
    return true;
}

std::string CurveList(const InputState &in) {
    std::string list;
    // Walks Curves, not Check1, so names come out in the table's order: with boxes 1 and 4 ticked
    // the list is "voltage,torque".
    for (const Curve &c : Curves) {
        if (!in.Check1[c.box])
            continue;
        if (!list.empty())
            list += ',';
        list += c.name;
    }
    return list;
}

std::optional<std::string> SetCurveList(InputState &in, std::string_view list) {
    // Starts with all four curves cleared and box 0 as it is. The ticks are written to the state
    // only after every name has parsed, so a bad name changes nothing.
    std::array<bool, 5> ticked = {in.Check1[0], false, false, false, false};
    // An empty list ends at once and clears all four. A trailing comma also just ends the loop,
    // but an empty name between commas (",,") matches no curve and is returned.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto found = std::find_if(Curves.begin(), Curves.end(),
                                        [name](const Curve &c) { return c.name == name; });
        if (found == Curves.end())
            return std::string(name);
        // A name listed twice simply ticks its box twice.
        ticked[found->box] = true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    in.Check1 = ticked;
    return std::nullopt;
}

std::string_view Text1Key(int index) {
    const auto found = std::find_if(Fields.begin(), Fields.end(), [index](const InputField &f) {
        // Only fields without a member pointer count, so member fields never match an index.
        return !f.member && f.text1Index == index;
    });
    return found == Fields.end() ? std::string_view() : found->key;
}

namespace {

// Builds a ChoiceInput for an enum member of InputState. The word and parse functions are template
// arguments, so the lambdas capture nothing and convert to the plain function pointers ChoiceInput
// holds.
template <class Kind, std::string_view (*Word)(Kind),
          std::optional<Kind> (*FromWord)(std::string_view), Kind InputState::*member>
constexpr ChoiceInput KindChoice(std::string_view key, std::string_view words) {
    return {key, words, [](const InputState &in) { return std::string(Word(in.*member)); },
            [](InputState &in, std::string_view word) -> std::optional<std::string> {
                // An unknown word is returned as given, and the member keeps its value.
                const std::optional<Kind> kind = FromWord(word);
                if (!kind)
                    return std::string(word);
                in.*member = *kind;
                return std::nullopt;
            }};
}

// Gives the coordinate word functions the signatures ChoiceInput's get and set need.
std::string CoordinatesText(const InputState &in) {
    return std::string(CoordinatesWord(in));
}
std::optional<std::string> SetCoordinatesText(InputState &in, std::string_view word) {
    if (!SetCoordinatesWord(in, word))
        return std::string(word);
    return std::nullopt;
}

// Wrappers of the exact type std::string_view(Kind) that KindChoice's Word parameter takes.
constexpr std::string_view InterruptionWordOf(InterruptionKind k) {
    return InterruptionWord(k);
}
constexpr std::string_view LoadWordOf(LoadKind k) {
    return LoadWord(k);
}
constexpr std::string_view RotorWordOf(RotorKind k) {
    return RotorWord(k);
}
constexpr std::string_view StartWordOf(StartKind k) {
    return StartWord(k);
}

// The words text is only for listing; each setter parses the words itself.
const std::array<ChoiceInput, 6> Choices = {
    ChoiceInput{"coords", "ab|uv", CoordinatesText, SetCoordinatesText},
    ChoiceInput{"curves", "voltage,torque,speed,current", CurveList, SetCurveList},
    KindChoice<InterruptionKind, InterruptionWordOf, InterruptionFromWord,
               &InputState::interruption>("interruption", "short|open"),
    KindChoice<LoadKind, LoadWordOf, LoadFromWord, &InputState::load>("load", "constant|fan|table"),
    KindChoice<RotorKind, RotorWordOf, RotorFromWord, &InputState::rotor>("rotor", "single|double"),
    KindChoice<StartKind, StartWordOf, StartFromWord, &InputState::start>("start",
                                                                          "standstill|steady"),
};

} // namespace

std::span<const ChoiceInput> ChoiceInputs() {
    return Choices;
}

// The same exact-key linear lookup as FindInputField, over Choices.
const ChoiceInput *FindChoiceInput(std::string_view key) {
    const auto found = std::find_if(Choices.begin(), Choices.end(),
                                    [key](const ChoiceInput &c) { return c.key == key; });
    return found == Choices.end() ? nullptr : &*found;
}

// Only a short interruption gives the dip level a meaning.
bool DipLevelApplies(const InputState &in) {
    return in.interruption == InterruptionKind::Short;
}
