// The options of motorstart-cli, in one table: each option is one row naming what it sets and
// the commands that take it, so a new option is one more row (and, for a new output, one more
// member of CliSettings). The fields come from the one table of the inputs (input_fields.h).
#pragma once

#include "fit/catalogue_fit.h"
#include "input_state.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What motorstart-cli is asked to do: the plain calculation, or one of the analyses, named by
// the first argument.
enum class Command { Run, CheckStep, Characteristic, SelfStart, Sweep, Fit, Group };

// A set of commands, one bit each.
using CommandSet = unsigned;
constexpr CommandSet Only(Command c) {
    return 1u << static_cast<unsigned>(c);
}
inline constexpr CommandSet AllCommands = 0x7F;
inline constexpr CommandSet AllAnalyses = AllCommands & ~Only(Command::Run);

// A range of a sweep: the field's key and the numbers it takes, FROM to TO in COUNT steps.
struct SweepRange {
    std::string key;
    double from = 0, to = 0;
    int count = 0;
};

// What one invocation asks for: the main window's inputs, starting from the shipped defaults
// or from a parameter file, and where the outputs go.
struct CliSettings {
    Command command = Command::Run;
    InputState input;
    std::string paramsPath;      // the inputs start from this file; empty: the shipped defaults
    std::string saveParamsPath;  // the inputs are saved here; empty: not saved
    bool noRun = false;          // only save the inputs
    std::string loadTablePath;   // --load-table: the CSV read into the inputs' load curve
    std::string groupPath;       // group FILE
    bool groupSelfStart = false; // group FILE self-start: the group's critical outage
    std::vector<std::string> typedKeys; // the fields and choices typed, in order
    // fit: the rotor to fit (--rotor, auto unless typed); kx and the loss split are inputs.
    FitRotor fitRotor = FitRotor::Auto;
    // fit --catalogue: a table of lines, one parameter file each.
    std::string catalogueTable;
    bool UdGiven = false;  // --Ud was typed: it has no meaning with an open circuit
    std::string dir = "."; // the results file's folder
    std::string tablePath; // the table window's text; empty: not written
    std::string csvPath;   // CSV rows; empty: not written ("-" for a sweep)
    long csvEvery = 0;     // the plain run's CSV: every K-th step; 0: the stored samples
    std::string pngPath;   // a picture; empty: not written
    std::string svgPath;
    std::string pdfPath;
    std::string jsonPath; // an analysis' result; "-" standard output; empty: none
    bool si = false;      // characteristic: the report's table and the picture in N·m, A, rpm
    // Analyses: their own inputs, as typed (converted by the analysis, which names them).
    std::string within;                 // self-start: the allowed recovery time, rad
    std::string maxOutage;              // self-start: the longest outage tried, rad
    bool thermal = false; // self-start: a probe must also keep within the rotor's capacity
    std::vector<SweepRange> ranges;     // sweep: one or two
    int jobs = 0;                       // sweep: threads; 0: every core
    int shardIndex = 0, shardCount = 1; // sweep: the rows with index = K (mod M)
    char decimalSeparator = '.';
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// The help of an option is grouped under a heading.
enum class OptionSection { Fields, Catalogue, Model, ParameterFiles, Analysis, Outputs };

struct CliOption {
    std::string_view name;      // typed after "--"
    std::string_view valueName; // shown in the help; empty for a flag
    std::string help;           // the help line, from the message catalogue
    // Sets the value; returns a usage error naming what was typed, or nothing.
    std::function<std::optional<std::string>(CliSettings &, std::string_view)> apply;
    OptionSection section = OptionSection::Fields;
    CommandSet commands = AllCommands; // the commands it acts in, listed in their help
    // Commands that take it though it changes nothing there (a run's graph settings typed
    // to an analysis with the run's other options): accepted, but not offered in their help.
    CommandSet tolerated = 0;
};

// The rows of the options a command takes, in the order of its help.
std::vector<const CliOption *> OptionsOf(Command command);

// The command's word ("check-step", ...); "" for the plain run.
std::string_view CommandWord(Command command);

struct CliError {
    std::string message;
    bool usage = true; // a usage error; otherwise the parameter file could not be used
};

// The settings, or the error naming the offending argument or the parameter file. The decimal
// separator starts as the one of the user's locale; the inputs start from --params's file
// when given, and the other options change them whatever their order.
std::variant<CliSettings, CliError> ParseCommandLine(const std::vector<std::string> &args);

// The names of the outputs the settings ask for (the sweep's rows included, "-" by default),
// each once; the results file, a field, is not among them.
std::vector<const std::string *> OutputNames(const CliSettings &settings);

// The Russian help of a command: usage, what it does, every option with its field, the exit
// statuses; the plain run's help also lists the subcommands.
std::string HelpText(Command command = Command::Run);
