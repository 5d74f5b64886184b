/*
 * Builds the fit's report in this order: a headline, the bases and inertia, the loss split and kx,
 * tables of parameters, targets and catalogue checks, and last the verdict. Each number is printed
 * with a set count of significant digits or decimals and the user's separator. Every table cell
 * keeps its value beside its text. WriteFitInto puts the circuit into the input fields as
 * single-precision text, then writes the fit's settings with WriteFitSettingsInto.
 */
#include "fit/fit_report.h"

#include "fit/fit_solver.h"
#include "fit/fit_texts.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"

#include <cmath>
#include <cstdio>

namespace ft = fit_texts;

namespace {

// Prints with %g to the given significant digits, then turns every '.' into the separator. For
// example, 1.23456 with 4 digits and ',' gives "1,235".
std::string Significant(double value, int digits, char separator) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    std::string s = text;
    for (char &c : s)
        if (c == '.')
            c = separator;
    return s;
}

ReportCell Cell(double value, int digits, char sep) {
    return {Significant(value, digits, sep), value};
}

std::vector<std::string> Headings(auto columns) {
    return {columns.begin(), columns.end()};
}

// Any name other than the first five falls through to Istart's text; CatalogueName likewise falls
// through to ki's.
std::string_view TargetName(std::string_view name) {
    if (name == "P")
        return ft::TargetP;
    if (name == "Q")
        return ft::TargetQ;
    if (name == "Pm")
        return ft::TargetPm;
    if (name == "Mmax")
        return ft::TargetMmax;
    if (name == "Mstart")
        return ft::TargetMstart;
    return ft::TargetIstart;
}

std::string_view CatalogueName(std::string_view name) {
    if (name == "eta")
        return ft::CatalogueEta;
    if (name == "cosphi")
        return ft::CatalogueCosphi;
    if (name == "kmax")
        return ft::CatalogueKmax;
    if (name == "kp")
        return ft::CatalogueKp;
    return ft::CatalogueKi;
}

// With both bounds the text is "between", with only min "at least", and otherwise "at most" max,
// where a missing max prints as 0.
std::string Tolerance(const CatalogueCheck &c, char sep) {
    if (c.min && c.max)
        return FillIn(ft::Between, {Significant(*c.min, 4, sep), Significant(*c.max, 4, sep)});
    if (c.min)
        return FillIn(ft::AtLeast, Significant(*c.min, 4, sep));
    return FillIn(ft::AtMost, Significant(c.max.value_or(0), 4, sep));
}

// S_b is shown in kVA. The inertia line sums motor and load J, and a missing J counts as 0.
void BasesLines(AnalysisReport &r, const Bases &b, const Catalogue &c, char sep) {
    r.Line(FillIn(ft::BasesLine, {Significant(b.S_b_VA / 1000, 5, sep),
                                  Significant(b.U_b_V, 5, sep), Significant(b.I_b_A, 5, sep),
                                  Significant(b.Z_b_ohm, 5, sep), Significant(b.M_b_Nm, 5, sep),
                                  Significant(b.omega_b, 5, sep), std::to_string(b.poles),
                                  Significant(b.n_sync_rpm, 5, sep), Significant(b.s_n, 4, sep)}));
    if (b.H_s)
        r.Line(FillIn(ft::InertiaLine, {Significant(*b.H_s, 4, sep),
                                        Significant(c.J.value_or(0) + c.Jload.value_or(0), 4, sep),
                                        Significant(b.Hj.value_or(0), 5, sep)}));
    else
        r.Line(std::string(ft::NoInertia));
}

// The losses the targets were taken with, and kx: what a refit needs to give the same circuit.
void LossLines(AnalysisReport &r, const CatalogueFit &fit, const Catalogue &c, char sep) {
    const FitLosses &l = fit.losses;
    // Filled only when kAdd came from the rating. For example, Pn = 10 kW gives log10 = 1, so
    // 0.025 − 0.005 = 0.02, printed as 2.00 %.
    const std::string byRating =
        fit.strayByRating
            ? FillIn(ft::StrayByRating, FormatFixed(StrayLoadAllowance(c.Pn_kW) * 100, 2, sep))
            : std::string();
    // Guarded so that a zero total loss prints 0 rather than dividing by zero.
    const double statorShare = l.total > 0 ? l.statorCopper / l.total * 100 : 0;
    r.Line(FillIn(ft::LossesLine,
                  {Significant(l.split.kFe, 4, sep), Significant(l.split.kMech, 4, sep),
                   Significant(l.split.kAdd.value_or(0), 4, sep), byRating,
                   FormatFixed(statorShare, 1, sep)}));
    if (l.rebalanced())
        r.Line(FillIn(ft::LossesRebalanced, {FormatFixed(l.scale * 100, 0, sep),
                                             FormatFixed(MinNoBranchScale * 100, 0, sep),
                                             FormatFixed(MinStatorCopperShare * 100, 0, sep)}));
    // lossScale differs from 1 only when a compromise moved the core and mechanical shares.
    if (fit.lossScale != 1)
        r.Line(FillIn(ft::LossesMoved,
                      {Significant(fit.lossScale, 3, sep), Significant(LossScaleMin, 2, sep),
                       Significant(LossScaleMax, 2, sep)}));
    // kx means something only for a double cage, so single-cage reports stop here.
    if (fit.rotor != RotorKind::Double)
        return;
    if (fit.kxFreed)
        r.Line(FillIn(ft::KxFreed, {Significant(fit.kx, 4, sep), Significant(fit.kxGiven, 4, sep),
                                    Significant(KxMin, 2, sep), Significant(KxMax, 2, sep)}));
    else
        r.Line(FillIn(ft::KxLine, Significant(fit.kx, 4, sep)));
}

// The catalogue values named by their report names, joined with commas.
std::string CatalogueNames(const CatalogueFit &fit, bool (*pick)(const CatalogueCheck &)) {
    std::string names;
    for (const CatalogueCheck &k : fit.catalogue)
        if (pick(k))
            names += (names.empty() ? "" : ", ") + std::string(CatalogueName(k.name));
    return names;
}

} // namespace

std::string CatalogueValueOutside(const CatalogueFit &fit, char sep) {
    for (const CatalogueCheck &k : fit.catalogue)
        if (!k.within)
            return FillIn(ft::ValueOutside,
                          {std::string(CatalogueName(k.name)), Significant(k.given, 4, sep),
                           Significant(k.model, 4, sep), Tolerance(k, sep)});
    return {};
}

// Names values that lie within tolerance yet are more than FitHeldPct (0.5 %) from the catalogue.
std::string RelaxedTargets(const CatalogueFit &fit) {
    return CatalogueNames(
        fit, [](const CatalogueCheck &k) { return std::abs(k.deviationPct) > FitHeldPct; });
}

namespace {

// Exact and WithinTolerance each print one good line and return. NotHeld can print up to three
// lines: the floors when the circuit is unphysical, the values outside tolerance, and the missed
// targets.
void Verdict(AnalysisReport &r, const CatalogueFit &fit, const NotHeldWords &notHeld, char sep) {
    if (fit.how == FitHeld::Exact) {
        r.Line(std::string(ft::Held), ReportTone::Good);
        return;
    }
    if (fit.how == FitHeld::WithinTolerance) {
        r.Line(FillIn(ft::WithinTolerance, RelaxedTargets(fit)), ReportTone::Good);
        return;
    }
    // What is wrong first, the verdict with what the user can do last.
    if (!fit.physical)
        r.Line(
            FillIn(ft::Unphysical,
                   {Significant(CircuitFloors::r, 2, sep), Significant(CircuitFloors::Rf, 2, sep),
                    Significant(CircuitFloors::Xs, 2, sep), Significant(CircuitFloors::Xm, 2, sep),
                    Significant(CircuitFloors::Xsf2, 2, sep)}),
            ReportTone::Bad);
    const std::string outside =
        CatalogueNames(fit, [](const CatalogueCheck &k) { return !k.within; });
    if (!outside.empty())
        r.Line(FillIn(ft::OutsideTolerance, outside), ReportTone::Bad);
    // Targets off by more than 0.5 % are listed. The list may be empty when only catalogue
    // tolerances failed.
    std::string missed;
    for (const FitTarget &t : fit.targets)
        if (std::abs(t.errorPct) > FitHeldPct)
            missed += (missed.empty() ? "" : ", ") + std::string(t.name);
    const bool twoCages = fit.rotor == RotorKind::Double;
    r.Line(FillIn(twoCages ? notHeld.twoCages : notHeld.single, missed), ReportTone::Bad);
}

} // namespace

// Casting to float first makes the text read back as the same single-precision value the field
// holds.
std::string FieldText(double value, char separator) {
    return FormatSingle(static_cast<float>(value), separator);
}

AnalysisReport FitReport(const CatalogueFit &fit, const Catalogue &catalogue, char sep,
                         const NotHeldWords &notHeld) {
    AnalysisReport r;
    const bool twoCages = fit.rotor == RotorKind::Double;
    r.Line(std::string(twoCages ? ft::HeadingDouble : ft::HeadingSingle), ReportTone::Headline);
    if (fit.autoChoseDouble)
        r.Line(std::string(ft::AutoChoseDouble));
    BasesLines(r, fit.bases, catalogue, sep);
    // Flags a rated current more than 5 % from the current base; a ratio of 1.07 shows a
    // difference of 7 %.
    if (fit.ratedCurrentRatio && std::abs(*fit.ratedCurrentRatio - 1) > 0.05)
        r.Line(
            FillIn(ft::RatedCurrentDisagrees, {Significant(catalogue.In_A.value_or(0), 5, sep),
                                               Significant(fit.bases.I_b_A, 5, sep),
                                               Format1((*fit.ratedCurrentRatio - 1) * 100, sep)}),
            ReportTone::Bad);

    LossLines(r, fit, catalogue, sep);
    r.Line(std::string(ft::ParametersHeading));
    ReportTable &parameters = r.Table(Headings(ft::ParameterColumns));
    // Parameters are printed with 6 significant digits, finer than targets (5) and catalogue
    // values (4).
    const auto parameter = [&](std::string_view name, double value) {
        parameters.rows.push_back({{std::string(name)}, Cell(value, 6, sep)});
    };
    const MotorCircuit &c = fit.circuit;
    parameter("r", c.r);
    parameter("Xs", c.Xs);
    parameter("Rf", c.Rf);
    parameter("Xsf", c.Xsf);
    parameter("Xm", c.Xm);
    // A single cage adds no rows here, and its Xsf row repeats Xs.
    if (twoCages) {
        parameter("Rf2", c.Rf2);
        parameter("Xsf2", c.Xsf2);
    }
    if (fit.Hj)
        parameter("Hj", *fit.Hj);

    r.Line(std::string(ft::TargetsHeading));
    ReportTable &targets = r.Table(Headings(ft::TargetColumns));
    // Target errors are printed to 3 decimals, so a miss near FitHeldPct stays visible.
    for (const FitTarget &t : fit.targets)
        targets.rows.push_back({{std::string(TargetName(t.name))},
                                Cell(t.want, 5, sep),
                                Cell(t.model, 5, sep),
                                {FormatFixed(t.errorPct, 3, sep), t.errorPct}});

    r.Line(std::string(ft::CatalogueHeading));
    ReportTable &checks = r.Table(Headings(ft::CatalogueColumns));
    for (const CatalogueCheck &k : fit.catalogue)
        checks.rows.push_back({{std::string(CatalogueName(k.name))},
                               Cell(k.given, 4, sep),
                               Cell(k.model, 4, sep),
                               {FormatFixed(k.deviationPct, 2, sep), k.deviationPct},
                               {Tolerance(k, sep)},
                               {FormatFixed(k.toleranceUsedPct, 0, sep), k.toleranceUsedPct},
                               {std::string(k.within ? ft::Yes : ft::No)}});

    // A compromise inside the tolerances aims at no exact point: its solver's stop says nothing.
    if (!fit.converged && fit.how != FitHeld::WithinTolerance)
        r.Line(FillIn(ft::NotConverged, std::to_string(fit.iterations)));
    Verdict(r, fit, notHeld, sep);
    return r;
}

// Fills Text1 slots 0–4 with r, Xs, Rf, Xsf and Xm. Hj's slot 5, and Rf2 and Xsf2, keep their old
// text when the fit has no Hj or a single cage. Settings are written last.
void WriteFitInto(const CatalogueFit &fit, char sep, InputState &in) {
    const MotorCircuit &c = fit.circuit;
    in.Text1[0] = FieldText(c.r, sep);
    in.Text1[1] = FieldText(c.Xs, sep);
    in.Text1[2] = FieldText(c.Rf, sep);
    in.Text1[3] = FieldText(c.Xsf, sep);
    in.Text1[4] = FieldText(c.Xm, sep);
    if (fit.Hj)
        in.Text1[5] = FieldText(*fit.Hj, sep);
    in.rotor = fit.rotor;
    if (fit.rotor == RotorKind::Double) {
        in.Rf2 = FieldText(c.Rf2, sep);
        in.Xsf2 = FieldText(c.Xsf2, sep);
    }
    WriteFitSettingsInto(fit, sep, in);
}
