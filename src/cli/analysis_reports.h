// The analyses' short Russian reports for the terminal, made from their results; numbers with
// the user's decimal separator.
#pragma once

#include "characteristic.h"
#include "self_start.h"
#include "step_check.h"
#include "sweep.h"

#include <string>

// The verdicts as the step check's report writes them.
inline constexpr std::string_view StepSufficient = "шаг достаточен";
inline constexpr std::string_view StepTooCoarse = "шаг слишком велик";

std::string StepCheckReport(const StepCheck &check, double h, char separator);
std::string CharacteristicReport(const Characteristic &c, char separator);
std::string SelfStartReport(const SelfStart &search, char separator);

// What a sweep did: rows run, how many failed and how, and the time it took.
struct SweepSummary {
    long rows = 0, ok = 0, overflow = 0, inputFailures = 0;
    int threads = 1;
    int jobs = 0; // the threads asked for (--jobs); 0: every core
    double seconds = 0;
    std::string csvPath; // "-": standard output
};
std::string SweepReport(const SweepSummary &summary, char separator);
