// Qt Core and Gui with the standard library: the command line and the render targets.
#pragma GCC system_header
#include "std.h"
#include <QtCore/QtCore>
#include <QtGui/QtGui>
