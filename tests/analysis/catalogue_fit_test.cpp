#include "bases.h"
#include "catalogue_fit.h"
#include "integration.h"
#include "parameter_file.h"
#include "run_failure.h"
#include "step_quantities.h"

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

} // namespace
