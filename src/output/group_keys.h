// Every key of a group file by its table ([bus] or [[motor]]): where the group holds its text,
// the rule its text is read by and the caption the group window shows it under. The reader, the
// writer, the window's form and table, the study's conversion and the sweep's keys iterate this
// table, as a motor's inputs iterate the input table; a key that is in neither this table nor
// (in a [[motor]] table) among the motor's parameter-file keys is no key of a group file.
#pragma once

#include "group_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class GroupFileTable { Bus, Motor, Reserve };

// Where a key's text lives.
enum class GroupKeyHome {
    Bus,        // a text of the bus's own (GroupFileBus::*busText), [bus]'s or [reserve]'s
    Run,        // the run's field or choice of the bus's inputs, by the input table's key
    Motor,      // a text of the group's own (GroupFileMotor::*motorText)
    MotorInput, // the motor's parameter-file field or choice, by the input table's key
};

// How the study reads the text.
enum class GroupKeyRule {
    Positive,    // a number above 0
    NonNegative, // a number of 0 or more: zero means the term is absent
    WholeCount,  // a whole number of motors, from 1 to GroupMaxMotorCount
    Choice,      // a word of the input table's choice of that key
    Text,        // a name or a path: any text without control characters
    AsRun,       // a run's field: read as a lone motor's run reads it
    Time,        // a time of the run, 0 or more, in radians of the supply period
    Level,       // a share strictly between 0 and 1
    Angle,       // an angle in degrees, any finite number
};

// Where the group window shows the key; Nowhere keeps the file's text as it came.
enum class GroupKeyShown { Nowhere, BusBox, EventBox, RunBox, Column };

struct GroupKey {
    std::string_view key;
    std::string_view caption; // as the window shows it; empty where it is not shown
    GroupFileTable table;
    GroupKeyHome home;
    GroupKeyRule rule;
    GroupKeyShown shown;
    std::string GroupFileBus::*busText = nullptr;
    std::string GroupFileMotor::*motorText = nullptr;
    // A time: radians of the supply's time as before, or seconds when "с" follows the number.
    bool time = false;
};

// In the order the writer writes them.
std::span<const GroupKey> GroupKeys();
const GroupKey *FindGroupKey(GroupFileTable table, std::string_view key);

// The key's text, or null for a choice (its word is the input table's get and set).
std::string *GroupKeyText(const GroupKey &key, GroupFileBus &bus);
const std::string *GroupKeyText(const GroupKey &key, const GroupFileBus &bus);
std::string *GroupKeyText(const GroupKey &key, GroupFileMotor &motor);
const std::string *GroupKeyText(const GroupKey &key, const GroupFileMotor &motor);

// The time rule every time key reads its text by: a bare number, or one followed by "рад"
// ("rad"), is radians of the supply's time (ω_b·t, 1 с at 50 Гц is 314,16 рад); a number followed
// by "с" ("s") is seconds. The text in radians as the key's rule reads it: radians as typed,
// seconds times 2πf written as the shortest text that reads back to the same number (a single
// for a run's field, a double for the group's own keys), so a file in seconds runs as the file
// with these texts in radians, to the last digit. A text with no such unit, or no number before
// it, comes back as it is, for the key's rule to refuse naming it.
std::string TimeTextInRadians(const GroupKey &key, std::string_view text, double f_Hz);
// The number and the unit of a time text: seconds or radians (bare or "рад"); null when the
// text holds no number with one of these units.
struct TimeText {
    double value = 0;
    bool seconds = false;
};
std::optional<TimeText> ReadTimeText(std::string_view text);
// A time in seconds as its key's field shows it, to six significant digits: "0,6 с".
std::string SecondsText(double seconds, char separator);
// A time text as a form shows it in seconds ("0,6 с") or radians (a bare number), to single
// precision; a text that is no time comes back as it is.
std::string TimeTextShown(std::string_view text, bool seconds, double f_Hz, char separator);
// A time as a form's field holds it, for the file: a bare number in a form that shows seconds
// is seconds, so it takes its unit; any other text is kept.
std::string TimeTextTyped(std::string_view text, bool seconds);

// Whether a [[motor]] table acts on this parameter-file key: the motor's own data. The run's
// fields are the bus's (every member reads the same step and events) and the results file,
// its print step, the graph's scale and curves belong to a lone motor's run; named in a
// [[motor]] table they would change nothing, so they are refused there.
bool IsMemberParameterKey(std::string_view key);

// Whether the text holds a control character (C0, DEL or C1 in UTF-8): a name or a path with
// one would act on a terminal it is printed to, or (a NUL) cut the path short.
bool HasControlCharacter(std::string_view text);

// A group file lists at most this many groups and this many motors in one group: a real
// section has tens of groups; beyond these a run would take days and the window's table would
// be no table to read.
inline constexpr std::size_t GroupFileMaxGroups = 500;
inline constexpr double GroupMaxMotorCount = 1e6;
