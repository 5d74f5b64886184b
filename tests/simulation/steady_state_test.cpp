#include "steady_state.h"

#include "calculation_state.h"
#include "motor_equations.h"
#include "parameter_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

const MotorCircuit Defaults{0.035, 0.071, 2, 0.02, 0.12};
const MotorCircuit DoubleCage{0.01, 0.09, 3.5, 0.009, 0.16, true, 0.05, 0.06};

double Square(double x) {
    return x * x;
}

// Catches a steady state that is not one of the model's equations: the single cage's phasors,
// put into U,V axes, make every flux derivative of the designed equations vanish at that slip,
// and give their torque.
TEST(SteadyState, SingleCageIsAStillPointOfTheEquations) {
    const ParameterSet p = ReadParameters(InputState{});
    for (double slip : {1.0, 0.3, 0.02, -0.1}) {
        SCOPED_TRACE(slip);
        const SteadyState st = SteadyStateAt(Defaults, slip);
        StateVector Y = {0, st.psiS.real(), st.psiS.imag(), st.psiR1.real(), st.psiR1.imag(), slip,
                         0};
        StateVector dY{};
        double Me = 0;
        Derivatives(p, Coordinates::UV, 0.0, Y, dY, 1.0, Me);
        for (int i = 1; i <= 4; ++i)
            EXPECT_NEAR(dY[i], 0, 1e-6) << i;
        EXPECT_NEAR(st.Me, Me, 1e-6);
    }
}

// Catches a double cage whose currents or torque break the circuit's own balances: the torque
// is the rotor's copper loss over the slip, the input power the stator's loss plus the air-gap
// power, the fluxes the reactances times the currents.
TEST(SteadyState, DoubleCageBalancesPowerAndFluxes) {
    const MotorCircuit &c = DoubleCage;
    for (double slip : {1.0, 0.1, 0.01}) {
        SCOPED_TRACE(slip);
        const SteadyState st = SteadyStateAt(c, slip);
        const double copper = c.Rf * std::norm(st.Ir1) + c.Rf2 * std::norm(st.Ir2);
        EXPECT_NEAR(st.Me, copper / slip, 1e-9 * std::abs(st.Me));
        EXPECT_NEAR(st.P, c.r * std::norm(st.Is) + st.Me, 1e-9 * std::abs(st.P));
        const Phasor Im = st.Is + st.Ir1 + st.Ir2;
        EXPECT_NEAR(std::abs(st.psiS - (c.Xs * st.Is + c.Xm * Im)), 0, 1e-12);
        // Each cage closed on itself: 0 = Rk·Irk + j·s·ψrk.
        EXPECT_NEAR(std::abs(c.Rf * st.Ir1 + Phasor(0, slip) * st.psiR1), 0, 1e-12);
        EXPECT_NEAR(std::abs(c.Rf2 * st.Ir2 + Phasor(0, slip) * st.psiR2), 0, 1e-12);
        // And the stator on the supply: V = r·Is + j·ψs.
        EXPECT_NEAR(std::abs(c.r * st.Is + Phasor(0, 1) * st.psiS - 1.0), 0, 1e-12);
    }
    // At synchronous speed no rotor current flows: the torque is 0, the current magnetising.
    const SteadyState idle = SteadyStateAt(c, 0);
    EXPECT_EQ(idle.Me, 0);
    EXPECT_NEAR(std::abs(idle.Is), 1 / std::hypot(c.r, c.Xs + c.Xm), 1e-12);
}

// Catches a second cage that weighs on the first when it carries nothing: with a leakage of
// 1e6 the double cage is the single cage to 1e-5.
TEST(SteadyState, AnEmptySecondCageIsTheSingleCage) {
    MotorCircuit c = Defaults;
    c.doubleCage = true;
    c.Rf2 = 0.05;
    c.Xsf2 = 1e6;
    for (double slip : {1.0, 0.1, 0.01}) {
        const SteadyState one = SteadyStateAt(Defaults, slip), two = SteadyStateAt(c, slip);
        EXPECT_NEAR(two.Me, one.Me, 1e-5 * std::abs(one.Me)) << slip;
        EXPECT_NEAR(std::abs(two.Is), std::abs(one.Is), 1e-5 * std::abs(one.Is)) << slip;
        EXPECT_LT(Square(std::abs(two.Ir2)), 1e-10);
    }
}

} // namespace
