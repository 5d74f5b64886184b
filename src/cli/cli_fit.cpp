#include "cli_fit.h"

#include "bases.h"
#include "cli_json.h"
#include "cli_run.h"
#include "fill_in.h"
#include "fit_report.h"
#include "fit_texts.h"
#include "output_names.h"
#include "parameter_file.h"

#include <ostream>

namespace {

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
    j["kx"] = fit.rotor == RotorKind::Double ? Json(fit.kx) : Json(nullptr);
    j["kx_freed"] = fit.kxFreed;
    return j;
}

// The catalogue and the fitted circuit, as the window's fields would hold them.
int SaveFitted(const CliSettings &settings, const CatalogueFit &fit, AnalysisSession &session) {
    if (settings.saveParamsPath.empty())
        return ExitDone;
    if (!fit.held) {
        session.Err() << FillIn(fit_texts::NotSaved, settings.saveParamsPath) << "\n";
        return ExitDone;
    }
    ParameterFile contents;
    contents.input = settings.input;
    WriteFitInto(fit, ',', contents.input);
    if (const auto failure = SaveParameterFile(OutputTarget(settings.saveParamsPath), contents)) {
        session.Err() << *failure << "\n";
        return ExitOutputNotWritten;
    }
    return ExitDone;
}

} // namespace

int FitCommand(const CliSettings &settings, AnalysisSession &session) {
    const Catalogue catalogue = ReadFitCatalogue(settings.input);
    FitSettings fitSettings;
    fitSettings.rotor = settings.fitRotor;
    fitSettings.kx = settings.kx;
    fitSettings.losses = settings.losses;
    const CatalogueFit fit = FitCatalogue(catalogue, fitSettings);
    if (std::ostream *out = session.Report())
        *out << ReportText(FitReport(fit, catalogue, session.Separator())) << std::flush;
    if (!settings.jsonPath.empty())
        session.Write(settings.jsonPath, JsonText(FitJson(fit)));
    const int saved = SaveFitted(settings, fit, session);
    if (!fit.held)
        return ExitCatalogueNotHeld;
    return saved;
}
