/*
 * Runs the catalogue fit from the command line, for one motor or for a whole table of motors. For
 * one motor, it prints the fit report, can write the fit as JSON, and can save the fitted circuit
 * into a parameter file. For a table, it fits each row, saves a parameter file into the folder for
 * each row whose catalogue was held, prints each row's fault on standard error, and writes a
 * summary CSV. In the single case the exit status reflects whether the catalogue was held; in the
 * table case it reflects the worst outcome over all rows.
 */
#include "cli_fit.h"

#include "bases.h"
#include "cli_json.h"
#include "cli_run.h"
#include "fit/fit_catalogue_table.h"
#include "fit/fit_report.h"
#include "fit/fit_texts.h"
#include "numbers/fill_in.h"
#include "output_names.h"
#include "parameter_file.h"

#include <filesystem>
#include <ostream>
#include <set>

namespace {

// One object per fit target: the wanted value, the model's value and their error in percent.
Json TargetsJson(const CatalogueFit &fit) {
    Json list = Json::array();
    for (const FitTarget &t : fit.targets) {
        Json j = Json::object();
        j["name"] = t.name;
        j["want"] = t.want;
        j["model"] = t.model;
        j["error_pct"] = t.errorPct;
        list.push_back(j);
    }
    return list;
}

// An open tolerance bound is written as null.
Json CatalogueJson(const CatalogueFit &fit) {
    Json list = Json::array();
    for (const CatalogueCheck &c : fit.catalogue) {
        Json j = Json::object();
        j["name"] = c.name;
        j["given"] = c.given;
        j["model"] = c.model;
        j["deviation_pct"] = c.deviationPct;
        j["tolerance"] = Json::object();
        j["tolerance"]["min"] = NumberOrNull(c.min);
        j["tolerance"]["max"] = NumberOrNull(c.max);
        j["within"] = c.within;
        j["tolerance_used_pct"] = c.toleranceUsedPct;
        list.push_back(j);
    }
    return list;
}

Json BasesJson(const Bases &b) {
    Json j = Json::object();
    j["S_b_VA"] = b.S_b_VA;
    j["U_b_V"] = b.U_b_V;
    j["I_b_A"] = b.I_b_A;
    j["Z_b_ohm"] = b.Z_b_ohm;
    j["M_b_Nm"] = b.M_b_Nm;
    j["omega_b"] = b.omega_b;
    j["omega_sm"] = b.omega_sm;
    j["poles"] = b.poles;
    j["n_sync_rpm"] = b.n_sync_rpm;
    j["s_n"] = b.s_n;
    j["H_s"] = NumberOrNull(b.H_s);
    return j;
}

// The JSON gives the way the catalogue was held as a string, or the boolean false when it was not
// held.
Json HeldJson(FitHeld how) {
    if (how == FitHeld::Exact)
        return "exact";
    if (how == FitHeld::WithinTolerance)
        return "within_tolerance";
    return false;
}

Json LossesJson(const CatalogueFit &fit) {
    const FitLosses &l = fit.losses;
    Json j = Json::object();
    j["kFe"] = l.split.kFe;
    j["kMech"] = l.split.kMech;
    // A missing added-loss share is written as 0.
    j["kAdd"] = l.split.kAdd.value_or(0);
    j["kAdd_by_rating"] = fit.strayByRating;
    j["stator_copper"] = l.statorCopper;
    j["rebalanced_scale"] = l.scale;
    j["loss_scale"] = fit.lossScale;
    return j;
}

// {"rotor", "parameters": {r, Xs, Rf, Xsf, Xm[, Rf2, Xsf2][, Hj]}, "bases", "targets",
// "catalogue", "converged", "iterations", "held": "exact" | "within_tolerance" | false,
// "rated_current_ratio", "physical", "largest_tolerance_used_pct", "losses", "kx", "kx_freed"}
Json FitJson(const CatalogueFit &fit) {
    const MotorCircuit &c = fit.circuit;
    Json j = Json::object();
    j["rotor"] = RotorWord(fit.rotor);
    Json parameters = Json::object();
    parameters["r"] = c.r;
    parameters["Xs"] = c.Xs;
    parameters["Rf"] = c.Rf;
    parameters["Xsf"] = c.Xsf;
    parameters["Xm"] = c.Xm;
    if (fit.rotor == RotorKind::Double) {
        parameters["Rf2"] = c.Rf2;
        parameters["Xsf2"] = c.Xsf2;
    }
    if (fit.Hj)
        parameters["Hj"] = *fit.Hj;
    j["parameters"] = parameters;
    j["bases"] = BasesJson(fit.bases);
    j["targets"] = TargetsJson(fit);
    j["catalogue"] = CatalogueJson(fit);
    j["converged"] = fit.converged;
    j["iterations"] = fit.iterations;
    j["held"] = HeldJson(fit.how);
    j["rated_current_ratio"] = NumberOrNull(fit.ratedCurrentRatio);
    j["physical"] = fit.physical;
    j["largest_tolerance_used_pct"] = LargestToleranceUsed(fit);
    j["losses"] = LossesJson(fit);
    // The kx coefficient is given only for a double-cage rotor, and is null otherwise.
    j["kx"] = fit.rotor == RotorKind::Double ? Json(fit.kx) : Json(nullptr);
    j["kx_freed"] = fit.kxFreed;
    return j;
}

// The catalogue and the fitted circuit, as the window's fields would hold them.
int SaveFitted(const CliSettings &settings, const CatalogueFit &fit, AnalysisSession &session) {
    // Saving is optional; without a path the fit's status alone decides.
    if (settings.saveParamsPath.empty())
        return ExitDone;
    // A fit that was not held is not saved. A message explains why, but this returns done:
    // FitCommand itself returns the not-held status.
    if (!fit.held) {
        session.Err() << FillIn(fit_texts::NotSaved, settings.saveParamsPath) << "\n";
        return ExitDone;
    }
    ParameterFile contents;
    contents.input = settings.input;
    // The fitted values are written into a copy of the inputs, so the saved file also keeps the
    // catalogue and every other field the user gave.
    WriteFitInto(fit, ParameterFileSeparator, contents.input);
    if (const auto failure = SaveParameterFile(OutputTarget(settings.saveParamsPath), contents)) {
        session.Err() << *failure << "\n";
        return ExitOutputNotWritten;
    }
    return ExitDone;
}

FitSettings FitSettingsOf(const CliSettings &settings) {
    return ReadFitSettings(settings.input, settings.fitRotor);
}

// A CSV cell: quoted when it holds a separator, a quote or a line break.
std::string CsvCell(const std::string &text) {
    // Text with none of these characters is returned as it is. Otherwise quotes are doubled inside
    // quotes, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Number(double x) {
    char text[32];
    // Rounds to one decimal for the summary's miss column; for example, 12.345 becomes 12.3.
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

// The answers of a table's rows: a parameter file for each served row in the folder, a line on
// standard error for each bad one, the summary's rows.
struct TableCounts {
    int exact = 0, within = 0, refused = 0, faults = 0, written = 0;
};

// Unlike the JSON's boolean false, the summary CSV writes the word false.
std::string HeldWord(FitHeld how) {
    return how == FitHeld::Exact             ? "exact"
           : how == FitHeld::WithinTolerance ? "within_tolerance"
                                             : "false";
}

// A served row's file in the folder, its name made unique: a name met before takes its line.
std::string FileOfRow(const CatalogueTableRow &row, std::set<std::string> &taken) {
    // The first row with a given name takes the plain file name. A later row with the same name
    // gets its line number worked into the name, so that files never overwrite each other.
    std::string file = ParameterFileNameOf(row.name, row.line);
    if (!taken.insert(file).second) {
        file = ParameterFileNameOf(
            row.name + "-" + FillIn(fit_texts::RowFileName, std::to_string(row.line)), row.line);
        taken.insert(file);
    }
    return file;
}

int FitTable(const CliSettings &settings, AnalysisSession &session) {
    if (!settings.saveParamsPath.empty()) {
        // A table writes many files into a folder, so a single save path has no meaning here and
        // is a usage error.
        session.Err() << fit_texts::TableWithSaveParams << "\n";
        return ExitUsage;
    }
    const auto read = ReadCatalogueTable(settings.catalogueTable, settings.input);
    if (const auto *failure = std::get_if<std::string>(&read)) {
        session.Err() << *failure << "\n";
        return ExitInput;
    }
    const auto &rows = std::get<std::vector<CatalogueTableRow>>(read);
    // The fits come back in row order, one for each row, so they are paired with the rows by
    // index.
    const std::vector<CatalogueTableFit> fits = FitCatalogueTable(rows, FitSettingsOf(settings));
    std::error_code error;
    std::filesystem::create_directories(settings.dir, error);
    std::string summary = std::string(fit_texts::SummaryHeader) + "\n";
    TableCounts counts;
    std::set<std::string> taken;
    bool unwritten = false;
    // Every row gets exactly one summary line, whether it failed, was refused, was saved, or could
    // not be written.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueTableRow &row = rows[i];
        const CatalogueTableFit &answer = fits[i];
        std::string status, rotor, held, miss, file, message;
        // A row without a fit counts as a fault: its status is the input status, and its reason
        // appears both on standard error and in the summary.
        if (!answer.fit) {
            ++counts.faults;
            status = std::to_string(ExitInput);
            message = answer.fault;
            session.Err() << FillIn(fit_texts::RowFault, {std::to_string(row.line), answer.fault})
                          << "\n";
        } else {
            const CatalogueFit &fit = *answer.fit;
            rotor = RotorWord(fit.rotor);
            held = HeldWord(fit.how);
            miss = Number(LargestToleranceUsed(fit));
            // A held fit adds to exact or within, and a refused one adds to refused; each fit adds
            // to exactly one of the three.
            counts.exact += fit.how == FitHeld::Exact;
            counts.within += fit.how == FitHeld::WithinTolerance;
            counts.refused += !fit.held;
            status = std::to_string(fit.held ? ExitDone : ExitCatalogueNotHeld);
            if (fit.held) {
                file = FileOfRow(row, taken);
                ParameterFile contents;
                contents.input = row.input;
                contents.name = row.name;
                // A comma is used as the file's separator, rather than the user's decimal
                // separator.
                WriteFitInto(fit, ',', contents.input);
                const std::string path = (std::filesystem::path(settings.dir) / file).string();
                if (const auto failure = SaveParameterFile(path, contents)) {
                    session.Err() << *failure << "\n";
                    unwritten = true;
                    message = *failure;
                    // A file that could not be saved is left out of the file column, and its
                    // reason goes into the message column instead.
                    file.clear();
                } else {
                    ++counts.written;
                }
            }
        }
        summary += std::to_string(row.line) + "," + CsvCell(row.name) + "," + status + "," + rotor +
                   "," + held + "," + miss + "," + CsvCell(file) + "," + CsvCell(message) + "\n";
    }
    // The summary goes through the session's atomic write, so its failure is also remembered in
    // the session's output status.
    const std::string summaryPath =
        (std::filesystem::path(settings.dir) / fit_texts::SummaryName).string();
    if (!session.Write(summaryPath, summary))
        unwritten = true;
    if (std::ostream *out = session.Report())
        *out << FillIn(fit_texts::TableDone,
                       {std::to_string(rows.size()), std::to_string(counts.written),
                        std::to_string(counts.exact), std::to_string(counts.within),
                        std::to_string(counts.refused), std::to_string(counts.faults), summaryPath})
             << "\n"
             << std::flush;
    // Precedence goes to an unwritten file, then an input fault, then a refused catalogue. For
    // example, one faulty row and one refused row give ExitInput.
    if (unwritten)
        return ExitOutputNotWritten;
    if (counts.faults > 0)
        return ExitInput;
    return counts.refused > 0 ? ExitCatalogueNotHeld : ExitDone;
}

} // namespace

int FitCommand(const CliSettings &settings, AnalysisSession &session) {
    // A catalogue table takes the table path; otherwise a single catalogue is read from the
    // inputs.
    if (!settings.catalogueTable.empty())
        return FitTable(settings, session);
    const Catalogue catalogue = ReadFitCatalogue(settings.input);
    const FitSettings fitSettings = FitSettingsOf(settings);
    const CatalogueFit fit = FitCatalogue(catalogue, fitSettings);
    if (std::ostream *out = session.Report())
        *out << ReportText(FitReport(fit, catalogue, session.Separator())) << std::flush;
    if (!settings.jsonPath.empty())
        session.Write(settings.jsonPath, JsonText(FitJson(fit)));
    // Saving runs even for a fit that was not held, so that it can print why nothing was saved.
    const int saved = SaveFitted(settings, fit, session);
    // A fit that was not held overrides the save status, even when saving succeeded or was not
    // asked for.
    if (!fit.held)
        return ExitCatalogueNotHeld;
    return saved;
}
