#include "fit/fit_solver.h"

#include "torque_peak.h"

#include <Eigen/Core>
#include <Eigen/QR>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using F = CircuitFloors;

double Sigmoid(double x) {
    return 1 / (1 + std::exp(-x));
}
double Logit(double p) {
    p = std::clamp(p, 1e-9, 1 - 1e-9);
    return std::log(p / (1 - p));
}
double Bounded(double x, double lo, double hi) {
    return lo + (hi - lo) * Sigmoid(x);
}
double Unbounded(double value, double lo, double hi) {
    return Logit((value - lo) / (hi - lo));
}
// The logarithm of a parameter's height above its floor, kept from minus infinity for a start
// that stands on (or below) the floor.
double AboveFloor(double value, double floor) {
    return std::log(std::max(value - floor, 0.5 * floor));
}

// The largest motoring torque, for the search's inner loop: a coarse logarithmic scan and a
// golden-section refinement to far below the targets' precision. The report's figure comes from
// the model's own finer search; both find the same hump.
double BreakdownTorque(const MotorCircuit &c) {
    const auto torque = [&](double s) { return SteadyStateAt(c, s).Me; };
    const TorquePeakSearch peak = SearchTorquePeak(torque, 48, 1e-9);
    return std::max({peak.f1, peak.f2, peak.bestTorque});
}

FitQuantities Quantities(const MotorCircuit &c, double s_n, double Mmax) {
    const SteadyState rated = SteadyStateAt(c, s_n);
    const SteadyState start = SteadyStateAt(c, 1);
    return {rated.P, rated.Q, rated.Me * (1 - s_n), Mmax, start.Me, std::abs(start.Is), rated.Me};
}

// The layout of the unknowns: r, Xs, Xm, Rf (each as the logarithm of its height above its
// floor), for two cages Rf2 = Rf·(1 + e^u) and Xsf = Xsf2 + e^v so the outer cage keeps the
// larger resistance and the smaller leakage, then kx and the loss scale when they are free.
struct Layout {
    bool twoCages = false, kxFree = false, lossFree = false;
    int kxAt() const { return twoCages ? 6 : 4; }
    int lossAt() const { return kxAt() + (kxFree ? 1 : 0); }
    int size() const { return lossAt() + (lossFree ? 1 : 0); }
};

struct Point {
    MotorCircuit circuit;
    double kx = 1, lossScale = 1;
};

Point PointOf(const Eigen::VectorXd &x, const Layout &l, double fixedKx, double fixedLoss) {
    Point p;
    p.kx = l.kxFree ? Bounded(x[l.kxAt()], KxMin, KxMax) : fixedKx;
    p.lossScale = l.lossFree ? Bounded(x[l.lossAt()], LossScaleMin, LossScaleMax) : fixedLoss;
    MotorCircuit &c = p.circuit;
    c.r = F::r + std::exp(x[0]);
    c.Xs = F::Xs + std::exp(x[1]);
    c.Xm = F::Xm + std::exp(x[2]);
    c.Rf = F::Rf + std::exp(x[3]);
    if (!l.twoCages) {
        c.Xsf = c.Xs;
        return p;
    }
    c.doubleCage = true;
    c.Rf2 = c.Rf * (1 + std::exp(x[4]));
    c.Xsf2 = p.kx * c.Xs;
    c.Xsf = c.Xsf2 + std::exp(x[5]);
    return p;
}

Eigen::VectorXd UnknownsOf(const Point &p, const Layout &l) {
    const MotorCircuit &c = p.circuit;
    Eigen::VectorXd x(l.size());
    x[0] = AboveFloor(c.r, F::r);
    x[1] = AboveFloor(c.Xs, F::Xs);
    x[2] = AboveFloor(c.Xm, F::Xm);
    x[3] = AboveFloor(c.Rf, F::Rf);
    if (l.twoCages) {
        x[4] = std::log(std::max(c.Rf2 / c.Rf - 1, 1e-6));
        x[5] = std::log(std::max(c.Xsf - p.kx * c.Xs, 1e-6));
    }
    if (l.kxFree)
        x[l.kxAt()] = Unbounded(p.kx, KxMin, KxMax);
    if (l.lossFree)
        x[l.lossAt()] = Unbounded(p.lossScale, LossScaleMin, LossScaleMax);
    return x;
}

// A relative miss over its tolerance on each side: below and above the wanted value.
double Scaled(double miss, double below, double above) {
    return miss < 0 ? miss / below : miss / above;
}

// The misses the solver minimises. Exact: the kind's targets' relative misses. Tolerance: the
// six targets' misses over the share of their tolerances a compromise may use (the rated point
// held to a hundredth of a per cent's order, the one-sided tolerances pulled gently on their
// open side). Free kx and loss scale are pulled weakly towards their starts, which also keeps
// the problem no wider than it is long.
struct Misses {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    using QRSolver = Eigen::ColPivHouseholderQR<JacobianType>;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    FitGoal goal;
    FitAim aim;
    Layout layout;
    double startLoss = 1;
    Eigen::VectorXd start;

    int inputs() const { return layout.size(); }
    int targets() const { return aim.exact && !layout.twoCages ? 4 : 6; }
    int values() const { return targets() + (layout.kxFree ? 1 : 0) + (layout.lossFree ? 1 : 0); }

    int operator()(const Eigen::VectorXd &x, Eigen::VectorXd &misses) const {
        const Point p = PointOf(x, layout, aim.kx, startLoss);
        const FitQuantities q = Quantities(p.circuit, goal.s_n, BreakdownTorque(p.circuit));
        const std::array<double, 6> model = {q.P, q.Q, q.Pm, q.Mmax, q.Mstart, q.Istart};
        const std::array<double, 6> want = {goal.P(p.lossScale), goal.Q,      goal.Pm(p.lossScale),
                                            goal.Mmax,           goal.Mstart, goal.Istart};
        std::array<double, 6> miss{};
        for (int i = 0; i < 6; ++i)
            miss[i] = model[i] / want[i] - 1;
        if (aim.exact) {
            for (int i = 0; i < targets(); ++i)
                misses[i] = miss[i];
        } else {
            // Aimed at 90 % of each tolerance so a compromise stays inside with a margin.
            constexpr double Rated = 2e-3;
            for (int i = 0; i < 3; ++i)
                misses[i] = aim.weightRated * miss[i] / Rated;
            misses[3] = aim.weightMmax * Scaled(miss[3], 0.09, 0.5);
            misses[4] = aim.weightMstart * Scaled(miss[4], 0.135, 0.225);
            misses[5] = aim.weightIstart * Scaled(miss[5], 0.5, 0.18);
        }
        int k = targets();
        constexpr double Pull = 1e-3;
        if (layout.kxFree) {
            misses[k] = Pull * (x[layout.kxAt()] - start[layout.kxAt()]);
            ++k;
        }
        if (layout.lossFree)
            misses[k] = Pull * (x[layout.lossAt()] - start[layout.lossAt()]);
        return 0;
    }
};

} // namespace

bool AboveFloors(const MotorCircuit &c) {
    // A parameter on its floor stays there in single precision, a rounding below it.
    const auto above = [](double value, double floor) { return value >= floor * (1 - 1e-6); };
    const bool base =
        above(c.r, F::r) && above(c.Xs, F::Xs) && above(c.Xm, F::Xm) && above(c.Rf, F::Rf);
    if (!c.doubleCage)
        return base && above(c.Xsf, F::Xsf);
    return base && above(c.Xsf2, F::Xsf2) && c.Xsf > c.Xsf2 && c.Rf2 > c.Rf;
}

FitQuantities QuantitiesOf(const MotorCircuit &c, double s_n) {
    return Quantities(c, s_n, SteadyStateAt(c, BreakdownSlipOf(c)).Me);
}

FitSolution SolveFit(const FitGoal &goal, const MotorCircuit &start, double startLossScale,
                     const FitAim &aim) {
    const Layout layout{start.doubleCage, start.doubleCage && aim.kxFree, aim.lossFree};
    const Point from{start, aim.kx, startLossScale};
    Misses misses{goal, aim, layout, startLossScale, UnknownsOf(from, layout)};
    Eigen::NumericalDiff<Misses, Eigen::Central> numeric(misses);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Misses, Eigen::Central>> solver(numeric);
    solver.setFtol(aim.exact ? 1e-15 : 1e-10);
    solver.setXtol(aim.exact ? 1e-15 : 1e-10);
    solver.setMaxfev(aim.exact ? 400 : 200);
    Eigen::VectorXd x = misses.start;
    using namespace Eigen::LevenbergMarquardtSpace;
    const Status status = solver.minimize(x);
    const Point p = PointOf(x, layout, aim.kx, startLossScale);
    FitSolution solved{p.circuit, p.kx, p.lossScale};
    Eigen::VectorXd left(misses.values());
    misses(x, left);
    solved.norm = left.head(misses.targets()).norm();
    solved.converged = status == RelativeReductionTooSmall || status == RelativeErrorTooSmall ||
                       status == RelativeErrorAndReductionTooSmall || status == CosinusTooSmall ||
                       solved.norm < 1e-12;
    solved.iterations = static_cast<int>(solver.iterations());
    return solved;
}

// The short-circuit reactance from the breakdown torque (Me max ≈ 1 / 2Xk), the rotor
// resistance from the torque at the rated slip (Me ≈ s / Rf), the magnetising reactance from
// the reactive power left after the leakage, the stator resistance from the input power the air
// gap does not pass on; each kept above its floor.
MotorCircuit FirstEstimate(const FitGoal &t) {
    MotorCircuit c;
    const double Xk = 1 / (2 * t.Mmax);
    c.Xs = c.Xsf = std::max(Xk / 2, 1.5 * F::Xs);
    const double airGap = t.Pm(1) / (1 - t.s_n);
    c.Rf = std::max(t.s_n / airGap, 1.5 * F::Rf);
    const double magnetising = std::max(t.Q - Xk * airGap * airGap, 0.1 * t.Q);
    c.Xm = std::max({1 / magnetising - c.Xs, 4 * Xk, 1.5 * F::Xm});
    c.r = std::max({t.P(1) - airGap, 0.1 * c.Rf, 1.5 * F::r});
    return c;
}
