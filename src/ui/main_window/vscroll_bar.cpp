/*
 * Negates every bound and value, so top=30000, bottom=1 becomes range -30000..-1, thumb at -value.
 */
#include "main_window/vscroll_bar.h"

VScrollBar::VScrollBar(int top, int bottom, int largeChange, int value, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent) {
    setRange(-top, -bottom);
    setSingleStep(1);
    setPageStep(largeChange);
    setTracking(false);
    setValue(-value);
}
