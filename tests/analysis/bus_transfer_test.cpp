#include "group/group_study.h"
#include "group/short_circuit_torque.h"
#include "group_files.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr double Degree = std::numbers::pi / 180;

// One group of a motor's fields on a 6 kV bus behind R + jX, running steady; the supply lost
// (its breaker open) at T1 = 40 and, without a transfer, back at T2 = 60.
GroupFile Section(const char *coords = "ab", const char *Mc = "0,6", const char *Hj = nullptr) {
    GroupFile f = SixKvSection("секция.toml", coords);
    f.bus.run.Text2 = "100";
    f.bus.run.Text1[13] = "200";
    f.bus.run.Text1[7] = "40";
    f.bus.run.Text1[8] = "60";
    f.bus.run.interruption = InterruptionKind::Open;
    f.bus.R = "0,01";
    f.bus.X = "0,1";
    GroupFileMotor a = SixKvMotors("Насос", "2", "1500", Mc);
    if (Hj)
        a.motor.input.Text1[5] = Hj;
    f.motors = {a};
    return f;
}

struct SectionRun {
    GroupOutcome outcome;
    std::vector<GroupSample> samples;
    double h;
};

SectionRun Study(const GroupFile &f) {
    SectionRun r;
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    r.h = study.group.run.h;
    r.outcome = RunGroupStudy(study, [&](const GroupSample &s) { r.samples.push_back(s); });
    return r;
}

// Catches the transfer's controller disturbing a run it should leave as it was: the reserve
// equal to the main source at angle 0, closing at the fixed time, gives the run without a
// reserve to 1e-12, in both axes, the table empty or the main source's values written out.
TEST(BusTransfer, AReserveLikeTheMainOneClosingAtT2IsTodaysRun) {
    for (const char *coords : {"ab", "uv"}) {
        SCOPED_TRACE(coords);
        const SectionRun plain = Study(Section(coords));
        GroupFile empty = Section(coords);
        empty.bus.reserve = true;
        GroupFile written = Section(coords);
        written.bus.reserve = true;
        written.bus.transfer = "fixed";
        written.bus.reserveR = "0,01";
        written.bus.reserveX = "0,1";
        written.bus.reserveE = "1";
        written.bus.reserveAngle = "0";
        for (const GroupFile &f : {empty, written}) {
            const SectionRun r = Study(f);
            ASSERT_EQ(r.samples.size(), plain.samples.size());
            for (std::size_t i = 0; i < r.samples.size(); ++i) {
                ASSERT_NEAR(r.samples[i].U, plain.samples[i].U, 1e-12) << i;
                ASSERT_NEAR(r.samples[i].speed[0], plain.samples[i].speed[0], 1e-12) << i;
                ASSERT_NEAR(r.samples[i].Me[0], plain.samples[i].Me[0], 1e-12) << i;
            }
            ASSERT_TRUE(r.outcome.transfer);
            EXPECT_EQ(r.outcome.transfer->by, TransferClosing::Fixed);
            EXPECT_GT(r.outcome.transfer->closeTime, 60);
            EXPECT_LT(r.outcome.transfer->closeTime, 60 + r.h);
        }
    }
}

// Catches a residual-voltage transfer commanded at the wrong step or closing without its
// breaker's time: it closes at the first step whose |v| is at or below the level, plus the
// closing time, to one step.
TEST(BusTransfer, ResidualClosesAtTheLevelPlusTheBreakerTime) {
    for (const char *level : {"0,25", "0,5"}) {
        SCOPED_TRACE(level);
        GroupFile f = Section();
        f.bus.transfer = "residual";
        f.bus.residualLevel = level;
        f.bus.breakerTime = "6";
        f.bus.backupAt = "190";
        const SectionRun r = Study(f);
        double firstBelow = NAN;
        for (const GroupSample &s : r.samples)
            if (s.t > 40 && s.U <= std::stod(std::string(level).replace(1, 1, "."))) {
                firstBelow = s.t;
                break;
            }
        ASSERT_FALSE(std::isnan(firstBelow));
        ASSERT_TRUE(r.outcome.transfer);
        EXPECT_EQ(r.outcome.transfer->by, TransferClosing::Residual);
        EXPECT_NEAR(r.outcome.transfer->closeTime, firstBelow + 6, r.h);
        EXPECT_NEAR(r.outcome.transfer->commandTime, firstBelow, r.h);
    }
}

// Catches the fast transfer's window ignored: a reserve 30° away is outside a 20° window at the
// command, so it falls through to the next mode; a window of 180° closes at T1 + the closing
// time.
TEST(BusTransfer, FastFallsThroughOutsideItsWindowAndClosesAtOnceWithin) {
    GroupFile f = Section();
    f.bus.reserve = true;
    f.bus.reserveAngle = "30";
    f.bus.transfer = "fast";
    f.bus.breakerTime = "5";
    f.bus.backupAt = "190";
    const SectionRun narrow = Study(f);
    ASSERT_TRUE(narrow.outcome.transfer);
    EXPECT_NE(narrow.outcome.transfer->by, TransferClosing::Fast);
    EXPECT_NEAR(std::abs(narrow.outcome.transfer->fastAngle), 30 * Degree, 5 * Degree);
    EXPECT_GT(narrow.outcome.transfer->closeTime, 45 + narrow.h);

    f.bus.fastAngle = "180";
    const SectionRun wide = Study(f);
    ASSERT_TRUE(wide.outcome.transfer);
    EXPECT_EQ(wide.outcome.transfer->by, TransferClosing::Fast);
    EXPECT_NEAR(wide.outcome.transfer->closeTime, 40 + 5, wide.h);
}

// The example section's draft fans on a 6 kV bus, their load Mc, the reserve 30° ahead and the
// in-phase transfer.
GroupFile FansInPhase(const std::string &Mc) {
    const std::string text = "[bus]\nUn = \"6000\"\nf = \"50\"\nSk = \"120\"\nXR = \"15\"\n"
                             "N = \"40\"\nTmax = \"700\"\nT1 = \"50\"\nT2 = \"650\"\n"
                             "interruption = \"open\"\nstart = \"steady\"\n"
                             "transfer = \"in_phase\"\nbreaker_time = \"31,4\"\n"
                             "residual_level = \"0,3\"\n"
                             "[reserve]\nangle = \"30\"\n"
                             "[[motor]]\nname = \"Дымососы\"\nparams = \"id-fan.toml\"\n"
                             "count = \"2\"\nMc = \"" +
                             Mc + "\"\n";
    auto parsed = ParseGroupFile(text, MOTORSTART_EXAMPLES "/groups/in-phase.toml");
    if (auto *failure = std::get_if<std::string>(&parsed))
        ADD_FAILURE() << *failure;
    return std::get<GroupFile>(parsed);
}

// Catches a wrong prediction of the coincidence (a sign, the rate's term, a late command): a
// section whose residual voltage decays slowly (a heavy inertia) closes in phase within 10° of
// coincidence across a sweep of its load.
TEST(BusTransfer, InPhaseClosesNearCoincidenceAcrossTheLoad) {
    double worst = 0;
    for (const char *Mc : {"0,4", "0,6", "0,78", "0,9"}) {
        SCOPED_TRACE(Mc);
        const SectionRun r = Study(FansInPhase(Mc));
        ASSERT_TRUE(r.outcome.transfer);
        ASSERT_EQ(r.outcome.transfer->by, TransferClosing::InPhase);
        const double angle = std::abs(r.outcome.transfer->angle) / Degree;
        worst = std::max(worst, angle);
        EXPECT_LT(angle, 10);
        std::printf("in-phase, Mc %s: closed at %.1f rad, |v| %.3f, angle %.2f°\n", Mc,
                    r.outcome.transfer->closeTime, r.outcome.transfer->U, angle);
    }
    RecordProperty("worst_angle_deg", std::to_string(worst));
}

// The closed form of a three-phase short at a motor's terminals, at the speed ω it ran at (its
// inertia holds it over the first cycle): with v = 0 the fluxes x = (ψs, ψr) follow
// dx/dt = M·x, M = [[−rA11, rA12], [RfA12, jω − RfA22]] (A, B axes), whose solution by the two
// eigenvalues λ1,2 = tr/2 ± √(tr²/4 − det) is
//   x(t) = [e^(λ1·t)·(M − λ2) − e^(λ2·t)·(M − λ1)] / (λ1 − λ2) · x0,
// and Me(t) = A12·Im(ψr*·ψs). The first peak is the largest |Me| over the first cycle.
double ShortPeakClosedForm(const ParameterSet &p, const StateVector &y, double speed) {
    using C = std::complex<double>;
    const C s0(y[1], y[2]), r0(y[3], y[4]);
    const C a = -p.rA11, b = p.rA12, c = p.RfA12, d = C(-p.RfA22, speed);
    const C half = (a + d) / 2.0, root = std::sqrt(half * half - (a * d - b * c));
    const C l1 = half + root, l2 = half - root;
    const C ms = a * s0 + b * r0, mr = c * s0 + d * r0; // M·x0
    double peak = 0;
    for (int i = 0; i <= 20000; ++i) {
        const double t = 2 * std::numbers::pi * i / 20000;
        const C e1 = std::exp(l1 * t), e2 = std::exp(l2 * t);
        const C s = (e1 * (ms - l2 * s0) - e2 * (ms - l1 * s0)) / (l1 - l2);
        const C r = (e1 * (mr - l2 * r0) - e2 * (mr - l1 * r0)) / (l1 - l2);
        peak = std::max(peak, std::abs(p.A12 * (std::conj(r) * s).imag()));
    }
    return peak;
}

// Catches a reclosing's torque reported without its reference, or the reference not the short
// circuit's: the short's first peak, by the run's equations, agrees with its closed form within
// 2 %; a single motor on a stiff bus reclosed 180° out of phase takes more than it.
TEST(BusTransfer, ReclosingAt180DegreesExceedsTheShortCircuitTorque) {
    for (const char *coords : {"ab", "uv"}) {
        SCOPED_TRACE(coords);
        GroupFile f = Section(coords);
        f.motors[0].count = "1";
        f.bus.R.clear();
        f.bus.X.clear();
        f.bus.run.Text1[8] = "43";
        f.bus.reserve = true;
        f.bus.reserveAngle = "180";
        const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
        const GroupMember &m = study.group.members[0];
        const double simulated = ShortCircuitPeakTorque(study.group, 0);
        const double closed = ShortPeakClosedForm(m.p, m.start, StepSpeed(study.group.cs, m.start));
        EXPECT_NEAR(simulated / closed, 1, 0.02) << simulated << " " << closed;

        const GroupOutcome o = RunGroupStudy(study);
        EXPECT_DOUBLE_EQ(o.members[0].MePeakShort, simulated);
        EXPECT_GT(o.members[0].MePeakAfterClose, simulated);
        EXPECT_GT(o.members[0].IsPeakAfterClose, o.members[0].IsStart);
    }
}

// Catches a bad transfer setting taken silently: each is refused naming its key.
TEST(BusTransfer, BadSettingsAreRefusedNamingTheKey) {
    struct Case {
        const char *key;
        void (*set)(GroupFile &);
    };
    const Case cases[] = {
        {"transfer", [](GroupFile &f) { f.bus.transfer = "быстрый"; }},
        {"breaker_time", [](GroupFile &f) { f.bus.breakerTime = "-0,1"; }},
        {"backup_at", [](GroupFile &f) { f.bus.backupAt = "-5"; }},
        {"residual_level", [](GroupFile &f) { f.bus.residualLevel = "1"; }},
        {"residual_level", [](GroupFile &f) { f.bus.residualLevel = "0"; }},
        {"fast_angle", [](GroupFile &f) { f.bus.fastAngle = "200"; }},
        {"reserve.angle",
         [](GroupFile &f) {
             f.bus.reserve = true;
             f.bus.reserveAngle = "север";
         }},
        {"reserve.E",
         [](GroupFile &f) {
             f.bus.reserve = true;
             f.bus.reserveE = "0";
         }},
        {"reserve.Sk",
         [](GroupFile &f) {
             f.bus.reserve = true;
             f.bus.reserveX = "0,1";
             f.bus.reserveSk = "100";
         }},
        {"interruption",
         [](GroupFile &f) {
             f.bus.transfer = "residual";
             f.bus.run.interruption = InterruptionKind::Short;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        GroupFile f = Section();
        c.set(f);
        try {
            BuildGroupStudy(f, InputState{}, {});
            ADD_FAILURE() << "taken";
        } catch (const RunFailure &failure) {
            const std::string said = failure.what();
            const std::string named = std::string(c.key) == "interruption" ? "transfer" : c.key;
            EXPECT_NE(said.find(named), std::string::npos) << said;
            ASSERT_EQ(failure.keys().size(), 1u);
            EXPECT_EQ(failure.keys()[0], c.key);
        }
    }
}

} // namespace

namespace {

// Catches the reserve or the transfer's keys lost on saving, or a stray key in [reserve] taken:
// the file's text keeps them and reads back as itself; an unknown key is named with its line.
TEST(BusTransferFile, TheReserveAndTheTransferKeysRoundTrip) {
    const GroupFile f = FansInPhase("0,6");
    const std::string text = GroupFileText(f);
    EXPECT_NE(text.find("transfer = \"in_phase\""), std::string::npos) << text;
    EXPECT_NE(text.find("\n[reserve]\nangle = \"30\"\n"), std::string::npos) << text;
    const auto back = ParseGroupFile(text, f.path);
    ASSERT_TRUE(std::holds_alternative<GroupFile>(back)) << std::get<std::string>(back);
    EXPECT_EQ(GroupFileText(std::get<GroupFile>(back)), text);

    const auto stray = ParseGroupFile("[reserve]\nangel = \"30\"\n", "ф.toml");
    ASSERT_TRUE(std::holds_alternative<std::string>(stray));
    EXPECT_NE(std::get<std::string>(stray).find("строка 2: ключ «angel»"), std::string::npos)
        << std::get<std::string>(stray);
}

} // namespace

#include "group/group_sweep.h"

namespace {

// Catches a sweep that runs only the file's own mode, or mixes the modes' results up: each row
// of a file with a transfer is run under every mode, the fast one falling through to in-phase
// with the reserve 30° away, the fixed one closing after T2; the CSV has each mode's columns.
TEST(BusTransferSweep, EveryRowIsRunUnderEveryMode) {
    const GroupFile f = FansInPhase("0,6");
    SweepSettings settings;
    settings.axes = {{"motor.Дымососы.Mc", 0.5, 0.7, 2}};
    settings.jobs = 1;
    std::vector<GroupSweepRow> rows;
    RunGroupSweep(f, InputState{}, {}, settings,
                  [&](const GroupSweepRow &r) { rows.push_back(r); });
    ASSERT_EQ(rows.size(), 2u);
    for (const GroupSweepRow &r : rows) {
        ASSERT_EQ(r.status, "ok");
        ASSERT_EQ(r.modes.size(), SweptTransferModes.size());
        EXPECT_EQ(r.modes[0].closedBy, "fixed");
        EXPECT_GT(r.modes[0].closeTime, 650);
        EXPECT_EQ(r.modes[1].closedBy, "in_phase");
        EXPECT_EQ(r.modes[2].closedBy, "in_phase");
        EXPECT_EQ(r.modes[1].closeTime, r.modes[2].closeTime);
        EXPECT_LT(std::abs(r.modes[2].angleDeg), 10);
        ASSERT_TRUE(r.outcome && r.outcome->transfer);
        EXPECT_EQ(r.outcome->transfer->closeTime, r.modes[2].closeTime); // the file's own mode
    }
    const std::string header = GroupSweepCsvHeader(settings, 1, true);
    EXPECT_NE(header.find(",in_phase_closed_by,in_phase_close_time,"), std::string::npos);
    const std::string row = GroupSweepCsvRow(rows[0], 1, true);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','),
              std::count(header.begin(), header.end(), ','));
}

} // namespace
