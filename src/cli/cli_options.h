// The options of motorstart-cli, in one table: each option is one row naming what it sets,
// so a new option is one more row (and, for a new output, one more member of CliSettings).
#pragma once

#include "input_state.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What one invocation asks for: the main window's fields, starting from the shipped defaults,
// and where the outputs go.
struct CliSettings {
    InputState input;
    std::string dir = "."; // the results file's folder
    std::string tablePath; // the table window's text; empty: not written
    std::string csvPath;   // every stored sample; empty: not written
    std::string pngPath;   // the graph as the window shows it; empty: not written
    std::string svgPath;
    std::string pdfPath;
    char decimalSeparator = '.';
    bool quiet = false;
    bool help = false;
    bool version = false;
};

struct CliOption {
    std::string_view name;      // typed after "--"
    std::string_view valueName; // shown in the help; empty for a flag
    std::string help;           // the help line, from the message catalogue
    // Sets the value; returns a usage error naming what was typed, or nothing.
    std::function<std::optional<std::string>(CliSettings &, std::string_view)> apply;
    bool beginsOutputs = false; // the help starts its output section here
};

const std::vector<CliOption> &CliOptionTable();

// The settings, or the usage error naming the offending argument. The decimal separator
// starts as the one of the user's locale.
std::variant<CliSettings, std::string> ParseCommandLine(const std::vector<std::string> &args);

// The Russian help: usage, every option with its field, the exit statuses.
std::string HelpText();
