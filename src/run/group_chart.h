// A motor group's run as the results chart's panels: each group's speed, torque and stator
// current, one curve per group in each panel, named as the group; the bus voltage, and its
// angle to the supply's EMF.
#pragma once

#include "chart_panels.h"
#include "group_study.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What turns the group's per-unit answers into physical units; per unit alone without them.
struct GroupChartUnits {
    std::optional<double> f_Hz;               // the bus's frequency: time in seconds
    std::optional<double> Un_V;               // the bus's line voltage (the study's by default)
    std::vector<std::optional<Bases>> groups; // the base each group's per unit stands on
};

ChartPanels GroupChartLayout(const std::vector<std::string> &names, const GroupChartUnits &units);

// Takes the samples RunGroupStudy gives (pass Sampler() as its `sample`).
class GroupChartRecord {
public:
    explicit GroupChartRecord(const GroupStudy &study, GroupChartUnits units = {},
                              std::size_t capacity = DefaultChartCapacity);

    void Add(const GroupSample &s);
    std::function<void(const GroupSample &)> Sampler() {
        return [this](const GroupSample &s) { Add(s); };
    }
    ChartPanels Panels() const { return recorder_.Panels(); }

private:
    ChartRecorder recorder_;
    std::vector<double> values_;
};
