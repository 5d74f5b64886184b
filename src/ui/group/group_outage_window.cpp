/*
 * Builds the group's outage window from its result: the report goes into the top area, the probe
 * table is sorted on its first column, and the self-start picture is shown with its curves renamed
 * after the limiting group.
 */
#include "group/group_outage_window.h"

#include "analyses/result_table.h"
#include "group/group_report.h"
#include "group/group_window_texts.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "pictures/self_start_picture.h"
#include "shared/qt_text.h"

namespace gw = group_window_texts;

GroupOutageWindow::GroupOutageWindow(const GroupOutageResult &result,
                                     const std::vector<std::string> &names, char separator)
    : ChartWindow(Q(gw::OutageTitle), Q(gw::OutageFile), separator), result_(result) {
    report_ = ShowReport(Top(), GroupSelfStartReport(result_.result.search, separator));
    // Probes() is the report's first table, so this must follow ShowReport.
    Probes()->SortBy(0);
    AnalysisPicture picture = SelfStartPicture(result_.result, separator);
    // The curves are the limiting group's: their names say which group and which outage.
    if (result_.limiting && *result_.limiting < names.size()) {
        const std::string &group = names[*result_.limiting];
        std::size_t curve = 0;
        if (result_.result.recovering && !result_.result.recoveringSpeed.empty())
            picture.curves[curve++].name =
                FillIn(gw::OutageGroupCurve,
                       {group, FormatFixed(result_.result.recovering->outage, 1, separator)});
        // The failing curve takes index 1 only when a recovering curve was named before it;
        // otherwise it renames curve 0.
        if (result_.result.failing && !result_.result.failingSpeed.empty())
            picture.curves[curve].name =
                FillIn(gw::OutageGroupCurveFailing,
                       {group, FormatFixed(result_.result.failing->outage, 1, separator)});
    }
    ShowPicture(picture);
    Arrange(960, 430);
}
