#include "cli_options.h"

#include "captions.h"
#include "cli_messages.h"
#include "decimal_separator.h"

#include <algorithm>
#include <array>

namespace {

namespace text = messages::cli;
using Error = std::optional<std::string>;

// An option that sets one text of the main window, exactly as typed there.
CliOption TextField(std::string_view name, std::string InputState::*field, std::string_view caption,
                    std::string_view note = {}) {
    return {name, text::TextValue, text::FieldHelp(caption, note, InputState{}.*field),
            [field](CliSettings &s, std::string_view value) -> Error {
                s.input.*field = value;
                return std::nullopt;
            }};
}

// An option that sets Text1(index), captioned as in the main window.
CliOption Text1Field(std::string_view name, int index, std::string_view note = {}) {
    return {name, text::TextValue,
            text::FieldHelp(captions::Text1Caption(index), note, InputState{}.Text1[index]),
            [index](CliSettings &s, std::string_view value) -> Error {
                s.input.Text1[index] = value;
                return std::nullopt;
            }};
}

CliOption Path(std::string_view name, std::string_view valueName, std::string_view help,
               std::string CliSettings::*member) {
    return {name, valueName, std::string(help),
            [member](CliSettings &s, std::string_view value) -> Error {
                s.*member = value;
                return std::nullopt;
            }};
}

CliOption Flag(std::string_view name, std::string_view help, bool CliSettings::*member) {
    return {name, {}, std::string(help), [member](CliSettings &s, std::string_view) -> Error {
                s.*member = true;
                return std::nullopt;
            }};
}

Error SetCoordinates(CliSettings &s, std::string_view value) {
    if (value != "ab" && value != "uv")
        return text::BadCoords(value);
    s.input.SelectCoordinates(value == "uv");
    return std::nullopt;
}

Error SetLocale(CliSettings &s, std::string_view name) {
    const std::optional<char> separator = DecimalSeparatorOf(name);
    if (!separator)
        return text::UnknownLocale(name);
    s.decimalSeparator = *separator;
    return std::nullopt;
}

// The curves of the graph by name: each ticks its box of the main window, the others are
// cleared. An empty list draws the grid alone.
Error SetCurves(CliSettings &s, std::string_view list) {
    struct Curve {
        std::string_view name;
        int box;
    };
    constexpr Curve curves[] = {{"voltage", 4}, {"torque", 1}, {"speed", 2}, {"current", 3}};
    std::array<bool, 5> ticked = {s.input.Check1[0], false, false, false, false};
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto found = std::find_if(std::begin(curves), std::end(curves),
                                        [name](const Curve &c) { return c.name == name; });
        if (found == std::end(curves))
            return text::BadCurve(name);
        ticked[found->box] = true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    s.input.Check1 = ticked;
    return std::nullopt;
}

CliOption BeginOutputs(CliOption option) {
    option.beginsOutputs = true;
    return option;
}

std::vector<CliOption> BuildTable() {
    using captions::Label1;
    return {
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
        TextField("N", &InputState::Text2, captions::Label3, captions::Label4.substr(1)),
        TextField("print-step", &InputState::Text3, captions::Label5),
        TextField("speed0", &InputState::Text5, captions::Label6Speed, text::InitialSpeedNote),
        Text1Field("Pn", 15, text::NameplateNote),
        Text1Field("Un", 16, text::NameplateNote),
        Text1Field("n", 17, text::RatedSpeedNote),
        Text1Field("file", 14),
        {"coords", "ab|uv", text::CoordsHelp(captions::Option2, captions::Option1), SetCoordinates},
        BeginOutputs(Path("dir", text::FolderValue, text::DirHelp, &CliSettings::dir)),
        Path("table", text::FileValue, text::TableHelp, &CliSettings::tablePath),
        Path("csv", text::FileValue, text::CsvHelp, &CliSettings::csvPath),
        Path("png", text::FileValue, text::PngHelp, &CliSettings::pngPath),
        Path("svg", text::FileValue, text::SvgHelp, &CliSettings::svgPath),
        Path("pdf", text::FileValue, text::PdfHelp, &CliSettings::pdfPath),
        {"curves", text::ListValue, std::string(text::CurvesHelp), SetCurves},
        {"locale", text::NameValue, std::string(text::LocaleHelp), SetLocale},
        Flag("quiet", text::QuietHelp, &CliSettings::quiet),
        Flag("help", text::HelpHelp, &CliSettings::help),
        Flag("version", text::VersionHelp, &CliSettings::version),
    };
}

const CliOption *Find(std::string_view name) {
    const auto &table = CliOptionTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const CliOption &o) { return o.name == name; });
    return found == table.end() ? nullptr : &*found;
}

std::size_t CharacterCount(std::string_view utf8) {
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string Synopsis(const CliOption &o) {
    std::string s = "--" + std::string(o.name);
    if (!o.valueName.empty())
        s += "=" + std::string(o.valueName);
    return s;
}

} // namespace

const std::vector<CliOption> &CliOptionTable() {
    static const std::vector<CliOption> table = BuildTable();
    return table;
}

std::variant<CliSettings, std::string> ParseCommandLine(const std::vector<std::string> &args) {
    CliSettings settings;
    settings.decimalSeparator = UserDecimalSeparator();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() <= 2 || arg.substr(0, 2) != "--") {
            if (!arg.empty() && arg[0] == '-')
                return text::UnknownOption(arg);
            return text::UnexpectedArgument(arg);
        }
        const std::size_t equals = arg.find('=');
        const std::string_view typed = arg.substr(0, equals);
        const CliOption *option = Find(typed.substr(2));
        if (!option)
            return text::UnknownOption(typed);

        std::string_view value;
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos)
                return text::FlagTakesNoValue(typed);
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i]; // taken as typed, even when it starts with '-'
        } else {
            return text::MissingValue(typed);
        }
        if (Error error = option->apply(settings, value))
            return *error;
    }
    return settings;
}

std::string HelpText() {
    const auto &table = CliOptionTable();
    std::size_t width = 0;
    for (const CliOption &o : table)
        width = std::max(width, CharacterCount(Synopsis(o)));

    std::string help = std::string(messages::cli::Usage) + "\n\n" +
                       std::string(messages::cli::Summary) + "\n\n" +
                       std::string(messages::cli::FieldsHeading) + "\n";
    for (const CliOption &o : table) {
        if (o.beginsOutputs)
            help += "\n" + std::string(messages::cli::OutputsHeading) + "\n";
        const std::string synopsis = Synopsis(o);
        const std::string indent(2 + width + 2, ' ');
        help += "  " + synopsis + std::string(width - CharacterCount(synopsis) + 2, ' ');
        // Continuation lines of a long help line start under its first line.
        for (char c : o.help)
            help += c == '\n' ? "\n" + indent : std::string(1, c);
        help += "\n";
    }
    help += "\n" + std::string(messages::cli::ExitStatusHeading) + "\n" +
            std::string(messages::cli::ExitStatuses) + "\n";
    return help;
}
