// Qt Test: the window tests drive the widgets with it.
#pragma GCC system_header
#include <QtTest/QtTest>
