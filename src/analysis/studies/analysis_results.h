// What each analysis window shows: the analysis' own result and the curves its chart draws,
// computed together on a worker thread. The curves come from runs of the one stepper through
// the analyses' probes, watched by an observer that keeps a bounded number of points.
#pragma once

#include "bases.h"
#include "characteristic.h"
#include "pictures/analysis_picture.h"
#include "pictures/characteristic_picture.h"
#include "studies/self_start.h"
#include "studies/step_check.h"
#include "studies/sweep.h"

#include <optional>
#include <string>
#include <vector>

// A run's curve keeps every step of a run of up to 2 * ChartBuckets steps; a longer run keeps,
// for each of ChartBuckets equal spans of time, the lowest and the highest point in their
// order (the results chart's store, chart_panels.h), so the curve's envelope shows whatever
// the run's length.
inline constexpr long ChartBuckets = 10000;

// ---- Проверка шага

// The quantities a step comparison compares: the speed (the slip in U,V axes), the torque
// and the stator current's amplitude.
enum class ComparedQuantity { Speed, Me, Is };

const QuantityDifference &DifferenceOf(const StepComparison &c, ComparedQuantity q);
// A difference as a share of its quantity's range: 0 for none, infinite for one on a flat
// quantity.
double ShareOfRange(const QuantityDifference &d);
// The quantity whose difference is the largest share of its range (the first of equals).
ComparedQuantity LargestShare(const StepComparison &c);

struct StepCheckResult {
    StepCheck check;
    bool slip = false; // U,V axes: the speed row shows the slip
    ComparedQuantity shown = ComparedQuantity::Me;
    // The shown quantity against the time in the first comparison's two runs, N and 2N.
    ChartSeries coarse, fine;
};

// The check on the inputs (CheckStep) with its chart.
StepCheckResult CheckStepWithCurves(const InputState &in, const AnalysisControl &control = {});
// The chart for a check already made on these inputs: its first comparison's two runs again,
// each watched for the quantity that differs most.
StepCheckResult CurvesOfCheck(const InputState &in, const StepCheck &check,
                              const AnalysisControl &control = {});

// ---- Механическая характеристика

struct CharacteristicResult {
    Characteristic characteristic;
    std::vector<CurvePoint> curve;
    std::vector<TrajectoryPoint> trajectory; // the start-up, every stored sample
    // Why the start-up could not be drawn (it overflowed); empty when it is drawn.
    std::string trajectoryFailure;
};

CharacteristicResult AnalyseCharacteristicWithCurves(const InputState &in,
                                                     const AnalysisControl &control = {});

// ---- Самозапуск

struct SelfStartResult {
    SelfStart search;
    // The probes on either side of the critical outage, and their speed against the time over
    // their whole span (to T2 + W): the longest outage known to recover, the shortest known not
    // to.
    std::optional<OutageProbe> recovering, failing;
    ChartSeries recoveringSpeed, failingSpeed;
    std::optional<Bases> bases; // the inputs', when known: the report's physical units
};

SelfStartResult SearchSelfStartWithCurves(const InputState &in, const SelfStartSettings &settings,
                                          const AnalysisControl &control = {});

// ---- Серия расчетов

struct SweepResult {
    SweepSettings settings;
    std::vector<SweepRow> rows; // in the grid's order
    int threads = 1;            // the threads it ran on
    double seconds = 0;         // the time it took
    bool physical = false;      // its CSV has the measures in physical units too (SweepHasBases)
};

SweepResult RunSweepRows(const InputState &in, const SweepSettings &settings,
                         const AnalysisControl &control = {});
