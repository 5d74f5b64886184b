#include "fit/catalogue_fit.h"

#include "conversions.h"
#include "fit/fit_solver.h"
#include "fit/fit_texts.h"
#include "input_fields.h"
#include "run/messages.h"
#include "run_failure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The line as the search sees it: its goal, and the bases' rated torque and current.
struct Line {
    const Catalogue &catalogue;
    Bases bases;
    FitLosses losses;
    FitGoal goal;
    double M_n = 0, I_n = 1;
    std::optional<double> ratio;
};

Line LineOf(const Catalogue &c, const FitSettings &settings) {
    Line l{c, BasesOf(c), {}, {}, 0, 1, std::nullopt};
    if (c.In_A)
        l.ratio = *c.In_A / l.bases.I_b_A;
    l.M_n = l.bases.M_n;
    l.I_n = l.ratio.value_or(1);
    l.losses = LossesOf(c.Pn_kW, c.eta, c.cosphi, l.bases.s_n, settings.losses);
    FitGoal &g = l.goal;
    g.s_n = l.bases.s_n;
    g.cosphi = c.cosphi;
    g.output = c.eta * c.cosphi;
    g.Q = std::sqrt(1 - c.cosphi * c.cosphi);
    g.pFe = l.losses.pFe;
    g.pMech = l.losses.pMech;
    g.pAdd = l.losses.pAdd;
    g.Mmax = *c.kmax * l.M_n;
    g.Mstart = *c.kp * l.M_n;
    g.Istart = *c.ki * l.I_n;
    return l;
}

constexpr std::array<std::string_view, 6> TargetNames = {"P",    "Q",      "Pm",
                                                         "Mmax", "Mstart", "Istart"};

std::vector<CatalogueCheck> ChecksOf(const Line &l, const FitQuantities &q, double lossScale) {
    const FitGoal &g = l.goal;
    const double input = q.P + lossScale * g.pFe;
    const double eta = (q.Me_n * (1 - g.s_n) - lossScale * g.pMech - g.pAdd) / input;
    const double cosphi = input / std::hypot(input, q.Q);
    const Catalogue &c = l.catalogue;
    return {CheckEta(c.eta, eta, c.Pn_kW), CheckCosphi(c.cosphi, cosphi),
            CheckKmax(*c.kmax, q.Mmax / l.M_n), CheckKp(*c.kp, q.Mstart / l.M_n),
            CheckKi(*c.ki, q.Istart / l.I_n)};
}

// The circuit as its parameter file carries it to a run: each parameter in single precision.
MotorCircuit AsSaved(MotorCircuit c) {
    for (double *p : {&c.r, &c.Xs, &c.Xm, &c.Rf, &c.Xsf, &c.Rf2, &c.Xsf2})
        *p = static_cast<float>(*p);
    return c;
}

// The fit a solution gives the line: its targets, its catalogue values against their
// tolerances, and how it holds the catalogue (exact only when the aim was), all of the circuit
// as saved, so a value on the edge of its tolerance is judged as a run will see it.
CatalogueFit Judge(const Line &l, const FitSolution &s, bool aimedExact) {
    CatalogueFit fit;
    fit.circuit = AsSaved(s.circuit);
    fit.rotor = s.circuit.doubleCage ? RotorKind::Double : RotorKind::Single;
    fit.bases = l.bases;
    fit.Hj = l.bases.Hj;
    fit.converged = s.converged;
    fit.iterations = s.iterations;
    fit.ratedCurrentRatio = l.ratio;
    fit.losses = l.losses;
    fit.splitTaken = l.losses.split;
    fit.lossScale = s.lossScale;
    if (s.lossScale != 1) {
        fit.losses.split.kFe *= s.lossScale;
        fit.losses.split.kMech *= s.lossScale;
        fit.losses.pFe *= s.lossScale;
        fit.losses.pMech *= s.lossScale;
    }
    fit.kx = s.circuit.doubleCage ? s.kx : 1;
    const FitQuantities q = QuantitiesOf(fit.circuit, l.goal.s_n);
    const std::array<double, 6> model = {q.P, q.Q, q.Pm, q.Mmax, q.Mstart, q.Istart};
    const std::array<double, 6> want = {l.goal.P(s.lossScale),  l.goal.Q,
                                        l.goal.Pm(s.lossScale), l.goal.Mmax,
                                        l.goal.Mstart,          l.goal.Istart};
    bool exact = aimedExact;
    const int count = s.circuit.doubleCage ? 6 : 4;
    for (int i = 0; i < 6; ++i) {
        const double error = (model[i] / want[i] - 1) * 100;
        if (i < count)
            fit.targets.push_back({TargetNames[i], want[i], model[i], error});
        exact = exact && std::abs(error) <= FitHeldPct;
    }
    fit.catalogue = ChecksOf(l, q, s.lossScale);
    fit.physical = AboveFloors(fit.circuit);
    const bool within = std::all_of(fit.catalogue.begin(), fit.catalogue.end(),
                                    [](const CatalogueCheck &c) { return c.within; });
    // Targets met to half a per cent may still add up to a catalogue value outside its
    // tolerance (a large motor's η allows a tenth of its losses): no circuit is called held,
    // exactly or not, while its report shows a value outside.
    fit.how = !fit.physical || !within ? FitHeld::NotHeld
              : exact                  ? FitHeld::Exact
                                       : FitHeld::WithinTolerance;
    fit.held = fit.how != FitHeld::NotHeld;
    return fit;
}

// Whether `a` serves the line better than `b`: held before not held, exact before within, then
// the smaller largest share of a tolerance.
bool Better(const CatalogueFit &a, const CatalogueFit &b) {
    if (a.how != b.how)
        return static_cast<int>(a.how) < static_cast<int>(b.how);
    return LargestToleranceUsed(a) < LargestToleranceUsed(b);
}

// The second cage from the single cage's circuit, several starts of its resistance and leakage
// kept to the best: one start alone can stall where the two cages swap their parts.
FitSolution FitDoubleExact(const Line &l, const MotorCircuit &single, const FitAim &aim) {
    FitSolution best;
    best.norm = INFINITY;
    for (double outer : {4.0, 20.0, 60.0})
        for (double inner : {1.0, 2.0}) {
            MotorCircuit start = single;
            start.doubleCage = true;
            start.Xsf2 = aim.kx * single.Xs;
            start.Xsf = start.Xsf2 + inner * single.Xs;
            start.Rf2 = outer * single.Rf;
            const FitSolution solved = SolveFit(l.goal, start, 1, aim);
            if (solved.norm < best.norm)
                best = solved;
            if (best.norm < 1e-10 && AboveFloors(best.circuit))
                return best;
        }
    return best;
}

// The best circuit inside the tolerances from a start: each round leans harder on the values
// the last left outside.
CatalogueFit FitWithinTolerance(const Line &l, const FitSolution &from, FitAim aim) {
    aim.exact = false;
    aim.lossFree = true;
    aim.kxFree = from.circuit.doubleCage;
    aim.kx = from.kx;
    MotorCircuit start = from.circuit;
    double lossScale = from.lossScale;
    std::optional<CatalogueFit> best;
    for (int round = 0; round < 5; ++round) {
        const FitSolution solved = SolveFit(l.goal, start, lossScale, aim);
        CatalogueFit fit = Judge(l, solved, false);
        if (!best || Better(fit, *best))
            best = std::move(fit);
        if (best->held)
            break;
        const auto lean = [](const CatalogueCheck &c, double &weight) {
            if (!c.within)
                weight *= 2.5;
        };
        lean(best->catalogue[0], aim.weightRated);
        lean(best->catalogue[1], aim.weightRated);
        lean(best->catalogue[2], aim.weightMmax);
        lean(best->catalogue[3], aim.weightMstart);
        lean(best->catalogue[4], aim.weightIstart);
        start = solved.circuit;
        lossScale = solved.lossScale;
        aim.kx = solved.kx;
    }
    return *best;
}

CatalogueFit Chosen(CatalogueFit fit, bool autoDouble, const FitSettings &settings) {
    fit.autoChoseDouble = autoDouble && fit.rotor == RotorKind::Double;
    fit.kxGiven = settings.kx;
    fit.kxFreed = fit.rotor == RotorKind::Double && std::abs(fit.kx - settings.kx) > 1e-12;
    fit.strayByRating = !settings.losses.kAdd;
    return fit;
}

} // namespace

double LargestToleranceUsed(const CatalogueFit &fit) {
    double largest = 0;
    for (const CatalogueCheck &c : fit.catalogue)
        largest = std::max(largest, c.toleranceUsedPct);
    return largest;
}

CatalogueFit FitCatalogue(const Catalogue &c, const FitSettings &settings) {
    const Line l = LineOf(c, settings);
    FitAim aim;
    aim.kx = settings.kx;
    const FitSolution single = SolveFit(l.goal, FirstEstimate(l.goal), 1, aim);
    const CatalogueFit oneCage = Judge(l, single, true);
    const bool automatic = settings.rotor == FitRotor::Auto;
    if (settings.rotor == FitRotor::Single) {
        if (oneCage.held)
            return Chosen(oneCage, false, settings);
        CatalogueFit compromise = FitWithinTolerance(l, single, aim);
        return Chosen(Better(compromise, oneCage) ? compromise : oneCage, false, settings);
    }
    if (automatic && oneCage.held)
        return Chosen(oneCage, false, settings);

    const FitSolution twoCages = FitDoubleExact(l, single.circuit, aim);
    CatalogueFit best = Judge(l, twoCages, true);
    if (best.how == FitHeld::Exact)
        return Chosen(best, automatic, settings);
    FitAim freeKx = aim;
    freeKx.kxFree = true;
    const FitSolution movedKx = SolveFit(l.goal, twoCages.circuit, 1, freeKx);
    if (CatalogueFit fit = Judge(l, movedKx, true); Better(fit, best))
        best = fit;
    if (best.how == FitHeld::Exact)
        return Chosen(best, automatic, settings);

    if (automatic) {
        CatalogueFit compromise = FitWithinTolerance(l, single, aim);
        if (compromise.held)
            return Chosen(compromise, false, settings);
    }
    for (const FitSolution &from : {twoCages, movedKx}) {
        CatalogueFit compromise = FitWithinTolerance(l, from, aim);
        if (Better(compromise, best))
            best = compromise;
        if (best.held)
            break;
    }
    return Chosen(best, automatic, settings);
}

Catalogue ReadFitCatalogue(const InputState &in) {
    Catalogue c = ReadCatalogue(in, true);
    const Bases b = BasesOf(c);
    if (b.H_s &&
        !(*b.H_s >= FitLeastInertiaConstant_s && std::isfinite(static_cast<float>(*b.Hj)))) {
        const InputField *field = FindInputField("J");
        throw RunFailure(
            FailureKind::Input,
            messages::FieldRule(field->caption, field->Text(in), fit_texts::UnusableInertia),
            {"J"});
    }
    return c;
}

namespace {

// The field's number, refused naming the field unless it is finite and above 0 (or, for a
// share, at least 0).
double SettingOf(const InputState &in, std::string_view key, bool positive) {
    const InputField &field = *FindInputField(key);
    const std::string &text = field.Text(in);
    const ParsedNumber n = ParseDecimal(text);
    if (!n.error && std::isfinite(n.value) && (positive ? n.value > 0 : n.value >= 0))
        return n.value;
    const std::vector<std::string> keys = {std::string(key)};
    if (n.error == ParseError::Empty)
        throw RunFailure(FailureKind::Input, messages::FieldEmpty(field.caption), keys);
    if (n.error)
        throw RunFailure(FailureKind::Input, messages::FieldNotNumber(field.caption, text), keys);
    throw RunFailure(FailureKind::Input,
                     messages::FieldRule(field.caption, text,
                                         positive ? fit_texts::KxRule : fit_texts::ShareRule),
                     keys);
}

std::string ExactText(double value, char separator) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string written(text, end);
    std::replace(written.begin(), written.end(), '.', separator);
    return written;
}

} // namespace

FitSettings ReadFitSettings(const InputState &in, FitRotor rotor) {
    FitSettings settings;
    settings.rotor = rotor;
    settings.kx = SettingOf(in, "kx", true);
    settings.losses.kFe = SettingOf(in, "kFe", false);
    settings.losses.kMech = SettingOf(in, "kMech", false);
    if (in.kAdd.find_first_not_of(' ') != std::string::npos)
        settings.losses.kAdd = SettingOf(in, "kAdd", false);
    return settings;
}

void WriteFitSettingsInto(const CatalogueFit &fit, char separator, InputState &in) {
    in.kx = ExactText(fit.kxGiven, separator);
    in.kFe = ExactText(fit.splitTaken.kFe, separator);
    in.kMech = ExactText(fit.splitTaken.kMech, separator);
    in.kAdd = ExactText(fit.splitTaken.kAdd.value_or(0), separator);
}
