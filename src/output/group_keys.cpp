/*
 * Holds the table of every key a group file knows, each with its file table, home, rule, window
 * placement and where its text lives. Lookups find a key by table and name, and GroupKeyText
 * resolves a key to its stored string in a bus or a motor, either through a member pointer or
 * through the input field of the run or of the motor's parameters. The time helpers read a number
 * with an optional unit of seconds or radians and convert between the two at the bus frequency,
 * for reading, display and typing. IsMemberParameterKey and HasControlCharacter are the checks the
 * group-file reader applies to keys and texts.
 */
#include "group_keys.h"

#include "conversions.h"
#include "group/group_window_texts.h"
#include "input_fields.h"
#include "numbers/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numbers>
#include <utility>

namespace gw = group_window_texts;

namespace {

using Home = GroupKeyHome;
using Rule = GroupKeyRule;
using Shown = GroupKeyShown;

// The builders below fill the same eight-field GroupKey: bus and motor own keys carry a member
// pointer to their text, while Run and MotorInput keys carry none and are reached through input
// fields.
constexpr GroupKey BusText(std::string_view key, std::string_view caption, Rule rule,
                           std::string GroupFileBus::*text) {
    return {key, caption, GroupFileTable::Bus, Home::Bus, rule, Shown::BusBox, text, nullptr};
}

constexpr GroupKey Run(std::string_view key, std::string_view caption, Rule rule, Shown shown) {
    return {key, caption, GroupFileTable::Bus, Home::Run, rule, shown, nullptr, nullptr};
}

constexpr GroupKey MotorText(std::string_view key, std::string_view caption, Rule rule,
                             std::string GroupFileMotor::*text) {
    return {key, caption, GroupFileTable::Motor, Home::Motor, rule, Shown::Column, nullptr, text};
}

// A key of the bus's own the window shows with the supply's loss.
constexpr GroupKey BusEvent(std::string_view key, std::string_view caption, Rule rule,
                            std::string GroupFileBus::*text) {
    return {key, caption, GroupFileTable::Bus, Home::Bus, rule, Shown::EventBox, text, nullptr};
}

// A key of [reserve]: the reserve source's own.
constexpr GroupKey Reserve(std::string_view key, Rule rule, std::string GroupFileBus::*text) {
    // Reserve keys have the Bus home, because their text lives in GroupFileBus, but they have no
    // caption and are shown nowhere.
    return {key, {}, GroupFileTable::Reserve, Home::Bus, rule, Shown::Nowhere, text, nullptr};
}

// Marks a key whose value is a time, the keys the time helpers below apply to.
constexpr GroupKey Timed(GroupKey key) {
    key.time = true;
    return key;
}

constexpr GroupKey MotorInput(std::string_view key, std::string_view caption, Rule rule) {
    return {key,     caption, GroupFileTable::Motor, Home::MotorInput, rule, Shown::Column,
            nullptr, nullptr};
}

// The bus's keys in the order the writer has always written them (the nameplate's Un and f, the
// source, then the run's fields as a parameter file lists them); the motor's own keys before
// the parameter-file keys it overrides, in the window's column order.
constexpr std::array<GroupKey, 66> Keys = {
    Run("Un", gw::Un, Rule::Positive, Shown::BusBox),
    Run("f", gw::Frequency, Rule::Positive, Shown::BusBox),
    BusText("S", gw::SystemBase, Rule::Positive, &GroupFileBus::S),
    BusText("R", gw::R, Rule::NonNegative, &GroupFileBus::R),
    BusText("X", gw::X, Rule::NonNegative, &GroupFileBus::X),
    BusText("Sk", gw::Sk, Rule::Positive, &GroupFileBus::Sk),
    BusText("XR", gw::XR, Rule::Positive, &GroupFileBus::XR),
    BusText("E", gw::E, Rule::Positive, &GroupFileBus::E),
    Run("coords", gw::Axes, Rule::Choice, Shown::RunBox),
    Run("Pi", {}, Rule::AsRun, Shown::Nowhere),
    Run("N", gw::N, Rule::AsRun, Shown::RunBox),
    Timed(Run("Tmax", gw::Tmax, Rule::AsRun, Shown::RunBox)),
    Timed(Run("T1", gw::T1, Rule::AsRun, Shown::EventBox)),
    Timed(Run("T2", gw::T2, Rule::AsRun, Shown::EventBox)),
    Run("G0", {}, Rule::AsRun, Shown::Nowhere),
    Run("interruption", gw::Kind, Rule::Choice, Shown::EventBox),
    Run("Ud", gw::Ud, Rule::AsRun, Shown::EventBox),
    Run("start", gw::Start, Rule::Choice, Shown::RunBox),
    // The transfer onto the reserve: fixed, fast, in_phase or residual.
    BusEvent("transfer", gw::Transfer, Rule::Text, &GroupFileBus::transfer),
    Timed(BusEvent("breaker_time", gw::BreakerTime, Rule::Time, &GroupFileBus::breakerTime)),
    BusEvent("fast_angle", gw::FastAngle, Rule::Angle, &GroupFileBus::fastAngle),
    BusEvent("residual_level", gw::ResidualLevel, Rule::Level, &GroupFileBus::residualLevel),
    Timed(BusEvent("backup_at", gw::BackupAt, Rule::Time, &GroupFileBus::backupAt)),

    MotorText("name", gw::Columns[0], Rule::Text, &GroupFileMotor::name),
    MotorText("params", gw::Columns[1], Rule::Text, &GroupFileMotor::params),
    MotorText("count", gw::Columns[2], Rule::WholeCount, &GroupFileMotor::count),
    MotorText("S", gw::Columns[3], Rule::Positive, &GroupFileMotor::S),
    MotorInput("Mc", gw::Columns[4], Rule::AsRun),
    MotorInput("load", gw::Columns[5], Rule::Choice),
    MotorInput("M0", gw::Columns[6], Rule::AsRun),
    MotorText("trip_below", gw::Columns[7], Rule::Positive, &GroupFileMotor::tripBelow),
    Timed(MotorText("trip_after", gw::Columns[8], Rule::Positive, &GroupFileMotor::tripAfter)),
    Timed(MotorText("start_at", gw::StartColumns[0], Rule::Time, &GroupFileMotor::startAt)),
    Timed(MotorText("stop_at", gw::StartColumns[1], Rule::Time, &GroupFileMotor::stopAt)),
    Timed(
        MotorText("restart_after", gw::StartColumns[2], Rule::Time, &GroupFileMotor::restartAfter)),
    MotorText("feeder_R", gw::StartColumns[3], Rule::NonNegative, &GroupFileMotor::feederR),
    MotorText("feeder_X", gw::StartColumns[4], Rule::NonNegative, &GroupFileMotor::feederX),
    MotorText("tr_S", gw::StartColumns[5], Rule::Positive, &GroupFileMotor::trS),
    MotorText("tr_uk", gw::StartColumns[6], Rule::Positive, &GroupFileMotor::trUk),
    MotorText("tr_XR", gw::StartColumns[7], Rule::Positive, &GroupFileMotor::trXR),
    MotorText("device", gw::StartColumns[8], Rule::Text, &GroupFileMotor::device),
    // Ом, or per cent of the motor's own base with a "%" after the number.
    MotorText("device_X", gw::StartColumns[9], Rule::Text, &GroupFileMotor::deviceX),
    MotorText("device_tap", gw::StartColumns[10], Rule::Positive, &GroupFileMotor::deviceTap),
    Timed(MotorText("device_transition", gw::StartColumns[11], Rule::Time,
                    &GroupFileMotor::deviceTransition)),
    MotorText("device_U0", gw::StartColumns[12], Rule::Positive, &GroupFileMotor::deviceU0),
    Timed(MotorText("device_ramp", gw::StartColumns[13], Rule::Time, &GroupFileMotor::deviceRamp)),
    MotorText("device_Ilim", gw::StartColumns[14], Rule::Positive, &GroupFileMotor::deviceIlim),
    MotorText("device_bypass_speed", gw::StartColumns[15], Rule::Positive,
              &GroupFileMotor::deviceBypassSpeed),
    Timed(MotorText("device_bypass_at", gw::StartColumns[16], Rule::Time,
                    &GroupFileMotor::deviceBypassAt)),
    // A catalogue row's line and its load in shares of Mн: the motor's keys, read by the fit.
    MotorInput("Pn", gw::CatalogueColumns[0], Rule::AsRun),
    MotorInput("n", gw::CatalogueColumns[1], Rule::AsRun),
    MotorInput("eta", gw::CatalogueColumns[2], Rule::AsRun),
    MotorInput("cosphi", gw::CatalogueColumns[3], Rule::AsRun),
    MotorInput("ki", gw::CatalogueColumns[4], Rule::AsRun),
    MotorInput("kp", gw::CatalogueColumns[5], Rule::AsRun),
    MotorInput("kmax", gw::CatalogueColumns[6], Rule::AsRun),
    MotorInput("J", gw::CatalogueColumns[7], Rule::AsRun),
    MotorInput("J-load", gw::CatalogueColumns[8], Rule::AsRun),
    MotorInput("Mc_Mn", gw::CatalogueColumns[9], Rule::AsRun),
    MotorInput("M0_Mn", gw::CatalogueColumns[10], Rule::AsRun),

    Reserve("R", Rule::NonNegative, &GroupFileBus::reserveR),
    Reserve("X", Rule::NonNegative, &GroupFileBus::reserveX),
    Reserve("Sk", Rule::Positive, &GroupFileBus::reserveSk),
    Reserve("XR", Rule::Positive, &GroupFileBus::reserveXR),
    Reserve("E", Rule::Positive, &GroupFileBus::reserveE),
    Reserve("angle", Rule::Angle, &GroupFileBus::reserveAngle),
};

// The parameter-file keys a lone motor's run reads that a group member takes from the bus or
// does not produce.
constexpr std::array<std::string_view, 14> NotAMembersKeys = {
    "coords",       "Pi", "N",     "Tmax",       "T1",   "T2",   "G0",
    "interruption", "Ud", "start", "print-step", "Ymax", "file", "curves"};

} // namespace

std::span<const GroupKey> GroupKeys() {
    return Keys;
}

// The search matches on the table as well as the name because names repeat across tables: S is
// both a bus and a motor key, and R, X, Sk, XR and E are both bus and reserve keys.
const GroupKey *FindGroupKey(GroupFileTable table, std::string_view key) {
    const auto found = std::find_if(Keys.begin(), Keys.end(), [&](const GroupKey &k) {
        return k.table == table && k.key == key;
    });
    return found == Keys.end() ? nullptr : &*found;
}

// Bus-home keys give their member; Run-home keys give the input field's text inside bus.run, or
// null when no field has that name; motor keys give null here.
const std::string *GroupKeyText(const GroupKey &key, const GroupFileBus &bus) {
    if (key.home == Home::Bus)
        return &(bus.*key.busText);
    if (key.home != Home::Run)
        return nullptr;
    const InputField *field = FindInputField(key.key);
    return field ? &field->Text(bus.run) : nullptr;
}

std::string *GroupKeyText(const GroupKey &key, GroupFileBus &bus) {
    // The mutable overload reuses the const lookup; the bus passed in is not const, so the pointer
    // it returns may be written through.
    return const_cast<std::string *>(GroupKeyText(key, std::as_const(bus)));
}

// Motor-home keys give their member; MotorInput keys give the field's text in the motor's applied
// input, not in base; bus keys give null.
const std::string *GroupKeyText(const GroupKey &key, const GroupFileMotor &motor) {
    if (key.home == Home::Motor)
        return &(motor.*key.motorText);
    if (key.home != Home::MotorInput)
        return nullptr;
    const InputField *field = FindInputField(key.key);
    return field ? &field->Text(motor.motor.input) : nullptr;
}

std::string *GroupKeyText(const GroupKey &key, GroupFileMotor &motor) {
    return const_cast<std::string *>(GroupKeyText(key, std::as_const(motor)));
}

namespace {

// A unit word, and whether a number with it means seconds (true) or radians (false).
struct TimeUnit {
    std::string_view word;
    bool seconds;
};
// Longest first, so "рад" is not read as a number followed by something else. The Latin "c"
// looks like the Cyrillic one on every keyboard and means the same.
constexpr std::array<TimeUnit, 6> TimeUnits = {TimeUnit{"рад", false}, TimeUnit{"rad", false},
                                               TimeUnit{"с", true},    TimeUnit{"s", true},
                                               TimeUnit{"c", true},    TimeUnit{"", false}};

// Only spaces and tabs are trimmed.
std::string_view WithoutBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The shortest text that reads back as the same number, the decimal comma of the files.
template <class Number> std::string ShortestText(Number value) {
    // to_chars without a precision writes the shortest text that reads back to the same value of
    // that type, so a float gives fewer digits than the same value as a double.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string written(text, end);
    std::replace(written.begin(), written.end(), '.', ',');
    return written;
}

// The number before the unit, as typed.
std::optional<std::pair<std::string_view, bool>> NumberAndUnit(std::string_view text) {
    text = WithoutBlanks(text);
    // A unit whose number fails to parse does not end the search. "abc" ends with the Latin "c",
    // but "ab" is not a number, so the empty unit is tried last and the whole of "abc" fails too,
    // giving nullopt.
    for (const TimeUnit &unit : TimeUnits) {
        if (!text.ends_with(unit.word))
            continue;
        const std::string_view number =
            WithoutBlanks(text.substr(0, text.size() - unit.word.size()));
        if (!ParseDecimal(number).error)
            return std::pair{number, unit.seconds};
    }
    return std::nullopt;
}

} // namespace

std::optional<TimeText> ReadTimeText(std::string_view text) {
    const auto found = NumberAndUnit(text);
    if (!found)
        return std::nullopt;
    return TimeText{ParseDecimal(found->first).value, found->second};
}

std::string TimeTextInRadians(const GroupKey &key, std::string_view text, double f_Hz) {
    const auto found = NumberAndUnit(text);
    if (!found)
        return std::string(text);
    // A radian value is returned as its number without the unit, so "3 rad" becomes "3".
    if (!found->second)
        return std::string(found->first);
    // Example: "0,5 с" at 50 Hz is 0.5 × 2π × 50 ≈ 157.08 radians.
    const double radians = ParseDecimal(found->first).value * (2 * std::numbers::pi * f_Hz);
    // A run's field is read in single precision; the group's own keys in double.
    return key.rule == GroupKeyRule::AsRun ? ShortestText(static_cast<float>(radians))
                                           : ShortestText(radians);
}

// Six significant digits: a time shown in radians to single precision comes back as the
// seconds typed (157,0796 rad as 0,5 с, not 0,4999999 с).
std::string SecondsText(double seconds, char separator) {
    char text[64];
    // Example: 157.0796 radians over 2π × 50 is 0.49999998 seconds, which six significant digits
    // print as 0.5, followed by the Cyrillic "с" unit.
    const auto end =
        std::to_chars(text, text + sizeof text, seconds, std::chars_format::general, 6).ptr;
    std::string written(text, end);
    std::replace(written.begin(), written.end(), '.', separator);
    return written + " " + std::string(TimeUnits[2].word);
}

std::string TimeTextShown(std::string_view text, bool seconds, double f_Hz, char separator) {
    const std::optional<TimeText> time = ReadTimeText(text);
    // Text that does not read as a time, a time already in the wanted unit, or a frequency that is
    // not positive (NaN included) is shown exactly as typed.
    if (!time || time->seconds == seconds || !(f_Hz > 0))
        return std::string(text);
    const double omega = 2 * std::numbers::pi * f_Hz;
    return seconds ? SecondsText(time->value / omega, separator)
                   : FormatSingle(static_cast<float>(time->value * omega), separator);
}

std::string TimeTextTyped(std::string_view text, bool seconds) {
    const auto found = NumberAndUnit(text);
    // Only a bare number asked for in seconds changes: the trimmed text then equals the number,
    // and "2" becomes "2 с". Text that carries a unit, or is not a time, is left as typed.
    if (!seconds || !found || WithoutBlanks(text) != found->first)
        return std::string(text);
    return std::string(found->first) + " " + std::string(TimeUnits[2].word);
}

bool IsMemberParameterKey(std::string_view key) {
    // The exclusion list goes first, so a run key such as Tmax is refused even though it has an
    // input field.
    if (std::find(NotAMembersKeys.begin(), NotAMembersKeys.end(), key) != NotAMembersKeys.end())
        return false;
    return FindInputField(key) || FindChoiceInput(key) || key == "load_table";
}

bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Refuses bytes below 0x20 and 0x7F, and also 0xC2 followed by 0x80 to 0x9F, which is how
        // UTF-8 encodes the C1 controls U+0080 to U+009F.
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F))
            return true;
    }
    return false;
}
