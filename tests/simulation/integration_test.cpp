#include "input_fields.h"
#include "integration.h"
#include "rk4_stepper.h"
#include "run/messages.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A state with the inputs changed by the test.
struct TestRun {
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();

    IntegrationOutcome Go(const ProgressCallback &progress = {}) {
        ReadParameterSet(s->input, s->params, s->NextIndex);
        return Integrate(*s, progress);
    }
    int Samples() const { return static_cast<int>(s->NextIndex) - 1; }
};

// The defaults make 382 steps of h, the last ending just past Tmax.
TEST(Integrate, DefaultRunRecords382Samples) {
    TestRun run;
    EXPECT_EQ(run.Go(), IntegrationOutcome::Completed);
    const ResultSeries &Dat = run.s->Dat;
    const double h = run.s->params.h;
    EXPECT_EQ(run.s->NextIndex, 383);
    EXPECT_EQ(Dat.t[1], h);
    EXPECT_GT(Dat.t[382], 400);
    EXPECT_LE(Dat.t[382], 400 + h);
    EXPECT_NEAR(Dat.t[382], 400.03, 0.01);
    for (int i = 2; i <= 382; ++i)
        ASSERT_NEAR(Dat.t[i] - Dat.t[i - 1], h, 1e-9) << i;
    EXPECT_EQ(Dat.t[0], 0);
    EXPECT_EQ(Dat.t[383], 0);
    EXPECT_NEAR(Dat.Y5[1], 0, 0.01); // А, В: a speed, near 0 after the first step
}

// The recorded level is the one at the start of each step: it lags the time by one step.
TEST(Integrate, RecordedSupplyLevelLagsByOneStep) {
    TestRun run;
    run.Go();
    const ResultSeries &Dat = run.s->Dat;
    for (int i = 1; i < run.s->NextIndex; ++i) {
        const double stepStart = Dat.t[i - 1];
        const double expected = (250 <= stepStart && stepStart <= 300) ? 0 : 1;
        ASSERT_EQ(Dat.Uc[i], expected) << "sample " << i;
    }
    EXPECT_EQ(Dat.Uc[239], 1); // its step started at 238 h = 249.23, before T1
    EXPECT_EQ(Dat.Uc[240], 0);
}

// Tmax below 0 makes no step; Tmax = 0 makes exactly one, recorded at t = h.
TEST(Integrate, TmaxAtAndBelowZero) {
    struct Case {
        const char *Tmax;
        int samples;
    };
    for (const Case &c : {Case{"-1", 0}, Case{"0", 1}}) {
        SCOPED_TRACE(c.Tmax);
        TestRun run;
        run.s->input.Text1[13] = c.Tmax;
        run.Go();
        EXPECT_EQ(run.Samples(), c.samples);
        if (c.samples == 1) {
            EXPECT_EQ(run.s->Dat.t[1], run.s->params.h);
        }
    }
}

// Past 30000 steps the run still reaches Tmax and counts on, but stores nothing more.
TEST(Integrate, RunPastCapacityKeepsTheFirst30000) {
    TestRun run;
    run.s->input.Text2 = "1000";
    run.s->input.Text1[13] = "200";
    run.s->Dat.t[30000] = -1;
    run.Go();
    const double h = run.s->params.h;
    const int steps = run.Samples();
    EXPECT_GT(steps, 30000);
    EXPECT_GT(steps * h, 200);
    EXPECT_LE((steps - 1) * h, 200 + 1e-6);
    EXPECT_NEAR(run.s->Dat.t[30000], 30000 * h, 1e-6);
}

// Nothing a run leaves behind changes the next one: equal inputs, equal series.
TEST(Integrate, EqualInputsGiveEqualSeriesWhateverCameBefore) {
    TestRun first, between;
    first.Go();
    between.s = std::make_unique<CalculationState>(*first.s);
    between.s->input.SelectCoordinates(true);
    between.s->input.Text1[13] = "600";
    between.Go();
    between.s->input = InputState{};
    between.Go();
    ASSERT_EQ(between.s->NextIndex, first.s->NextIndex);
    for (int i = 1; i < first.s->NextIndex; ++i) {
        ASSERT_EQ(between.s->Dat.t[i], first.s->Dat.t[i]) << i;
        ASSERT_EQ(between.s->Dat.Y5[i], first.s->Dat.Y5[i]) << i;
        ASSERT_EQ(between.s->Dat.Me[i], first.s->Dat.Me[i]) << i;
        ASSERT_EQ(between.s->Dat.I[i], first.s->Dat.I[i]) << i;
        ASSERT_EQ(between.s->Dat.Uc[i], first.s->Dat.Uc[i]) << i;
    }
}

// The two coordinate systems describe one transient: as the step shrinks, the U,V slip
// approaches one minus the А, В speed. At the coarse default step they differ visibly.
TEST(Integrate, SlipApproachesOneMinusSpeedAsTheStepShrinks) {
    double previous = 1e9;
    for (const char *N : {"6", "60", "600"}) {
        SCOPED_TRACE(N);
        TestRun ab, uv;
        ab.s->input.Text2 = uv.s->input.Text2 = N;
        ab.s->input.Text1[13] = uv.s->input.Text1[13] = "200";
        uv.s->input.SelectCoordinates(true);
        ab.Go();
        uv.Go();
        ASSERT_EQ(ab.Samples(), uv.Samples());
        double worst = 0;
        for (int i = 1; i <= ab.Samples(); ++i)
            worst = std::max(worst, std::abs(uv.s->Dat.Y5[i] - (1 - ab.s->Dat.Y5[i])));
        EXPECT_LT(worst, previous / 5);
        previous = worst;
        if (std::string(N) == "6") {
            EXPECT_GT(worst, 1e-3);
        }
    }
    EXPECT_LT(previous, 1e-4);
}

// U,V never integrates Y(6); А, В integrates the angle.
TEST(Integrate, SixthComponentOnlyInStationaryAxes) {
    TestRun uv, ab;
    uv.s->input.SelectCoordinates(true);
    uv.Go();
    ab.Go();
    EXPECT_EQ(uv.s->Y[6], 0);
    EXPECT_GT(ab.s->Y[6], 0);
    EXPECT_NEAR(uv.s->Dat.Y5[1], 1, 0.01); // a slip, near 1 after the first step
}

// An overflow in the equations is the one designed failure of the integration; the step that
// overflowed is not recorded. Hj = 0 no longer gets past the parameter set, but set here
// behind its back it still fails at the first evaluation.
TEST(Integrate, OverflowStopsBeforeRecording) {
    for (double Hj : {0.0, 1e-30}) {
        SCOPED_TRACE(Hj);
        TestRun run;
        run.s->input.Text2 = "1";
        ReadParameterSet(run.s->input, run.s->params, run.s->NextIndex);
        run.s->params.Hj = Hj;
        try {
            Integrate(*run.s);
            ADD_FAILURE() << "the run did not fail";
        } catch (const RunFailure &f) {
            EXPECT_EQ(f.kind(), FailureKind::MotorEquations);
        }
        EXPECT_TRUE(std::isfinite(run.s->Dat.Y5[1]));
    }
}

// Counts the steps it is shown and whether each one's reported quantities were finite.
class FiniteWatch : public StepObserver {
public:
    FiniteWatch(const ParameterSet &p, Coordinates cs) : p_(p), cs_(cs) {}
    bool OnStep(const StepView &step) override {
        ++steps;
        allFinite = allFinite && std::isfinite(StatorCurrentAmplitude(p_, step.Y)) &&
                    std::isfinite(RecordedCurrent(p_, cs_, step.Y)) &&
                    std::isfinite(StatorVoltageAmplitude(p_, cs_, step));
        return true;
    }
    long steps = 0;
    bool allFinite = true;

private:
    const ParameterSet &p_;
    Coordinates cs_;
};

// Catches a run that goes on with an infinite current or voltage because its state and torque
// are still finite: with Rf = 0 and a negative Xsf the rotor never carries flux (no torque) while
// the stator flux grows until the current's square overflows; a disconnected stator at an
// absurd speed has a voltage of 0 * inf. Either is the designed overflow, before the observer
// sees the step.
TEST(Simulate, AStepWithAQuantityNotFiniteIsTheOverflow) {
    struct Case {
        const char *what;
        void (*change)(InputState &);
        double startSpeed; // Y5 at the start, when not 0
    };
    const Case cases[] = {
        {"stator current",
         [](InputState &in) {
             FindInputField("Rf")->Text(in) = "0";
             FindInputField("Xsf")->Text(in) = "-0.1";
         },
         0},
        {"voltage of a disconnected stator",
         [](InputState &in) {
             in.interruption = InterruptionKind::Open;
             FindInputField("T1")->Text(in) = "0";
         },
         1e200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        InputState in;
        c.change(in);
        ParameterSet p;
        double NextIndex = 0;
        ReadParameterSet(in, p, NextIndex);
        ReadModelOptions(in, p);
        RunStart start = PrepareRun(in, p);
        if (c.startSpeed != 0)
            start.Y[5] = c.startSpeed;
        const Coordinates cs = CoordinateSystem(in);
        MotorState motor;
        FiniteWatch watch(p, cs);
        try {
            Simulate(p, cs, start, motor.Variables(), watch);
            ADD_FAILURE() << "the run did not fail, " << watch.steps << " steps";
        } catch (const RunFailure &f) {
            EXPECT_EQ(f.kind(), FailureKind::MotorEquations);
            EXPECT_EQ(f.what(), std::string(messages::StepTooLarge));
        }
        EXPECT_TRUE(watch.allFinite);
    }
}

// The speeds and the step are read and checked before a run starts, each failure naming the
// field at fault.
TEST(PrepareRun, UnusableStartsFailAsInputs) {
    struct Case {
        const char *what;
        void (*change)(InputState &);
        const char *named;
    };
    const Case cases[] = {
        {"rated speed 0", [](InputState &in) { in.Text1[17] = "0"; }, "n"},
        {"initial speed text", [](InputState &in) { in.Text5 = "быстро"; }, "быстро"},
        {"negative step", [](InputState &in) { in.Text2 = "-6"; }, "h = 2 * Pi /"},
        // t + h/2 == t long before Tmax: the run would never end.
        {"step below the resolution of t, by Pi", [](InputState &in) { in.Text1[11] = "1e-20"; },
         "«h = 2 * Pi /» («6») и «Pi» («1e-20»)"},
        {"step below the resolution of t, by Tmax",
         [](InputState &in) {
             in.Text1[11] = "1e-6";
             in.Text1[13] = "1e12";
         },
         "Tmax = 999999995904"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run;
        c.change(run.s->input);
        ReadParameterSet(run.s->input, run.s->params, run.s->NextIndex);
        try {
            PrepareRun(run.s->input, run.s->params);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure &f) {
            EXPECT_EQ(f.kind(), FailureKind::Input);
            EXPECT_NE(std::string(f.what()).find(c.named), std::string::npos) << f.what();
        }
    }
}

// Catches a run that never ends because t stops growing, or a refusal of a run that ends:
// t + h/2 must differ from t all the way to Tmax, a tie included (it rounds to the even
// neighbour, where t then stays).
TEST(PrepareRun, AStepMustCarryTimeToTmax) {
    struct Case {
        const char *what;
        double h, Tmax;
        bool advances;
    };
    const double Two52 = std::ldexp(1.0, 52); // doubles from 2^52 to 2^53 are 1 apart
    const Case cases[] = {
        {"the defaults", 1.047197977701823, 400, true},
        {"Pi = 1e-20", 2 * double(1e-20f) / 6, 400, false},
        {"h/2 just over half the gap at Tmax", 1.0000000000000002, Two52 + 1, true},
        {"h/2 half the gap, Tmax even", 1.0, Two52, false},
        {"h/2 half the gap, Tmax odd: the even one below stops t", 1.0, Two52 + 1, false},
        {"h/2 a quarter of the gap", 0.5, Two52, false},
        {"Tmax below 0: no step at all", 1e-30, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StepAdvancesTimeUpTo(c.h, c.Tmax), c.advances);
        if (c.advances)
            continue;
        // Where it fails, t really stops: it no longer grows by h/2 somewhere below Tmax.
        const double stuck = c.Tmax == Two52 + 1 ? Two52 : c.Tmax;
        EXPECT_EQ(stuck + c.h / 2, stuck);
    }
}

// The progress callback sees the time reached and can stop the run after a step.
TEST(Integrate, ProgressCallbackCanStopTheRun) {
    TestRun run;
    run.s->input.Text2 = "1000";
    run.s->input.Text1[13] = "100";
    double seen = 0;
    const auto outcome = run.Go([&](double t) {
        seen = t;
        return false;
    });
    EXPECT_EQ(outcome, IntegrationOutcome::Stopped);
    EXPECT_EQ(run.Samples(), ProgressInterval);
    EXPECT_EQ(seen, run.s->Dat.t[ProgressInterval]);
}

// The samples of a plain run, as an observer of a file-free run sees them.
class Collector : public StepObserver {
public:
    Collector(const ParameterSet &p, Coordinates cs, int stopAfter = -1)
        : p_(p), cs_(cs), stopAfter_(stopAfter) {}
    std::vector<double> t, Uc, Y5, Me, I;
    bool OnStep(const StepView &step) override {
        const double current = p_.A11 * step.Y[2] - p_.A12 * step.Y[4];
        t.push_back(step.t);
        Uc.push_back(step.Uc);
        Y5.push_back(step.Y[5]);
        Me.push_back(step.Me);
        I.push_back(cs_ == Coordinates::UV ? -current : current);
        return static_cast<int>(t.size()) != stopAfter_;
    }

private:
    const ParameterSet &p_;
    Coordinates cs_;
    int stopAfter_;
};

// A file-free run is the plain run: the same stepper and system give the same bits, sample by
// sample, in both coordinate systems.
TEST(Simulate, GivesThePlainRunsSamplesBitForBit) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "A,B");
        TestRun plain;
        plain.s->input.SelectCoordinates(uv);
        plain.Go();

        InputState input;
        input.SelectCoordinates(uv);
        const ParameterSet p = ReadParameters(input);
        MotorState motor;
        Collector seen(p, CoordinateSystem(input));
        EXPECT_EQ(
            Simulate(p, CoordinateSystem(input), PrepareRun(input, p), motor.Variables(), seen),
            IntegrationOutcome::Completed);

        ASSERT_EQ(static_cast<int>(seen.t.size()), plain.Samples());
        const ResultSeries &Dat = plain.s->Dat;
        for (int i = 1; i <= plain.Samples(); ++i) {
            const std::size_t k = i - 1;
            ASSERT_EQ(seen.t[k], Dat.t[i]) << i;
            ASSERT_EQ(seen.Uc[k], Dat.Uc[i]) << i;
            ASSERT_EQ(seen.Y5[k], Dat.Y5[i]) << i;
            ASSERT_EQ(seen.Me[k], Dat.Me[i]) << i;
            ASSERT_EQ(seen.I[k], Dat.I[i]) << i;
        }
        EXPECT_EQ(motor.Y[5], plain.s->Y[5]);
        EXPECT_EQ(motor.Me, plain.s->Me);
    }
}

// An observer that has its answer ends the run after that step.
TEST(Simulate, ObserverCanEndTheRun) {
    InputState input;
    const ParameterSet p = ReadParameters(input);
    MotorState motor;
    Collector seen(p, Coordinates::AB, 10);
    EXPECT_EQ(Simulate(p, Coordinates::AB, PrepareRun(input, p), motor.Variables(), seen),
              IntegrationOutcome::Stopped);
    EXPECT_EQ(seen.t.size(), 10u);
}

// y' = t^3: RK4 is Simpson's rule on a right-hand side of t alone, exact for a cubic. With
// h = 1/2 every number is a short binary fraction, so the result is exact to the bit.
TEST(Rk4Stepper, IntegratesACubicExactly) {
    struct Cubic {
        void operator()(double t, const StateVector &, StateVector &dY) const { dY[1] = t * t * t; }
    } cubic;
    Rk4Stepper stepper(1);
    StateVector Y{};
    double t = 0;
    for (int n = 0; n < 8; ++n)
        stepper.DoStep(cubic, Y, t, 0.5);
    EXPECT_EQ(t, 4.0);
    EXPECT_EQ(Y[1], 64.0); // t^4 / 4
}

// y' = y: each step multiplies by 1 + z + z^2/2 + z^3/6 + z^4/24 with z = h, to the rounding of
// the stages.
TEST(Rk4Stepper, GrowsByTheTaylorPolynomialPerStep) {
    struct Growth {
        void operator()(double, const StateVector &Y, StateVector &dY) const { dY[1] = Y[1]; }
    } growth;
    for (double h : {0.5, 0.1, 1.0}) {
        SCOPED_TRACE(h);
        Rk4Stepper stepper(1);
        StateVector Y{};
        Y[1] = 1;
        double t = 0;
        const double factor = 1 + h + h * h / 2 + h * h * h / 6 + h * h * h * h / 24;
        double expected = 1;
        for (int n = 0; n < 20; ++n) {
            stepper.DoStep(growth, Y, t, h);
            expected *= factor;
            ASSERT_NEAR(Y[1], expected, 1e-14 * expected) << "step " << n + 1;
        }
    }
}

} // namespace
