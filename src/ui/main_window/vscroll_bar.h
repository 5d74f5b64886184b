// The vertical scroll bar of the main window, whose top end is the larger value: a bar from
// 30000 at the top to 1 at the bottom, where the up arrow adds 1 and a click in the track below
// the thumb takes away the large change. A plain QScrollBar cannot be turned that way round
// (inverted appearance keeps the arrows' meaning), so the range is held negated.
#pragma once

#include <QScrollBar>

class VScrollBar : public QScrollBar {
    Q_OBJECT
public:
    // top > bottom; the change signal (valueChanged) comes on an arrow or track click and when
    // the thumb is released after a drag, not while it is dragged.
    VScrollBar(int top, int bottom, int largeChange, int value, QWidget *parent);

    int Value() const { return -value(); }
    void SetValue(int v) { setValue(-v); }
    int Min() const { return -minimum(); } // the top end
    int Max() const { return -maximum(); } // the bottom end
};
