// Every input of a calculation by its key: the option name of the command line, the key of a
// parameter file and the FIELD of a sweep. This table is the one place that ties a key to a
// text of InputState and to its caption; the coordinate choice, the curve ticks and the model
// option kinds, which are no texts, have their words here too.
#pragma once

#include "input_state.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// How a run reads the field's text.
enum class FieldConversion {
    Number,  // single precision
    Integer, // 16-bit, ties to even
    Text,    // never converted: a file name or a nameplate entry
};

struct InputField {
    std::string_view key;
    std::string_view caption; // as the main window shows it
    FieldConversion conversion;
    int text1Index;                  // Text1(text1Index), or -1 for the fields below
    std::string InputState::*member; // Text2, Text3, Text5, Ud, M0; null for Text1

    std::string &Text(InputState &in) const { return member ? in.*member : in.Text1[text1Index]; }
    const std::string &Text(const InputState &in) const {
        return member ? in.*member : in.Text1[text1Index];
    }
};

// The fields in the command line's order (r, Xs, ..., n, file), then the model options' texts,
// Ud, M0, the second cage, the catalogue line and how the fit takes it.
std::span<const InputField> InputFields();

// The field with this key (case matters), or null.
const InputField *FindInputField(std::string_view key);

// Whether the field tells the fit how to take the catalogue line (kx and the loss split): read
// by the fit alone, never by a run, so nothing else offers it.
bool IsFitSettingKey(std::string_view key);

// Whether the field gives a load torque as a share of Mн (Mc_Mn, M0_Mn): empty unless typed,
// and then written, so a file that uses none reads and writes as before.
bool IsLoadShareKey(std::string_view key);

// The key of the field Text1(index): "r" for 0, … ; "" for an index no field has.
std::string_view Text1Key(int index);

// An input that is a choice among words rather than a text: the axes, the curves (a list of
// words), the interruption, the load and the rotor. The command line's options, parameter
// files and the window's files iterate this table as they iterate the fields.
struct ChoiceInput {
    std::string_view key;
    std::string_view words; // as the help lists them: "ab|uv", "short|open"
    std::string (*get)(const InputState &);
    // Sets the choice from its text; the word that is no choice (or the whole text) when it
    // fails, changing nothing.
    std::optional<std::string> (*set)(InputState &, std::string_view);
};

std::span<const ChoiceInput> ChoiceInputs();
// The choice with this key, or null.
const ChoiceInput *FindChoiceInput(std::string_view key);

// Whether the dip level Ud means anything for the inputs' interruption: a short one drops the
// supply to Ud, an open one disconnects the stator. The one rule the reading (Ud other than 0
// fails), the command line (--Ud is refused) and the options dialog (the field greyed) follow.
bool DipLevelApplies(const InputState &in);

// The coordinate choice as "ab" (А, В) or "uv" (U,V).
std::string_view CoordinatesWord(const InputState &in);
// Selects the coordinates by their word; false, changing nothing, for any other word.
bool SetCoordinatesWord(InputState &in, std::string_view word);

// The ticked curves of Check1(1..4) as a comma-separated list of their names, in the order
// voltage, torque, speed, current; "" when none is ticked.
std::string CurveList(const InputState &in);
// Ticks the listed curves and clears the others ("" clears all four; the hidden Check1(0)
// stays). A name that is no curve is returned, and the ticks stay as they were.
std::optional<std::string> SetCurveList(InputState &in, std::string_view list);
