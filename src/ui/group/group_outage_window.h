// "Критический перерыв группы": the group's critical outage in large text (or why there is
// none), the probes the search made as a table, and the speed of the group that limits it at the
// longest outage that recovers and at the shortest that does not, with the level recovery must
// reach: the single motor's self-start window, for a group.
#pragma once

#include "analyses/chart_window.h"
#include "analyses/report_view.h"
#include "group/group_outage.h"

class QLabel;
class ResultTable;

class GroupOutageWindow : public ChartWindow {
    Q_OBJECT
public:
    GroupOutageWindow(const GroupOutageResult &result, const std::vector<std::string> &names,
                      char separator);

    const GroupOutageResult &Result() const { return result_; }
    QLabel *Headline() const { return report_.outcome; }
    ResultTable *Probes() const { return report_.tables.front(); }

private:
    GroupOutageResult result_;
    ReportWidgets report_;
};
