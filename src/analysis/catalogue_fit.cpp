#include "catalogue_fit.h"

#include <Eigen/Core>
#include <Eigen/QR>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// What the circuit must give, per unit, with the losses it has no branch for taken out.
struct Targets {
    double s_n = 0;
    double P = 0, Q = 0, Pm = 0, Mmax = 0, Mstart = 0, Istart = 0;
    double pFe = 0, pMech = 0, pAdd = 0, M_n = 0, I_n = 1;
};

Targets TargetsOf(const Catalogue &c, const Bases &b, const LossSplit &losses,
                  std::optional<double> ratedCurrentRatio) {
    Targets t;
    t.s_n = b.s_n;
    t.M_n = b.M_n;
    t.I_n = ratedCurrentRatio.value_or(1);
    const double total = c.cosphi * (1 - c.eta);
    t.pFe = losses.kFe * total;
    t.pMech = losses.kMech * total;
    t.pAdd = losses.kAdd * c.eta * c.cosphi;
    t.P = c.cosphi - t.pFe;
    t.Q = std::sqrt(1 - c.cosphi * c.cosphi);
    t.Pm = c.eta * c.cosphi + t.pMech + t.pAdd;
    t.Mmax = *c.kmax * t.M_n;
    t.Mstart = *c.kp * t.M_n;
    t.Istart = *c.ki * t.I_n;
    return t;
}

// The circuit's six quantities, in the targets' order.
struct Quantities {
    double P, Q, Pm, Mmax, Mstart, Istart;
    double Me_n; // torque at the rated slip
};

Quantities QuantitiesOf(const MotorCircuit &c, double s_n) {
    const SteadyState rated = SteadyStateAt(c, s_n);
    const SteadyState start = SteadyStateAt(c, 1);
    const double Mmax = SteadyStateAt(c, BreakdownSlipOf(c)).Me;
    return {rated.P, rated.Q, rated.Me * (1 - s_n), Mmax, start.Me, std::abs(start.Is), rated.Me};
}

std::array<double, 6> Wanted(const Targets &t) {
    return {t.P, t.Q, t.Pm, t.Mmax, t.Mstart, t.Istart};
}
std::array<double, 6> Given(const Quantities &q) {
    return {q.P, q.Q, q.Pm, q.Mmax, q.Mstart, q.Istart};
}
constexpr std::array<std::string_view, 6> TargetNames = {"P",    "Q",      "Pm",
                                                         "Mmax", "Mstart", "Istart"};

// The circuit of a vector of unknowns. One cage: the logarithms of r, X (= Xs = Xsf), Xm, Rf.
// Two cages: the logarithms of r, Xs, Xm, Rf, then u and v with Rf2 = Rf·(1 + e^u) and
// Xsf = kx·Xs + e^v, so the outer cage keeps the larger resistance and the smaller leakage.
MotorCircuit CircuitOfUnknowns(const Eigen::VectorXd &x, bool twoCages, double kx) {
    MotorCircuit c;
    c.r = std::exp(x[0]);
    c.Xs = std::exp(x[1]);
    c.Xm = std::exp(x[2]);
    c.Rf = std::exp(x[3]);
    if (!twoCages) {
        c.Xsf = c.Xs;
        return c;
    }
    c.doubleCage = true;
    c.Rf2 = c.Rf * (1 + std::exp(x[4]));
    c.Xsf2 = kx * c.Xs;
    c.Xsf = c.Xsf2 + std::exp(x[5]);
    return c;
}

Eigen::VectorXd UnknownsOf(const MotorCircuit &c, double kx) {
    Eigen::VectorXd x(c.doubleCage ? 6 : 4);
    x[0] = std::log(c.r);
    x[1] = std::log(c.Xs);
    x[2] = std::log(c.Xm);
    x[3] = std::log(c.Rf);
    if (c.doubleCage) {
        x[4] = std::log(c.Rf2 / c.Rf - 1);
        x[5] = std::log(c.Xsf - kx * c.Xs);
    }
    return x;
}

// The relative misses of the first `count` targets, the functor Eigen's solver minimises.
struct Misses {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    using QRSolver = Eigen::ColPivHouseholderQR<JacobianType>;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    Targets targets;
    bool twoCages = false;
    double kx = 1;

    int inputs() const { return twoCages ? 6 : 4; }
    int values() const { return twoCages ? 6 : 4; }
    int operator()(const Eigen::VectorXd &x, Eigen::VectorXd &misses) const {
        const Quantities q = QuantitiesOf(CircuitOfUnknowns(x, twoCages, kx), targets.s_n);
        const auto model = Given(q), want = Wanted(targets);
        for (int i = 0; i < values(); ++i)
            misses[i] = model[i] / want[i] - 1;
        return 0;
    }
};

struct Solved {
    MotorCircuit circuit;
    double norm = 0;
    bool converged = false;
    int iterations = 0;
};

Solved Solve(const Targets &targets, const MotorCircuit &start, double kx) {
    Misses misses{targets, start.doubleCage, kx};
    Eigen::NumericalDiff<Misses, Eigen::Central> numeric(misses);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Misses, Eigen::Central>> solver(numeric);
    solver.setFtol(1e-15);
    solver.setXtol(1e-15);
    solver.setMaxfev(4000);
    Eigen::VectorXd x = UnknownsOf(start, kx);
    const Eigen::LevenbergMarquardtSpace::Status status = solver.minimize(x);
    using namespace Eigen::LevenbergMarquardtSpace;
    Solved solved;
    solved.circuit = CircuitOfUnknowns(x, start.doubleCage, kx);
    Eigen::VectorXd left(misses.values());
    misses(x, left);
    solved.norm = left.norm();
    solved.converged = status == RelativeReductionTooSmall || status == RelativeErrorTooSmall ||
                       status == RelativeErrorAndReductionTooSmall || status == CosinusTooSmall ||
                       solved.norm < 1e-12;
    solved.iterations = static_cast<int>(solver.iterations());
    return solved;
}

// A first circuit from the classic estimates: the short-circuit reactance from the breakdown
// torque (Me max ≈ 1 / 2Xk), the rotor resistance from the torque at the rated slip
// (Me ≈ s / Rf), the magnetising reactance from the reactive power left after the leakage,
// the stator resistance from the input power the air gap does not pass on.
MotorCircuit FirstEstimate(const Targets &t) {
    MotorCircuit c;
    const double Xk = 1 / (2 * t.Mmax);
    c.Xs = c.Xsf = Xk / 2;
    const double airGap = t.Pm / (1 - t.s_n);
    c.Rf = t.s_n / airGap;
    const double magnetising = std::max(t.Q - Xk * airGap * airGap, 0.1 * t.Q);
    c.Xm = std::max(1 / magnetising - c.Xs, 4 * Xk);
    c.r = std::max(t.P - airGap, 0.1 * c.Rf);
    return c;
}

Solved FitSingle(const Targets &t) {
    return Solve(t, FirstEstimate(t), 1);
}

// The second cage from the single cage's circuit, several starts of its resistance kept to the
// best: one start alone can stall where the two cages swap their parts.
Solved FitDouble(const Targets &t, const MotorCircuit &single, double kx) {
    Solved best;
    best.norm = INFINITY;
    for (double outer : {4.0, 20.0, 60.0})
        for (double inner : {1.0, 2.0}) {
            MotorCircuit start = single;
            start.doubleCage = true;
            start.Xsf2 = kx * single.Xs;
            start.Xsf = start.Xsf2 + inner * single.Xs;
            start.Rf2 = outer * single.Rf;
            const Solved solved = Solve(t, start, kx);
            if (solved.norm < best.norm)
                best = solved;
        }
    return best;
}

double Percent(double model, double want) {
    return (model / want - 1) * 100;
}

std::vector<CatalogueCheck> ChecksOf(const Catalogue &c, const Targets &t, const Quantities &q) {
    const double input = q.P + t.pFe;
    const double eta = (q.Me_n * (1 - t.s_n) - t.pMech - t.pAdd) / input;
    const double cosphi = input / std::hypot(input, q.Q);
    const double etaTolerance = (c.Pn_kW <= 150 ? 0.15 : 0.1) * (1 - c.eta);
    const auto check = [](std::string_view name, double given, double model,
                          std::optional<double> min, std::optional<double> max) {
        return CatalogueCheck{name,
                              given,
                              model,
                              Percent(model, given),
                              min,
                              max,
                              (!min || model >= *min) && (!max || model <= *max)};
    };
    return {
        check("eta", c.eta, eta, c.eta - etaTolerance, std::nullopt),
        check("cosphi", c.cosphi, cosphi, c.cosphi - (1 - c.cosphi) / 6, std::nullopt),
        check("kmax", *c.kmax, q.Mmax / t.M_n, 0.9 * *c.kmax, std::nullopt),
        check("kp", *c.kp, q.Mstart / t.M_n, 0.85 * *c.kp, 1.25 * *c.kp),
        check("ki", *c.ki, q.Istart / t.I_n, std::nullopt, 1.2 * *c.ki),
    };
}

const CatalogueCheck &Named(const std::vector<CatalogueCheck> &checks, std::string_view name) {
    return *std::find_if(checks.begin(), checks.end(),
                         [name](const CatalogueCheck &c) { return c.name == name; });
}

CatalogueFit Report(const Catalogue &c, const Bases &b, const Targets &t, const Solved &solved,
                    std::optional<double> ratio) {
    CatalogueFit fit;
    fit.circuit = solved.circuit;
    fit.rotor = solved.circuit.doubleCage ? RotorKind::Double : RotorKind::Single;
    fit.bases = b;
    fit.Hj = b.Hj;
    fit.converged = solved.converged;
    fit.iterations = solved.iterations;
    fit.ratedCurrentRatio = ratio;
    const Quantities q = QuantitiesOf(solved.circuit, t.s_n);
    const auto model = Given(q), want = Wanted(t);
    const int count = solved.circuit.doubleCage ? 6 : 4;
    fit.held = true;
    for (int i = 0; i < count; ++i) {
        fit.targets.push_back({TargetNames[i], want[i], model[i], Percent(model[i], want[i])});
        fit.held = fit.held && std::abs(fit.targets.back().errorPct) <= FitHeldPct;
    }
    fit.catalogue = ChecksOf(c, t, q);
    return fit;
}

} // namespace

CatalogueFit FitCatalogue(const Catalogue &c, const FitSettings &settings) {
    const Bases b = BasesOf(c);
    std::optional<double> ratio;
    if (c.In_A)
        ratio = *c.In_A / b.I_b_A;
    const Targets t = TargetsOf(c, b, settings.losses, ratio);
    const Solved single = FitSingle(t);
    if (settings.rotor == FitRotor::Single)
        return Report(c, b, t, single, ratio);
    if (settings.rotor == FitRotor::Auto) {
        const CatalogueFit fit = Report(c, b, t, single, ratio);
        if (Named(fit.catalogue, "kp").within && Named(fit.catalogue, "ki").within)
            return fit;
    }
    CatalogueFit fit = Report(c, b, t, FitDouble(t, single.circuit, settings.kx), ratio);
    fit.autoChoseDouble = settings.rotor == FitRotor::Auto;
    return fit;
}
