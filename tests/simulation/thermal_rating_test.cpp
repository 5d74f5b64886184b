// The rotor's capacity and the replica against their definitions and a published relay example:
// a locked rotor held for its safe stall time takes the whole capacity, the relay form's trip
// time is the one relay makers publish, and the data sheet's bad times are refused by name.
#include "integration.h"
#include "motor_heat.h"
#include "run_failure.h"
#include "steady_start.h"
#include "thermal_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

namespace {

// The relay form dθ/dt = ((I / (k·I_B))² − θ) / τ with τ = 800 s and k = 1,05 trips at six times
// the base current from cold after 24,9 s, as the relay's published characteristic says.
TEST(ThermalReplica, TheRelayFormTripsAsThePublishedExample) {
    EXPECT_NEAR(RelayTripTime(6, 1.05, 800), 24.9, 0.05);
    // Below k·I_B it never trips; a preload shortens the time.
    EXPECT_EQ(RelayTripTime(1, 1.05, 800), HUGE_VAL);
    EXPECT_LT(RelayTripTime(6, 1.05, 800, 0.5), RelayTripTime(6, 1.05, 800));
    // A τ derived from the cold stall time trips the locked rotor after exactly that time.
    const double tau = *TauFromColdStall(20, 6.5);
    EXPECT_NEAR(RelayTripTime(6.5, ReplicaOverloadFactor, tau), 20, 1e-9);
}

// Catches a capacity on the wrong power or the wrong time base: a rotor held at standstill (a
// huge inertia) from the locked rotor's steady state for exactly t_LR takes 100 % of the
// capacity, ±0,5 %, from cold in tLR_cold and from hot in tLR_hot, with one and two cages.
TEST(ThermalCapacity, ALockedRotorHeldForItsStallTimeTakesTheWholeCapacity) {
    for (RotorKind rotor : {RotorKind::Single, RotorKind::Double})
        for (bool hot : {false, true}) {
            SCOPED_TRACE(std::string(RotorWord(rotor)) + (hot ? " hot" : " cold"));
            InputState in;
            in.SelectCoordinates(true);
            in.rotor = rotor;
            in.Text1[5] = "1e20";              // Hj: the rotor stays locked
            in.Text1[7] = in.Text1[8] = "1e9"; // no interruption
            in.tLR_cold = "12";
            in.tLR_hot = "9";
            const double t = hot ? 9 : 12;
            in.Text1[13] = std::to_string(int(std::round(t * 100 * M_PI))); // Tmax, rad at 50 Hz
            const ParameterSet p = ReadParameters(in);
            const RunStart start{StateOfSteadyState(
                SteadyStateAt(CircuitOf(p), 1, std::polar(1.0, p.G0)), 1, Coordinates::UV)};
            HeatWatch watch(p, start.Y);
            ObserverFunction heat([&](const StepView &step) {
                watch.OnStep(step.motor);
                return true;
            });
            MotorState motor;
            Simulate(p, Coordinates::UV, start, motor.Variables(), heat);
            const ThermalVerdict v = JudgeHeat(watch.Heat(), ReadThermalRating(in, p), {});
            EXPECT_NEAR(hot ? *v.usedHot : *v.usedCold, 1, 0.005);
        }
}

// The data sheet's times: one given, the other by the stated ratio; τ derived when missing.
TEST(ThermalCapacity, OneStallTimeGivesTheOtherByTheRatio) {
    InputState in;
    in.tLR_hot = "10";
    ThermalRating r = ReadThermalRating(in, ReadParameters(in));
    EXPECT_DOUBLE_EQ(*r.tLR_cold, 12);
    in = InputState{};
    in.tLR_cold = "12";
    in.ki = "6";
    r = ReadThermalRating(in, ReadParameters(in));
    EXPECT_DOUBLE_EQ(*r.tLR_hot, 10);
    ASSERT_TRUE(r.tau && r.tauDerived);
    EXPECT_NEAR(RelayTripTime(6, ReplicaOverloadFactor, *r.tau), 12, 1e-9);
    in.tau_th = "900";
    r = ReadThermalRating(in, ReadParameters(in));
    EXPECT_EQ(*r.tau, 900);
    EXPECT_FALSE(r.tauDerived);
    // Without any time there is no capacity and nothing is judged.
    EXPECT_FALSE(ReadThermalRating(InputState{}, ReadParameters(InputState{})).Known());
}

// Each bad time is refused naming its field and its text.
TEST(ThermalCapacity, BadTimesAreRefusedByName) {
    struct Case {
        const char *key;
        std::string InputState::*member;
        const char *text;
    };
    const Case cases[] = {
        {"tLR_cold", &InputState::tLR_cold, "-5"},  {"tLR_cold", &InputState::tLR_cold, "0"},
        {"tLR_cold", &InputState::tLR_cold, "abc"}, {"tLR_hot", &InputState::tLR_hot, "0"},
        {"tLR_hot", &InputState::tLR_hot, "15"},    {"tau_th", &InputState::tau_th, "-1"},
        {"tau_th", &InputState::tau_th, "0"},       {"pause", &InputState::pause, "-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        InputState in;
        in.tLR_cold = "12";
        in.*c.member = c.text;
        try {
            ReadThermalRating(in, ReadParameters(in));
            ADD_FAILURE() << "accepted";
        } catch (const RunFailure &failure) {
            ASSERT_FALSE(failure.keys().empty());
            EXPECT_EQ(failure.keys().front(), c.key);
            EXPECT_NE(std::string(failure.what()).find(c.text), std::string::npos)
                << failure.what();
        }
    }
}

// Starts in a row against the replica's closed form: each start adds its share, the pause
// cools by exp(−pause / τ), the rest brings θ down to 1 − share.
TEST(ThermalReplica, StartsInARowAndTheRestBeforeTheNext) {
    const double tau = 600, hot = 1 - 10.0 / 12;
    // No pause: two starts of 0,45 from cold, one from hot.
    StartsInARow cold = CountStarts(0.45, 0, tau, 0);
    EXPECT_EQ(cold.allowed, 2);
    EXPECT_NEAR(*cold.rest, tau * std::log(0.9 / 0.55), 1e-9);
    StartsInARow fromHot = CountStarts(0.45, hot, tau, 0);
    EXPECT_EQ(fromHot.allowed, 1);
    EXPECT_NEAR(*fromHot.rest, tau * std::log((hot + 0.45) / 0.55), 1e-9);
    // A pause of τ/10 cools the first start's heat by exp(−0,1): still two, a shorter rest.
    const StartsInARow paused = CountStarts(0.45, 0, tau, tau / 10);
    EXPECT_EQ(paused.allowed, 2);
    EXPECT_NEAR(*paused.rest, tau * std::log((0.45 * std::exp(-0.1) + 0.45) / 0.55), 1e-9);
    // One of τ·ln(0,9 / 0,55) + 1 s: the rotor cools enough for four.
    EXPECT_EQ(CountStarts(0.45, 0, tau, tau * std::log(0.9 / 0.55) + 1).allowed, 4);
    // A long pause allows as many as are counted; a start over the capacity none ever.
    EXPECT_EQ(CountStarts(0.45, 0, tau, 1e6).allowed, MostStartsCounted);
    EXPECT_EQ(CountStarts(1.2, 0, tau, 0).allowed, 0);
    EXPECT_FALSE(CountStarts(1.2, 0, tau, 0).rest);

    ThermalVerdict v;
    v.startsCold = cold;
    v.startsHot = fromHot;
    EXPECT_EQ(v.RuleHolds(), true);
    v.startsHot = CountStarts(0.9, hot, tau, 0);
    EXPECT_EQ(v.RuleHolds(), false);
}

} // namespace
