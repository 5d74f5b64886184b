// A motor group's run as the results chart's panels, the one picture of a group's run that the
// group window shows and `group --png/--svg/--pdf` writes: each group's speed, torque and stator
// current, one curve per group in each panel, named as the group; the bus voltage with the level
// its residual voltage must fall to for reclosing at any phase, and its angle to the supply's
// EMF.
#pragma once

#include "chart_panels.h"
#include "group/group_study.h"
#include "studies/transfer_criteria.h"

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
    // The residual level's name written with the separator.
    explicit GroupChartRecord(const GroupStudy &study, GroupChartUnits units = {},
                              char separator = ',',
                              std::size_t capacity = DefaultChartCapacity);

    void Add(const GroupSample &s);
    std::function<void(const GroupSample &)> Sampler() {
        return [this](const GroupSample &s) { Add(s); };
    }
    // The steps so far, the residual level at each.
    ChartPanels Panels() const;

private:
    void AddTransferMarks(ChartPanels &panels) const;
    ChartRecorder recorder_;
    char separator_;
    // With a transfer: the fast transfer's window (degrees about the reserve's angle, NaN:
    // none), the reserve's angle (degrees) and the closing time the samples told.
    double fastWindowDeg_ = NAN, reserveDeg_ = 0, closeTime_ = NAN;
    std::vector<double> values_;
};
