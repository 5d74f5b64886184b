// An analysis' report in its window: each line a wrapped, selectable label (an outcome in
// bold, green when good and red when bad, the headline larger), each table a sortable
// ResultTable, in the report's order. The command line prints the same report as text.
#pragma once

#include "studies/analysis_reports.h"

#include <vector>

class QLabel;
class QVBoxLayout;
class ResultTable;

struct ReportWidgets {
    std::vector<QLabel *> lines;       // in the report's order
    std::vector<ResultTable *> tables; // in the report's order
    QLabel *outcome = nullptr;         // the first line that is not plain, if any

    // The labels' texts, as the report's Lines() gives them.
    std::vector<std::string> LineTexts() const;
};

// Adds the report to the layout. visibleRows: how many rows a table shows before it scrolls.
ReportWidgets ShowReport(QVBoxLayout *layout, const AnalysisReport &report, int visibleRows = 6);
