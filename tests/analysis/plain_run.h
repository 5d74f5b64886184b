// The plain run of some inputs, as the calculation integrates it (Integrate, recording into
// the result series), with every step's speed, torque and stator current taken as it comes:
// the independent side of the analyses' tests, which pair, measure and compare these steps
// themselves.
#pragma once

#include "calculation_state.h"
#include "input_fields.h"
#include "integration.h"
#include "numbers/number_format.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct PlainStep {
    double start, t, speed, Me, Is;
};

class PlainStepRecorder : public StepObserver {
public:
    PlainStepRecorder(const ParameterSet &p, Coordinates cs) : p_(p), cs_(cs) {}
    bool OnStep(const StepView &step) override {
        const double start = steps.empty() ? 0 : steps.back().t;
        steps.push_back(
            {start, step.t, StepSpeed(cs_, step.Y), step.Me, StatorCurrentAmplitude(p_, step.Y)});
        return true;
    }
    std::vector<PlainStep> steps;

private:
    const ParameterSet &p_;
    Coordinates cs_;
};

inline std::vector<PlainStep> PlainRunSteps(const InputState &in) {
    auto s = std::make_unique<CalculationState>();
    s->input = in;
    ReadParameterSet(s->input, s->params, s->NextIndex);
    ReadModelOptions(s->input, s->params);
    const Coordinates cs = CoordinateSystem(in);
    PlainStepRecorder recorder(s->params, cs);
    Integrate(*s, PrepareRun(s->input, s->params), {}, &recorder);
    // The stored samples are these steps.
    const int stored = StoredSamples(s->NextIndex);
    EXPECT_EQ(std::size_t(stored), std::min<std::size_t>(recorder.steps.size(), SeriesCapacity));
    for (int i = 1; i <= stored; ++i) {
        EXPECT_EQ(s->Dat.t[i], recorder.steps[i - 1].t);
        EXPECT_EQ(s->Dat.Me[i], recorder.steps[i - 1].Me);
    }
    return recorder.steps;
}

// The inputs with fields set by key, texts as typed.
inline InputState With(InputState in,
                       std::initializer_list<std::pair<const char *, std::string>> fields) {
    for (const auto &[key, text] : fields)
        FindInputField(key)->Text(in) = text;
    return in;
}

// A double as a field's text that reads back as exactly that value (for values a single
// precision field holds exactly).
inline std::string Exactly(double value) {
    return FormatRoundTrip(value);
}
