/*
 * Builds the command line's option table once, from the input fields, the choice inputs and a
 * fixed list of further options. Each option carries a setter, a help section, the commands it
 * acts in and the commands that merely tolerate it. ParseCommandLine reads an optional subcommand
 * word, then splits every argument and checks it against the table. It loads the --params file
 * before applying any option, so typed values override the file. It then applies the options in
 * order and checks the rules between options for each command. HelpText lists one command's
 * options, grouped by section, with their help wrapped to the terminal width.
 */
#include "cli_options.h"

#include "conversions.h"
#include "decimal_separator.h"
#include "group_file.h"
#include "help/cli_messages.h"
#include "input_fields.h"
#include "inputs/captions.h"
#include "load_table_csv.h"
#include "parameter_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

namespace text = messages::cli;
using Error = std::optional<std::string>;

// The plain run has no word in Commands. The parser chooses it when the first argument is missing
// or starts with '-'.
constexpr CommandSet RunOnly = Only(Command::Run);

struct CommandName {
    Command command;
    std::string_view word;
    std::string_view summary; // in the list of subcommands and atop its own help
    std::string_view details; // in its own help only
};
constexpr std::array<CommandName, 6> Commands = {{
    {Command::CheckStep, "check-step", text::CheckStepSummary, text::CheckStepDetails},
    {Command::Characteristic, "characteristic", text::CharacteristicSummary,
     text::CharacteristicDetails},
    {Command::SelfStart, "self-start", text::SelfStartSummary, text::SelfStartDetails},
    {Command::Sweep, "sweep", text::SweepSummary, text::SweepDetails},
    {Command::Fit, "fit", text::FitSummary, text::FitDetails},
    {Command::Group, "group", text::GroupSummary, text::GroupDetails},
}};

// These keys are put in the Catalogue help section. CommandsOfInput also keeps them out of the
// group command and the step check.
constexpr std::array<std::string_view, 9> CatalogueKeys = {"f",  "eta",  "cosphi", "In",    "ki",
                                                           "kp", "kmax", "J",      "J-load"};
bool IsCatalogueKey(std::string_view key) {
    return std::find(CatalogueKeys.begin(), CatalogueKeys.end(), key) != CatalogueKeys.end();
}

// A field's note in the help: what the caption alone does not say.
std::string_view NoteOf(std::string_view key) {
    // The note for N is captions::Label4 from its second byte onward.
    if (key == "N")
        return captions::Label4.substr(1);
    if (key == "speed0")
        return text::InitialSpeedNote;
    if (key == "Pn" || key == "Un")
        return text::NameplateNote;
    if (key == "n")
        return text::RatedSpeedNote;
    return {};
}

// An option that sets one text of the inputs, exactly as typed in the window.
CliOption FieldOption(const InputField &field) {
    // The default shown in the help is the field's text in a default-constructed InputState.
    // Applying the option stores the text exactly as typed, with no parsing. It also records the
    // key in typedKeys, which the group sweep and the group step check later inspect.
    CliOption option{field.key, text::TextValue,
                     text::FieldHelp(field.caption, NoteOf(field.key), field.Text(InputState{})),
                     [&field](CliSettings &s, std::string_view value) -> Error {
                         field.Text(s.input) = value;
                         s.typedKeys.emplace_back(field.key);
                         return std::nullopt;
                     }};
    if (field.key == "Rf2" || field.key == "Xsf2")
        option.section = OptionSection::Model;
    if (IsCatalogueKey(field.key))
        option.section = OptionSection::Catalogue;
    // This branch comes after the catalogue branch, so Ud and M0 always end up in the Model
    // section with their own help texts.
    if (field.key == "Ud" || field.key == "M0") {
        option.section = OptionSection::Model;
        option.help = field.key == "Ud" ? text::UdHelp(field.caption) : text::M0Help(field.caption);
    }
    if (field.key == "Ud")
        option.apply = [&field](CliSettings &s, std::string_view value) -> Error {
            field.Text(s.input) = value;
            s.typedKeys.emplace_back(field.key);
            s.UdGiven = true;
            return std::nullopt;
        };
    return option;
}

CliOption Path(std::string_view name, std::string_view valueName, std::string_view help,
               std::string CliSettings::*member, OptionSection section, CommandSet commands) {
    return {name,
            valueName,
            std::string(help),
            [member](CliSettings &s, std::string_view value) -> Error {
                // An empty value is stored as it is. For an output path it means that the output
                // is not asked for; for example, "--csv=" writes no CSV.
                s.*member = value;
                return std::nullopt;
            },
            section,
            commands};
}

CliOption Flag(std::string_view name, std::string_view help, bool CliSettings::*member,
               OptionSection section, CommandSet commands = AllCommands) {
    return {name,
            {},
            std::string(help),
            [member](CliSettings &s, std::string_view) -> Error {
                // A flag has an empty valueName. The parser therefore refuses "=value" for it and
                // never takes the next argument as its value.
                s.*member = true;
                return std::nullopt;
            },
            section,
            commands};
}

std::optional<double> PlainNumber(std::string_view value) {
    double x = 0;
    // The whole text must parse, with '.' as the separator whatever the locale. For example, "1e3"
    // gives 1000, while "0,5" stops at the comma and is refused.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), x);
    // from_chars accepts "inf" and "nan", and isfinite removes them here.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

// fit takes the rotor to fit: auto besides the kinds.
Error SetFitRotor(CliSettings &s, std::string_view value) {
    // Outside fit, "rotor" goes through the choice's own setter. Here, every kind other than
    // Double becomes FitRotor::Single.
    if (value == "auto")
        s.fitRotor = FitRotor::Auto;
    else if (const std::optional<RotorKind> kind = RotorFromWord(value))
        s.fitRotor = *kind == RotorKind::Double ? FitRotor::Double : FitRotor::Single;
    else
        return text::BadWord("rotor", value, text::ExpectedWords("auto|single|double"));
    return std::nullopt;
}

// kx and the loss split are inputs a parameter file keeps; typed, they are checked at once.
void TypeField(CliSettings &s, std::string_view key, std::string_view value) {
    // FindInputField is dereferenced without a check, so the key must name an input field. Every
    // caller passes a fixed key.
    FindInputField(key)->Text(s.input) = value;
    s.typedKeys.emplace_back(key);
}

Error SetKx(CliSettings &s, std::string_view value) {
    const ParsedNumber n = ParseDecimal(value);
    // The check !(value > 0) also refuses NaN. Unlike a plain field, kx is validated when it is
    // typed.
    if (n.error || !std::isfinite(n.value) || !(n.value > 0))
        return text::BadKx(value);
    TypeField(s, "kx", value);
    return std::nullopt;
}

// Three shares, written with '.' and separated by commas.
Error SetLosses(CliSettings &s, std::string_view value) {
    std::array<std::string_view, 3> shares{};
    std::string_view rest = value;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const std::size_t comma = rest.find(',');
        // A comma must be missing exactly at the third share. "0.5,0.3" fails at the second share,
        // and "1,2,3,4" fails at the third because a comma remains.
        if ((comma == std::string_view::npos) != (i + 1 == shares.size()))
            return text::BadLosses(value);
        shares[i] = rest.substr(0, comma);
        const auto share = PlainNumber(shares[i]);
        // An empty share fails PlainNumber. Negative shares are refused, but nothing requires the
        // three shares to add up to any total.
        if (!share || *share < 0)
            return text::BadLosses(value);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // The inputs are written only after all three shares have passed, so a bad --losses value
    // changes nothing.
    TypeField(s, "kFe", shares[0]);
    TypeField(s, "kMech", shares[1]);
    TypeField(s, "kAdd", shares[2]);
    return std::nullopt;
}

// A word option: one of a few words, each setting the inputs its own way.
// An option that sets a choice of the input table by its word (a list of words for the curves).
CliOption ChoiceOption(const ChoiceInput &choice) {
    const std::string_view key = choice.key;
    CliOption option{key, choice.words, {}, {}, OptionSection::Model, AllCommands};
    option.apply = [&choice](CliSettings &s, std::string_view value) -> Error {
        // Fit also accepts "auto", which the choice's setter would refuse, so fit never calls that
        // setter for the rotor.
        if (choice.key == "rotor" && s.command == Command::Fit)
            return SetFitRotor(s, value);
        // The setter returns nothing on success. On failure it returns a text, which is the
        // offending entry's name in the case of curves.
        const std::optional<std::string> bad = choice.set(s.input, value);
        if (!bad) {
            s.typedKeys.emplace_back(choice.key);
            return std::nullopt;
        }
        if (choice.key == "coords")
            return text::BadCoords(value);
        if (choice.key == "curves")
            return text::BadCurve(*bad);
        return text::BadWord(choice.key, value, text::ExpectedWords(choice.words));
    };
    if (key == "coords") {
        option.help = text::CoordsHelp(captions::Option2, captions::Option1);
        option.section = OptionSection::Fields;
    } else if (key == "curves") {
        option.valueName = text::ListValue;
        option.help = std::string(text::CurvesHelp);
        option.section = OptionSection::Outputs;
    } else {
        // Every choice key other than interruption, load and rotor gets StartHelp.
        option.help = std::string(key == "interruption" ? text::InterruptionHelp
                                  : key == "load"       ? text::LoadHelp
                                  : key == "rotor"      ? text::RotorHelp
                                                        : text::StartHelp);
    }
    return option;
}

Error SetLocale(CliSettings &s, std::string_view name) {
    const std::optional<char> separator = DecimalSeparatorOf(name);
    if (!separator)
        return text::UnknownLocale(name);
    // Only the separator is kept. It replaces the default from UserDecimalSeparator whenever
    // --locale is applied.
    s.decimalSeparator = *separator;
    return std::nullopt;
}

// A whole number above zero, as typed after an option.
std::optional<long> PositiveCount(std::string_view value) {
    long n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The count must be a whole number with no sign and above zero. A value beyond the range of
    // long fails with an error code and is refused.
    if (ec != std::errc() || end != value.data() + value.size() || n <= 0)
        return std::nullopt;
    return n;
}

Error SetCsvEvery(CliSettings &s, std::string_view value) {
    const auto n = PositiveCount(value);
    if (!n)
        return text::BadCount("--csv-every", value);
    s.csvEvery = *n;
    return std::nullopt;
}

Error SetJobs(CliSettings &s, std::string_view value) {
    // The number of jobs is capped at 4096, so the cast to int below cannot overflow.
    constexpr int MaxJobs = 4096;
    const auto n = PositiveCount(value);
    if (!n || *n > MaxJobs)
        return text::BadJobs(value, MaxJobs);
    s.jobs = static_cast<int>(*n);
    return std::nullopt;
}

// These names can only be checked once the group file has been read, so AddRange lets them through
// for now.
bool MayBeGroupField(std::string_view key) {
    return key.starts_with("motor.") || key == "S" || key == "R" || key == "X" || key == "Sk" ||
           key == "XR" || key == "E";
}

// FIELD=FROM:TO:COUNT, the numbers written with '.'.
Error AddRange(CliSettings &s, std::string_view value) {
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos)
        return text::BadRange(value);
    SweepRange range;
    // For example, "Pn=1:10:5" gives the key Pn, from 1 to 10, with a count of 5.
    range.key = value.substr(0, equals);
    // A motor group's fields (motor.NAME.FIELD, the source's S, R, X, Sk, XR, E) are known
    // once its file is read; a motor's sweep refuses them when the options are all read.
    if ((!FindInputField(range.key) || IsFitSettingKey(range.key)) && !MayBeGroupField(range.key))
        return text::UnknownField(range.key);
    std::string_view rest = value.substr(equals + 1);
    const std::size_t first = rest.find(':');
    // If the first colon is missing, second becomes npos as well and the range is refused.
    // "1:2:3:4" passes this test, but the count "3:4" then fails.
    const std::size_t second = first == std::string_view::npos ? first : rest.find(':', first + 1);
    if (second == std::string_view::npos)
        return text::BadRange(value);
    const auto from = PlainNumber(rest.substr(0, first));
    const auto to = PlainNumber(rest.substr(first + 1, second - first - 1));
    const auto count = PositiveCount(rest.substr(second + 1));
    if (!from || !to || !count || *count > 1000000)
        return text::BadRange(value);
    range.from = *from;
    range.to = *to;
    range.count = static_cast<int>(*count);
    // The limit of two ranges is checked after parsing, so a malformed third range reports
    // BadRange rather than TooManyRanges.
    if (s.ranges.size() == 2)
        return std::string(text::TooManyRanges);
    s.ranges.push_back(range);
    return std::nullopt;
}

Error SetShard(CliSettings &s, std::string_view value) {
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos)
        return text::BadShard(value);
    int k = -1, m = 0;
    const std::string_view ks = value.substr(0, slash), ms = value.substr(slash + 1);
    const auto rk = std::from_chars(ks.data(), ks.data() + ks.size(), k);
    const auto rm = std::from_chars(ms.data(), ms.data() + ms.size(), m);
    // The shard must have the form K/M with 0 ≤ K < M. For example, "2/4" is accepted and "4/4" is
    // refused. Signs and trailing text fail the end-pointer checks.
    if (rk.ec != std::errc() || rk.ptr != ks.data() + ks.size() || rm.ec != std::errc() ||
        rm.ptr != ms.data() + ms.size() || m < 1 || k < 0 || k >= m)
        return text::BadShard(value);
    s.shardIndex = k;
    s.shardCount = m;
    return std::nullopt;
}

// Where an input acts, and so where its help offers it: a motor group takes only the run's fields
// over its bus's (the motors' own are in the group file); the graph's and the table's settings act
// in a run (and in a fit, which saves every input); the catalogue gives physical units to the
// run and to the analyses but the step check.
CommandSet CommandsOfInput(std::string_view key) {
    // The order of the checks matters. A group run key acts in every command, even if it were also
    // a catalogue or fit key.
    if (IsGroupRunKey(key))
        return AllCommands;
    constexpr CommandSet noGroup = AllCommands & ~Only(Command::Group);
    if (key == "Ymax" || key == "print-step" || key == "file" || key == "curves")
        return Only(Command::Run) | Only(Command::Fit);
    if (IsFitSettingKey(key))
        return Only(Command::Fit);
    if (IsCatalogueKey(key))
        return noGroup & ~Only(Command::CheckStep);
    return noGroup;
}

std::vector<CliOption> BuildTable() {
    using S = OptionSection;
    constexpr CommandSet characteristicOnly = Only(Command::Characteristic);
    constexpr CommandSet sweepOnly = Only(Command::Sweep);
    constexpr CommandSet selfStartOnly = Only(Command::SelfStart);
    std::vector<CliOption> table;
    // kx and the split are typed as --kx and --losses, below.
    for (const InputField &field : InputFields())
        if (!IsFitSettingKey(field.key))
            table.push_back(FieldOption(field));
    // The choices of the input table: the coordinates stand with the fields, the curves with
    // the outputs, the model's kinds with Ud and M0.
    for (const ChoiceInput &choice : ChoiceInputs()) {
        // Coords is inserted before the first Model option, so it stands after the fields. If
        // there is no Model option, find_if returns end and coords is appended. Curves is skipped
        // here and added later among the outputs.
        CliOption option = ChoiceOption(choice);
        if (choice.key == "coords")
            table.insert(std::find_if(table.begin(), table.end(),
                                      [](const CliOption &o) { return o.section == S::Model; }),
                         option);
        else if (choice.key != "curves")
            table.push_back(option);
    }
    table.push_back(Path("load-table", text::FileValue, text::LoadTableHelp,
                         &CliSettings::loadTablePath, S::Model, AllCommands));
    // Ud, M0, the load table, Rf2 and Xsf2 follow their kinds in the help.
    std::stable_partition(table.begin(), table.end(), [](const CliOption &o) {
        return !(o.name == "Ud" || o.name == "M0" || o.name == "load-table" || o.name == "Rf2" ||
                 o.name == "Xsf2");
    });

    constexpr CommandSet fitOnly = Only(Command::Fit);
    constexpr CommandSet noGroup = AllCommands & ~Only(Command::Group);
    const std::vector<CliOption> rest = {
        {"kx", text::TextValue, std::string(text::KxHelp), SetKx, S::Model, fitOnly},
        {"losses", text::LossesValue, std::string(text::LossesHelp), SetLosses, S::Model, fitOnly},
        Path("catalogue", text::FileValue, text::CatalogueTableHelp, &CliSettings::catalogueTable,
             S::Model, fitOnly),
        Path("params", text::FileValue, text::ParamsHelp, &CliSettings::paramsPath,
             S::ParameterFiles, noGroup),
        Path("save-params", text::FileValue, text::SaveParamsHelp, &CliSettings::saveParamsPath,
             S::ParameterFiles, noGroup),
        Flag("no-run", text::NoRunHelp, &CliSettings::noRun, S::ParameterFiles, noGroup),
        Path("within", text::TextValue, text::WithinHelp, &CliSettings::within, S::Analysis,
             selfStartOnly | Only(Command::Group)),
        Path("max-outage", text::TextValue, text::MaxOutageHelp, &CliSettings::maxOutage,
             S::Analysis, selfStartOnly | Only(Command::Group)),
        Flag("thermal", text::ThermalHelp, &CliSettings::thermal, S::Analysis,
             selfStartOnly | Only(Command::Group)),
        {"vary", text::RangeValue, std::string(text::VaryHelp), AddRange, S::Analysis, sweepOnly},
        Path("group", text::FileValue, text::SweepGroupHelp, &CliSettings::groupPath, S::Analysis,
             sweepOnly | Only(Command::CheckStep)),
        {"jobs", "N", std::string(text::JobsHelp), SetJobs, S::Analysis, sweepOnly},
        {"shard", text::ShardValue, std::string(text::ShardHelp), SetShard, S::Analysis, sweepOnly},
        Path("dir", text::FolderValue, text::DirHelp, &CliSettings::dir, S::Outputs,
             RunOnly | fitOnly),
        Path("table", text::FileValue, text::TableHelp, &CliSettings::tablePath, S::Outputs,
             RunOnly),
        Path("csv", text::FileValue, text::CsvHelp, &CliSettings::csvPath, S::Outputs,
             RunOnly | characteristicOnly | sweepOnly | Only(Command::Group)),
        {"csv-every", text::CountValue, std::string(text::CsvEveryHelp), SetCsvEvery, S::Outputs,
         RunOnly | Only(Command::Group)},
        Path("png", text::FileValue, text::PngHelp, &CliSettings::pngPath, S::Outputs,
             RunOnly | characteristicOnly | Only(Command::Group)),
        Path("svg", text::FileValue, text::SvgHelp, &CliSettings::svgPath, S::Outputs,
             RunOnly | characteristicOnly | Only(Command::Group)),
        Path("pdf", text::FileValue, text::PdfHelp, &CliSettings::pdfPath, S::Outputs,
             RunOnly | characteristicOnly | Only(Command::Group)),
        ChoiceOption(*FindChoiceInput("curves")),
        Path("json", text::FileValue, text::JsonHelp, &CliSettings::jsonPath, S::Outputs,
             AllAnalyses & ~sweepOnly),
        Flag("si", text::SiHelp, &CliSettings::si, S::Outputs, characteristicOnly),
        {"locale", text::NameValue, std::string(text::LocaleHelp), SetLocale, S::Outputs},
        Flag("quiet", text::QuietHelp, &CliSettings::quiet, S::Outputs),
        Flag("help", text::HelpHelp, &CliSettings::help, S::Outputs),
        Flag("version", text::VersionHelp, &CliSettings::version, S::Outputs, RunOnly),
    };
    // The help order within a section follows this table, because OptionsOf sorts stably by
    // section only.
    table.insert(table.end(), rest.begin(), rest.end());
    for (CliOption &option : table)
        if (FindInputField(option.name) || FindChoiceInput(option.name) ||
            option.name == "load-table") {
            // For options built from inputs, the acting commands are narrowed. The commands that
            // were dropped become tolerated unless the command is group. The parser accepts a
            // tolerated option, but OptionsOf leaves it out of that command's help.
            const CommandSet acting = option.commands & CommandsOfInput(option.name);
            // A group never took the motors' inputs: typed there they are refused.
            option.tolerated = option.commands & ~acting & ~Only(Command::Group);
            option.commands = acting;
        }
    return table;
}

const std::vector<CliOption> &Table() {
    // The table is built on first use and kept for the life of the program. The pointers that Find
    // and OptionsOf return stay valid that long.
    static const std::vector<CliOption> table = BuildTable();
    return table;
}

const CliOption *Find(std::string_view name) {
    const auto &table = Table();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const CliOption &o) { return o.name == name; });
    return found == table.end() ? nullptr : &*found;
}

std::size_t CharacterCount(std::string_view utf8) {
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes, so this counts characters. For
    // example, "ФАЙЛ" is 8 bytes and counts as 4.
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string Synopsis(const CliOption &o, Command command) {
    std::string s = "--" + std::string(o.name);
    // In fit, the rotor's synopsis puts auto before the kind words, matching SetFitRotor.
    if (command == Command::Fit && o.name == "rotor")
        return s + "=auto|" + std::string(o.valueName);
    if (!o.valueName.empty())
        s += "=" + std::string(o.valueName);
    return s;
}

// The help of an option whose meaning depends on the command.
std::string HelpOf(const CliOption &o, Command command) {
    // csv, the picture formats, group, rotor, dir and quiet mean something different under some
    // commands. Every other option keeps the help it was built with.
    if (command == Command::Sweep && o.name == "csv")
        return std::string(text::SweepCsvHelp);
    if (command == Command::Group && o.name == "csv")
        return std::string(text::GroupCsvHelp);
    if (command == Command::Characteristic && o.name == "csv")
        return std::string(text::CharacteristicCsvHelp);
    if ((command == Command::Characteristic || command == Command::Group) &&
        (o.name == "png" || o.name == "svg" || o.name == "pdf"))
        return text::AnalysisPictureHelp(command == Command::Group, o.name);
    if (command == Command::CheckStep && o.name == "group")
        return std::string(text::CheckStepGroupHelp);
    if (command == Command::Fit && o.name == "rotor")
        return std::string(text::FitRotorHelp);
    if (command == Command::Fit && o.name == "dir")
        return std::string(text::FitDirHelp);
    if (command != Command::Run && o.name == "quiet")
        return std::string(text::AnalysisQuietHelp);
    return o.help;
}

std::string_view HeadingOf(OptionSection section) {
    switch (section) {
    case OptionSection::Fields:
        return text::FieldsHeading;
    case OptionSection::Model:
        return text::ModelHeading;
    case OptionSection::Catalogue:
        return text::CatalogueHeading;
    case OptionSection::ParameterFiles:
        return text::ParameterFilesHeading;
    case OptionSection::Analysis:
        return text::AnalysisHeading;
    case OptionSection::Outputs:
        return text::OutputsHeading;
    }
    // This is reached only for a value outside the enumerators, and it gives an empty heading.
    return {};
}

// The help fits a terminal of this many columns.
constexpr std::size_t HelpWidth = 100;

// The text broken between words into lines of at most `width` characters, the lines after the
// first starting with `indent`. A quoted caption «...» is never broken: its blanks are its own.
std::string Wrapped(std::string_view text, std::size_t width, const std::string &indent) {
    std::string flowing(text);
    // The text's own line breaks are flattened to spaces, and the text is broken again to the
    // given width.
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    std::string_view rest = flowing;
    std::string wrapped;
    std::size_t column = 0;
    while (!rest.empty()) {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (rest.empty())
            break;
        std::size_t end = 0;
        while (end < rest.size() && rest[end] != ' ') {
            // « is two bytes in UTF-8, so close + 2 takes in the closing ». An unclosed « runs to
            // the end of the text.
            if (rest.substr(end, 2) == "«") {
                const std::size_t close = rest.find("»", end);
                end = close == std::string_view::npos ? rest.size() : close + 2;
            } else {
                ++end;
            }
        }
        const std::string_view word = rest.substr(0, std::min(end, rest.size()));
        const std::size_t length = CharacterCount(word);
        // A line is broken only after its first word. A word longer than the width stays whole on
        // a line of its own and overflows it.
        if (column > 0 && column + 1 + length > width) {
            wrapped += "\n" + indent;
            column = 0;
        }
        if (column > 0) {
            wrapped += ' ';
            ++column;
        }
        wrapped += word;
        column += length;
        rest.remove_prefix(word.size());
    }
    return wrapped;
}

// One argument split into the option it names and the value it carries, if any.
struct Typed {
    // The typed text is "--name" without "=value". The value is absent for a flag.
    std::string_view typed; // "--name" as typed
    const CliOption *option = nullptr;
    std::optional<std::string_view> value;
};

} // namespace

std::vector<const CliOption *> OptionsOf(Command command) {
    std::vector<const CliOption *> options;
    for (const CliOption &o : Table())
        if (o.commands & Only(command))
            options.push_back(&o);
    // Grouped by section, each group in the table's order.
    std::stable_sort(options.begin(), options.end(), [](const CliOption *a, const CliOption *b) {
        // Sorting compares sections only, and stable_sort keeps each section's options in table
        // order.
        return a->section < b->section;
    });
    return options;
}

std::string_view CommandWord(Command command) {
    for (const CommandName &c : Commands)
        if (c.command == command)
            return c.word;
    // The plain run has no word, so this returns an empty view for it.
    return {};
}

std::variant<CliSettings, CliError> ParseCommandLine(const std::vector<std::string> &args) {
    CliSettings settings;
    settings.decimalSeparator = UserDecimalSeparator();
    std::size_t i = 0;
    // A subcommand is read only from a non-empty first argument that does not start with '-'.
    if (!args.empty() && !args[0].empty() && args[0][0] != '-') {
        const auto found = std::find_if(Commands.begin(), Commands.end(),
                                        [&](const CommandName &c) { return c.word == args[0]; });
        if (found == Commands.end())
            return CliError{text::UnknownCommand(args[0])};
        settings.command = found->command;
        i = 1;
    }

    // Every argument checked and split first, so the parameter file can be loaded before the
    // options that change it, wherever --params stands.
    std::vector<Typed> typed;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // In group, the first bare argument is the group file, and a later "self-start" is
        // accepted once. Any other bare word falls through to the error below.
        if (settings.command == Command::Group && !arg.empty() && arg[0] != '-') {
            if (settings.groupPath.empty()) {
                settings.groupPath = arg; // the group file
                continue;
            }
            if (arg == "self-start" && !settings.groupSelfStart) {
                settings.groupSelfStart = true;
                continue;
            }
        }
        // "--" alone and single-dash arguments are reported as unknown options. Bare words are
        // reported as unexpected arguments.
        if (arg.size() <= 2 || arg.substr(0, 2) != "--") {
            if (!arg.empty() && arg[0] == '-')
                return CliError{text::UnknownOption(arg)};
            return CliError{text::UnexpectedArgument(arg)};
        }
        const std::size_t equals = arg.find('=');
        Typed t;
        t.typed = arg.substr(0, equals);
        t.option = Find(t.typed.substr(2));
        if (!t.option)
            return CliError{text::UnknownOption(t.typed)};
        // An option is accepted when it acts in this command or is only tolerated there.
        if (!((t.option->commands | t.option->tolerated) & Only(settings.command)))
            return CliError{text::OptionNotForCommand(t.typed, CommandWord(settings.command))};
        if (t.option->valueName.empty()) {
            if (equals != std::string_view::npos)
                return CliError{text::FlagTakesNoValue(t.typed)};
        } else if (equals != std::string_view::npos) {
            t.value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // A value in the next argument is taken even if it starts with '-', so "--csv-every
            // -5" reaches SetCsvEvery and is refused there.
            t.value = args[++i]; // taken as typed, even when it starts with '-'
        } else {
            return CliError{text::MissingValue(t.typed)};
        }
        typed.push_back(t);
    }

    // With --help, the parameter file and the load table are not read, so a missing file does not
    // block the help. The options are still applied and can still fail.
    const bool help = std::any_of(typed.begin(), typed.end(),
                                  [](const Typed &t) { return t.option->name == "help"; });
    // If --params is given more than once, the last one wins. Its file replaces the whole input
    // before any other option is applied.
    for (const Typed &t : typed)
        if (t.option->name == "params")
            settings.paramsPath = *t.value;
    if (!settings.paramsPath.empty() && !help) {
        auto loaded = LoadParameterFile(settings.paramsPath);
        if (auto *failure = std::get_if<std::string>(&loaded))
            return CliError{*failure, false};
        settings.input = std::get<ParameterFile>(loaded).input;
    }
    // Options are applied in command-line order, so a repeated option overwrites the earlier one,
    // while typedKeys records every application.
    for (const Typed &t : typed) {
        if (t.option->name == "params")
            continue;
        if (Error error = t.option->apply(settings, t.value.value_or(std::string_view())))
            return CliError{*error};
    }
    if (settings.UdGiven && !DipLevelApplies(settings.input))
        return CliError{std::string(text::UdWithOpenCircuit)};
    // The load table is read after all options, so --load and --load-table may come in either
    // order. It is read only when the load kind is Table.
    if (!settings.loadTablePath.empty() && !help) {
        if (settings.input.load != LoadKind::Table)
            return CliError{std::string(text::LoadTableWithoutTableLoad)};
        auto table = ReadLoadTableCsv(settings.loadTablePath);
        if (auto *failure = std::get_if<std::string>(&table))
            return CliError{*failure, false};
        settings.input.loadTable = std::get<LoadTable>(std::move(table));
    }
    if (settings.command == Command::Group && settings.groupPath.empty() && !settings.help)
        return CliError{std::string(text::NoGroupFile)};
    if (settings.command == Command::Sweep && settings.ranges.empty() && !settings.help &&
        !settings.noRun)
        return CliError{std::string(text::NoRange)};
    // A sweep of a single motor now refuses the group names that AddRange let through.
    if (settings.command == Command::Sweep && settings.groupPath.empty())
        for (const SweepRange &range : settings.ranges)
            if (!FindInputField(range.key))
                return CliError{text::UnknownField(range.key)};
    // A group's sweep takes the run's fields over the bus's, as `group` does; a motor's field
    // typed there would change nothing.
    if (settings.command == Command::Sweep && !settings.groupPath.empty())
        for (const std::string &key : settings.typedKeys)
            if (!IsGroupRunKey(key))
                return CliError{text::OptionNotForGroupSweep("--" + key)};
    // A group's step check likewise: the motors' fields are the group file's.
    if (settings.command == Command::CheckStep && !settings.groupPath.empty()) {
        if (!settings.paramsPath.empty())
            return CliError{text::OptionNotForGroupStepCheck("--params")};
        for (const std::string &key : settings.typedKeys)
            if (!IsGroupRunKey(key))
                return CliError{text::OptionNotForGroupStepCheck("--" + key)};
    }
    // A sweep always writes a CSV. When none is named, the path "-" is used.
    if (settings.command == Command::Sweep && settings.csvPath.empty())
        settings.csvPath = "-";
    return settings;
}

std::vector<const std::string *> OutputNames(const CliSettings &settings) {
    std::vector<const std::string *> names;
    // Paths are taken in this fixed order and empty ones are skipped. The pointers refer into
    // settings and are valid only while settings lives.
    for (const std::string *name :
         {&settings.saveParamsPath, &settings.tablePath, &settings.csvPath, &settings.pngPath,
          &settings.svgPath, &settings.pdfPath, &settings.jsonPath})
        if (!name->empty())
            names.push_back(name);
    return names;
}

std::string HelpText(Command command) {
    const std::vector<const CliOption *> options = OptionsOf(command);
    std::size_t width = 0;
    for (const CliOption *o : options)
        width = std::max(width, CharacterCount(Synopsis(*o, command)));

    std::string help;
    if (command == Command::Run) {
        help = std::string(text::Usage) + "\n\n" + std::string(text::Summary) + "\n";
    } else {
        const auto found =
            std::find_if(Commands.begin(), Commands.end(),
                         [command](const CommandName &c) { return c.command == command; });
        help = text::SubcommandUsage(found->word) + "\n\n" + std::string(found->summary) + "\n\n" +
               std::string(found->details) + "\n";
    }
    std::optional<OptionSection> section;
    // The indent is 2 + width + 2, so continuation lines start under the help column. For example,
    // with a longest synopsis of 20 characters, the indent is 24 and the help wraps at 76 columns.
    const std::string indent(2 + width + 2, ' ');
    for (const CliOption *o : options) {
        if (o->section != section) {
            section = o->section;
            help += "\n" + std::string(HeadingOf(o->section)) + "\n";
        }
        const std::string synopsis = Synopsis(*o, command);
        help += "  " + synopsis + std::string(width - CharacterCount(synopsis) + 2, ' ');
        // Continuation lines of a long help line start under its first line.
        help += Wrapped(HelpOf(*o, command), HelpWidth - indent.size(), indent) + "\n";
    }
    if (command == Command::Run) {
        help += "\n" + std::string(text::CommandsHeading) + "\n";
        for (const CommandName &c : Commands) {
            help += "  " + std::string(c.word) + "\n";
            help += "    ";
            // Each line break in a summary is followed by four spaces, so every line of a
            // command's summary stays indented under its word.
            for (char ch : c.summary)
                help += ch == '\n' ? std::string("\n    ") : std::string(1, ch);
            help += "\n";
        }
    }
    // The run, fit and other analyses each show their own table of exit statuses. The hang-up
    // status is added to every one of them.
    help += "\n" + std::string(text::ExitStatusHeading) + "\n" +
            std::string(command == Command::Run   ? text::ExitStatuses
                        : command == Command::Fit ? text::FitExitStatuses
                                                  : text::AnalysisExitStatuses) +
            "\n" + std::string(text::HangupExitStatus) + "\n";
    return help;
}
