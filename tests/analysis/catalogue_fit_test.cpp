#include "bases.h"
#include "fit/catalogue_fit.h"
#include "fit/fit_report.h"
#include "fit/fit_solver.h"
#include "integration.h"
#include "parameter_file.h"
#include "run_failure.h"
#include "step_quantities.h"

#include "../support/nema_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The catalogue line a circuit (per unit on any base) gives with no losses beside copper: its
// steady state at the rated slip and at standstill, the nameplate stated at 100 kVA of that
// base. The fit's bases then differ from the circuit's by the rated current |Is(s_n)|.
struct Line {
    Catalogue catalogue;
    double scale; // fitted impedance over the circuit's
};

Line CatalogueLine(const MotorCircuit &c, double f, double n_rpm) {
    const double n0 = 60 * f / std::floor(60 * f / n_rpm);
    const double s_n = 1 - n_rpm / n0;
    const SteadyState rated = SteadyStateAt(c, s_n), start = SteadyStateAt(c, 1);
    const double Mmax = SteadyStateAt(c, BreakdownSlipOf(c)).Me;
    const double current = std::abs(rated.Is);
    Catalogue line;
    line.f_Hz = f;
    line.n_rpm = n_rpm;
    line.Un_V = 400;
    line.Pn_kW = rated.Me * (1 - s_n) * 100;
    line.cosphi = rated.P / current;
    line.eta = rated.Me * (1 - s_n) / rated.P;
    line.kmax = Mmax / rated.Me;
    line.kp = start.Me / rated.Me;
    line.ki = std::abs(start.Is) / current;
    return {line, current};
}

void ExpectCircuit(const MotorCircuit &got, const MotorCircuit &want, double scale, double tol) {
    const auto near = [&](double g, double w, const char *name) {
        EXPECT_NEAR(g / (w * scale), 1, tol) << name << " " << g << " against " << w * scale;
    };
    near(got.r, want.r, "r");
    near(got.Xs, want.Xs, "Xs");
    near(got.Xm, want.Xm, "Xm");
    near(got.Rf, want.Rf, "Rf");
    near(got.Xsf, want.Xsf, "Xsf");
    EXPECT_EQ(got.doubleCage, want.doubleCage);
    if (want.doubleCage) {
        near(got.Rf2, want.Rf2, "Rf2");
        near(got.Xsf2, want.Xsf2, "Xsf2");
    }
}

MotorCircuit Preset(const std::string &name) {
    const auto loaded = LoadParameterFile(std::string(MOTORSTART_EXAMPLES) + "/" + name);
    return CircuitOf(ReadParameters(std::get<ParameterFile>(loaded).input));
}

// Catches a fit that does not invert the model: the catalogue line of a known circuit (the
// textbook machines at a rated speed of 1750 rpm, 60 Hz; the large double cage at 1490 rpm,
// 50 Hz with its true kx) fitted with no losses beside copper gives that circuit back on the
// fit's bases to 1e-5.
TEST(CatalogueFit, ACircuitsCatalogueLineGivesTheCircuitBack) {
    struct Case {
        std::string preset;
        double f, n;
        FitRotor rotor;
    };
    const std::vector<Case> cases = {
        {"textbook-3hp.toml", 60, 1750, FitRotor::Single},
        {"textbook-50hp.toml", 60, 1750, FitRotor::Single},
        {"textbook-500hp.toml", 60, 1750, FitRotor::Single},
        {"textbook-2250hp.toml", 60, 1750, FitRotor::Single},
        {"large-double-cage.toml", 50, 1490, FitRotor::Double},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        const MotorCircuit circuit = Preset(c.preset);
        const Line line = CatalogueLine(circuit, c.f, c.n);
        FitSettings settings;
        settings.rotor = c.rotor;
        settings.losses = {0, 0, 0};
        settings.kx = circuit.doubleCage ? circuit.Xsf2 / circuit.Xs : 1;
        const CatalogueFit fit = FitCatalogue(line.catalogue, settings);
        EXPECT_TRUE(fit.converged);
        EXPECT_TRUE(fit.held);
        ExpectCircuit(fit.circuit, circuit, line.scale, 1e-5);
    }
}

// A 150 kW, 380 V, 1485 rpm, 50 Hz motor's catalogue line: a starting torque no single cage
// can hold together with its breakdown torque and starting current.
Catalogue Motor150kW() {
    Catalogue c;
    c.Pn_kW = 150;
    c.Un_V = 380;
    c.n_rpm = 1485;
    c.f_Hz = 50;
    c.eta = 0.95;
    c.cosphi = 0.89;
    c.ki = 6.29;
    c.kp = 1.56;
    c.kmax = 2.75;
    c.J = 2.6;
    return c;
}

// Catches a double-cage fit that stalls short of a consistent catalogue, or an automatic
// choice that keeps a single cage whose starting torque misses the catalogue: all six targets
// within 0,1 %, and the catalogue's ratios within their tolerances.
TEST(CatalogueFit, ADoubleCageHoldsAllSixTargets) {
    const CatalogueFit fit = FitCatalogue(Motor150kW(), FitSettings{});
    EXPECT_EQ(fit.rotor, RotorKind::Double);
    EXPECT_TRUE(fit.converged);
    EXPECT_TRUE(fit.held);
    ASSERT_EQ(fit.targets.size(), 6u);
    for (const FitTarget &t : fit.targets)
        EXPECT_LT(std::abs(t.errorPct), 0.1) << t.name << " " << t.model << " against " << t.want;
    for (const CatalogueCheck &c : fit.catalogue)
        EXPECT_TRUE(c.within) << c.name << " " << c.model << " against " << c.given;
    EXPECT_GT(fit.circuit.Rf2, fit.circuit.Rf);
    EXPECT_LT(fit.circuit.Xsf2, fit.circuit.Xsf);
    ASSERT_TRUE(fit.Hj);

    FitSettings single;
    single.rotor = FitRotor::Single;
    const CatalogueFit one = FitCatalogue(Motor150kW(), single);
    EXPECT_EQ(one.rotor, RotorKind::Single);
    EXPECT_EQ(one.targets.size(), 4u);
    EXPECT_LT(one.catalogue[3].model, 0.85 * 1.56) << "one cage cannot start this hard";
}

// Catches a fitted circuit that holds its catalogue only in the closed form: the model's own
// equations, held at standstill (Hj = 1e20) long enough for the flux transients to die out,
// give the catalogue's starting torque and current, averaged over the last supply period.
TEST(CatalogueFit, TheEquationsOfAFittedDoubleCageStartAsTheCatalogueSays) {
    const CatalogueFit fit = FitCatalogue(Motor150kW(), FitSettings{});
    InputState in;
    in.SelectCoordinates(true);
    in.rotor = RotorKind::Double;
    const auto text = [](double x) {
        char t[32];
        std::snprintf(t, sizeof t, "%.9g", x);
        return std::string(t);
    };
    in.Text1[0] = text(fit.circuit.r);
    in.Text1[1] = text(fit.circuit.Xs);
    in.Text1[2] = text(fit.circuit.Rf);
    in.Text1[3] = text(fit.circuit.Xsf);
    in.Text1[4] = text(fit.circuit.Xm);
    in.Rf2 = text(fit.circuit.Rf2);
    in.Xsf2 = text(fit.circuit.Xsf2);
    in.Text1[5] = "1e20";              // held at standstill
    in.Text1[7] = in.Text1[8] = "1e9"; // no interruption
    in.Text1[9] = "0";
    in.Text1[13] = "6000";
    in.Text2 = "60";
    const ParameterSet p = ReadParameters(in);
    const int period = 60;
    std::vector<double> torque, current;
    ObserverFunction keep([&](const StepView &step) {
        torque.push_back(step.Me);
        current.push_back(std::hypot(StatorCurrent(p, step.Y, 1), StatorCurrent(p, step.Y, 2)));
        return true;
    });
    MotorState motor;
    Simulate(p, Coordinates::UV, PrepareRun(in, p), motor.Variables(), keep);
    ASSERT_GT(torque.size(), static_cast<std::size_t>(period));
    double Me = 0, Is = 0;
    for (std::size_t i = torque.size() - period; i < torque.size(); ++i) {
        Me += torque[i] / period;
        Is += current[i] / period;
    }
    const Catalogue c = Motor150kW();
    EXPECT_NEAR(Me / (*c.kp * fit.bases.M_n), 1, 2e-3);
    EXPECT_NEAR(Is / *c.ki, 1, 2e-3);
}

// A line of rated output, voltage, speed, frequency, η, cos φ, Mmax/Mн, Mп/Mн, Iп/Iн.
Catalogue LineOf(double Pn, double Un, double n, double f, double eta, double cosphi, double kmax,
                 double kp, double ki) {
    Catalogue c;
    c.Pn_kW = Pn;
    c.Un_V = Un;
    c.n_rpm = n;
    c.f_Hz = f;
    c.eta = eta;
    c.cosphi = cosphi;
    c.kmax = kmax;
    c.kp = kp;
    c.ki = ki;
    return c;
}

// Every parameter above its floor, every catalogue value inside its tolerance.
void ExpectServed(const CatalogueFit &fit) {
    EXPECT_TRUE(fit.held);
    EXPECT_TRUE(fit.physical);
    EXPECT_TRUE(AboveFloors(fit.circuit));
    for (const CatalogueCheck &c : fit.catalogue)
        EXPECT_TRUE(c.within) << c.name << " " << c.model << " against " << c.given;
}

// Catches a circuit written as a success while it is no motor (r driven to 1e-65 by a loss split
// that left the stator copper no share): the 4000 kW feed pump and a 1400 kW line are held
// exactly with r of the order of their stator copper loss (r·Is² is that loss at the rated
// slip), the split left as given.
TEST(CatalogueFit, LargeEfficientMotorsKeepTheirStatorCopper) {
    const std::vector<Catalogue> lines = {
        LineOf(4000, 6000, 2985, 50, 0.975, 0.90, 2.3, 0.9, 5.5),
        LineOf(1400, 6000, 1493, 50, 0.973, 0.88, 2.5, 1, 7.4),
    };
    for (const Catalogue &line : lines) {
        SCOPED_TRACE(line.Pn_kW);
        const CatalogueFit fit = FitCatalogue(line, FitSettings{});
        ExpectServed(fit);
        EXPECT_EQ(fit.how, FitHeld::Exact);
        EXPECT_FALSE(fit.losses.rebalanced());
        const double current = std::abs(SteadyStateAt(fit.circuit, fit.bases.s_n).Is);
        EXPECT_NEAR(fit.circuit.r * current * current / fit.losses.statorCopper, 1, 0.01);
        EXPECT_GT(fit.circuit.r, 10 * CircuitFloors::r);
    }
}

// Catches a stray-load default that does not fall with the rating as stated, or a split that
// leaves the stator copper less than its least share without the report saying so.
TEST(CatalogueFit, TheLossSplitFallsWithRatingAndLeavesStatorCopper) {
    EXPECT_DOUBLE_EQ(StrayLoadAllowance(0.5), 0.025);
    EXPECT_DOUBLE_EQ(StrayLoadAllowance(1), 0.025);
    EXPECT_DOUBLE_EQ(StrayLoadAllowance(100), 0.015);
    EXPECT_DOUBLE_EQ(StrayLoadAllowance(10000), 0.005);
    EXPECT_DOUBLE_EQ(StrayLoadAllowance(50000), 0.005);

    // 1000 kW at 1 % slip and η 0,97: the rotor copper, the stray, core and mechanical losses
    // of the default split would leave the stator 8 % of the total.
    const Catalogue line = LineOf(1000, 6000, 1485, 50, 0.97, 0.9, 2.4, 1.1, 6);
    const CatalogueFit fit = FitCatalogue(line, FitSettings{});
    ExpectServed(fit);
    ASSERT_TRUE(fit.losses.rebalanced());
    EXPECT_GE(fit.losses.scale, MinNoBranchScale);
    EXPECT_NEAR(fit.losses.statorCopper / fit.losses.total, MinStatorCopperShare, 1e-9);
    const std::string report = ReportText(FitReport(fit, line, ','));
    EXPECT_NE(report.find("уменьшены до"), std::string::npos) << report;

    // A split given with no stray loss leaves enough: taken as given.
    FitSettings given;
    given.losses = {0.1, 0.1, 0.0};
    const CatalogueFit asGiven = FitCatalogue(line, given);
    EXPECT_FALSE(asGiven.losses.rebalanced());
    EXPECT_DOUBLE_EQ(*asGiven.losses.split.kAdd, 0.0);
}

std::vector<Catalogue> Nema() {
    return NemaLines(std::string(MOTORSTART_TEST_DATA) + "/catalogue-lines-nema.csv");
}

// Catches a circuit called exact because its six targets are met to half a per cent while the
// catalogue values they add up to are not all inside their tolerances: large efficient motors of
// the NEMA set (by their line in the file) whose η came out just outside its tenth of the losses
// beside an "exact" verdict. Held only with every value inside and every parameter above its
// floor.
TEST(CatalogueFit, NoCircuitIsHeldWhileAValueIsOutsideItsTolerance) {
    const std::vector<Catalogue> nema = Nema();
    for (int line : {1033, 1526, 1539}) {
        SCOPED_TRACE(line);
        const CatalogueFit fit = FitCatalogue(nema[std::size_t(line - 2)], FitSettings{});
        const bool allWithin = std::all_of(fit.catalogue.begin(), fit.catalogue.end(),
                                           [](const CatalogueCheck &c) { return c.within; });
        EXPECT_EQ(fit.held, allWithin && fit.physical);
        if (fit.held)
            ExpectServed(fit);
    }
}

// Catches a fit that refuses a catalogue a circuit inside the tolerances can hold, or writes one
// below the floors: lines of the NEMA set (by their line in the file) that an exact fit with a
// fixed kx and loss split and no floors refused (some with every value inside its tolerance) or
// served with a leakage or a resistance no motor has, and the small motor of 0,4 kW whose report
// showed every value inside its tolerance beside a refusal.
TEST(CatalogueFit, LinesWithNoExactPhysicalCircuitAreServedWithinTolerance) {
    const std::vector<Catalogue> nema = Nema();
    std::vector<std::pair<int, Catalogue>> lines;
    for (int line : {2, 4, 11, 115, 177, 198, 311, 355, 396, 502})
        lines.emplace_back(line, nema[line - 2]);
    lines.emplace_back(0, LineOf(0.4, 400, 1350, 50, 0.505, 0.48, 1.6835, 1.4937, 2.0909));
    for (const auto &[line, catalogue] : lines) {
        SCOPED_TRACE(line);
        const CatalogueFit fit = FitCatalogue(catalogue, FitSettings{});
        ExpectServed(fit);
        if (fit.how == FitHeld::WithinTolerance) {
            EXPECT_FALSE(RelaxedTargets(fit).empty());
        }
    }
}

// Catches a fit that serves few real catalogues, writes an unphysical circuit, or refuses a
// line whose catalogue values it shows inside their tolerances: every 32nd line of the NEMA set
// (75 lines, from 0,5 kW to 700 kW).
TEST(CatalogueFit, ASampleOfTheNemaSetIsServed) {
    const std::vector<Catalogue> lines = Nema();
    ASSERT_EQ(lines.size(), 2378u);
    int served = 0, count = 0;
    for (std::size_t i = 0; i < lines.size(); i += 32) {
        SCOPED_TRACE(i + 2); // the file's line
        const CatalogueFit fit = FitCatalogue(lines[i], FitSettings{});
        ++count;
        served += fit.held;
        if (fit.held)
            ExpectServed(fit);
        else
            EXPECT_TRUE(std::any_of(fit.catalogue.begin(), fit.catalogue.end(),
                                    [](const CatalogueCheck &c) { return !c.within; }));
    }
    EXPECT_GE(served, 0.99 * count) << served << " of " << count;
}

// The whole set, as the README states its served share; a minute of work, so run on demand.
TEST(CatalogueFit, DISABLED_TheWholeNemaSetIsServed) {
    const std::vector<Catalogue> lines = Nema();
    int exact = 0, within = 0, refused = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 2);
        const CatalogueFit fit = FitCatalogue(lines[i], FitSettings{});
        exact += fit.how == FitHeld::Exact;
        within += fit.how == FitHeld::WithinTolerance;
        refused += !fit.held;
        if (fit.held)
            ExpectServed(fit);
        else // refused: no circuit above the floors, or a value shown outside its tolerance
            EXPECT_TRUE(!fit.physical ||
                        std::any_of(fit.catalogue.begin(), fit.catalogue.end(),
                                    [](const CatalogueCheck &c) { return !c.within; }));
    }
    std::printf("exact %d, within tolerance %d, refused %d of %zu\n", exact, within, refused,
                lines.size());
    EXPECT_GE(exact + within, 0.99 * static_cast<double>(lines.size()));
}

} // namespace
