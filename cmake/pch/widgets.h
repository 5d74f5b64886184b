// The windows' Qt modules: Widgets, Charts and PrintSupport over Core and Gui.
#pragma GCC system_header
#include "qt.h"
#include <QtCharts/QtCharts>
#include <QtPrintSupport/QtPrintSupport>
#include <QtWidgets/QtWidgets>
