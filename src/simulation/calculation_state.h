// Everything one calculation shares between its stages, under the names the calculation
// gives them. The windowed program owns one and lends it by reference; tests build one per case.
#pragma once

#include "input_state.h"
#include "parameter_set.h"
#include "state_vector.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

// The highest index of the result series: a run records at most this many samples.
inline constexpr int SeriesCapacity = 30000;

struct ResultSeries {
    // Indices 0..30000; index 0 is never written.
    std::vector<double> t, Uc, Y5, Me, I;
    ResultSeries()
        : t(SeriesCapacity + 1), Uc(SeriesCapacity + 1), Y5(SeriesCapacity + 1),
          Me(SeriesCapacity + 1), I(SeriesCapacity + 1) {}
};

// The samples the latest run stored: NextIndex - 1 of them, but never past the end of the
// series, however far the run counted.
inline int StoredSamples(double NextIndex) {
    const double counted = std::nearbyint(NextIndex - 1);
    if (!(counted >= 1))
        return 0;
    return counted < SeriesCapacity ? static_cast<int>(counted) : SeriesCapacity;
}

struct CalculationState {
    InputState input;
    ParameterSet params;
    StateVector Y{}; // Y(1..6) take part in the model
    double Me = 0;   // electromagnetic torque of the latest evaluation
    double Uc = 0;   // supply level of the current step, 1 or 0
    ResultSeries Dat;
    double NextIndex = 0; // where the next sample goes; the samples are 1..NextIndex-1
    std::string OutText;  // the run header, then each results row in turn

    // The folder the results file goes into: the executable's for the windowed program.
    std::string resultsFolder = ".";
    // The user's decimal separator, for every number the program writes.
    char decimalSeparator = ',';
};

// A run's reading of its parameter set into the state: ReadParameterSet on the state's inputs,
// NextIndex set to 1 for the first sample. Throws like it.
void ReadParameterSet(CalculationState &s);
