/*
 * Shows a graph surface in a fixed-size tool window with a live readout and an optional comparison
 * with the previous run. The graph is rendered into a cached pixmap, and the readout's time line,
 * rings and text box are painted over it on each paint, so moving the pointer never re-renders the
 * graph. Each mouse move recomputes the readout through ReadGraph from the run's state and the
 * current view mapping. The readout is cleared when the pointer leaves or the window state
 * changes. The menu's comparison toggle adds the previous curves as an underlay, which re-renders
 * the pixmap and also goes into saved files.
 */
#include "graph_table/graph_window.h"

#include "inputs/window_captions.h"
#include "run/run_status_texts.h"
#include "shared/picture_file_dialog.h"
#include "shared/qt_text.h"
#include "shared/twips.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// The readout box: its distance from the pointer and its inner margin, in pixels.
constexpr int ReadoutOffset = 16;
constexpr int ReadoutPadding = 4;
constexpr double MarkerRadius = 3;

// The designed geometry, in twips. The window is placed by its client area.
constexpr int Form2Left = 180;
constexpr int Form2Top = 375;
constexpr int Form2Width = 11655;
constexpr int Form2Height = 6180;

QString ChooseFileByDialog(QWidget *parent) {
    // The save dialog suggests the window's default file name.
    return ChoosePictureFile(parent, Q(captions::Form2DefaultFile));
}

} // namespace

Form2::Form2(const GraphSurface &graph, const GraphRun &run, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      graph_(graph), run_(run), designedSize_(TwipScale(this).Size(Form2Width, Form2Height)),
      chooseFile_(ChooseFileByDialog), reportFailure_(ShowSaveFailure) {
    setWindowTitle(Q(captions::Form2));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the readout follows the pointer without a button pressed
    setGeometry(QRect(TwipScale(this).Point(Form2Left, Form2Top), designedSize_));
    FixSize();

    saveAsAction_ = new QAction(Q(captions::Form2SaveAs), this);
    saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    printAction_ = new QAction(Q(captions::Form2Print), this);
    printAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction *action : {saveAsAction_, printAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(saveAsAction_, &QAction::triggered, this, &Form2::SaveAsChosenFile);
    connect(printAction_, &QAction::triggered, this, &Form2::PrintRequested);

    compareAction_ = new QAction(Q(window_texts::CompareWithPrevious), this);
    compareAction_->setCheckable(true);
    // Comparison can be switched on only when previous curves exist.
    compareAction_->setEnabled(run_.previousCurves != nullptr);
    // The initial check needs both the run's comparing flag and previous curves, so a run without
    // them starts unchecked.
    compareAction_->setChecked(run_.comparing && run_.previousCurves);
    // The repaint notices the changed comparison state and re-renders the pixmap; the owner is
    // told through ComparisonToggled.
    connect(compareAction_, &QAction::toggled, this, [this](bool shown) {
        update();
        emit ComparisonToggled(shown);
    });

    menu_ = new QMenu(this);
    menu_->addAction(saveAsAction_);
    menu_->addAction(printAction_);
    menu_->addSeparator();
    menu_->addAction(compareAction_);
}

bool Form2::Comparing() const {
    // Both the previous curves and the check are needed, so the underlay never points at missing
    // curves.
    return run_.previousCurves && compareAction_->isChecked();
}

void Form2::FixSize() {
    setFixedSize(designedSize_);
}

void Form2::FreeSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form2::Maximise() {
    FreeSize();
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                   Qt::WindowMaximized);
}

void Form2::Restore() {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    FixSize();
}

void Form2::changeEvent(QEvent *event) {
    // A state set from elsewhere gets the same size rules as Maximise and Restore.
    if (event->type() == QEvent::WindowStateChange) {
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            FreeSize();
        else if (!(windowState() & Qt::WindowMinimized))
            FixSize();
        // The readout's pixel positions were computed for the old size, so it is cleared until the
        // pointer moves again.
        readout_ = {}; // read at a size the window no longer has
    }
    QWidget::changeEvent(event);
}

RenderOptions Form2::GraphRenderOptions() const {
    RenderOptions options;
    options.view = QSizeF(size());
    options.dotsPerInch = logicalDpiY();
    options.palette = palette();
    options.font = font();
    // The underlay is added only while comparing, so the cached picture and saved files carry the
    // previous run only then.
    if (Comparing())
        options.underlay =
            GraphUnderlay{run_.previousCurves, run_.gridLines, Q(window_texts::KeyCurrentRun),
                          Q(window_texts::KeyPreviousRun)};
    return options;
}

void Form2::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // The comparison state is part of the cache key, so toggling it re-renders even when nothing
    // else changed.
    if (picture_.size() != pixels || pictureRevision_ != graph_.Revision() ||
        picture_.devicePixelRatio() != ratio || pictureCompared_ != Comparing()) {
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        QPainter painter(&picture_);
        RenderGraph(graph_, painter, QRectF(rect()), GraphRenderOptions());
        pictureRevision_ = graph_.Revision();
        pictureCompared_ = Comparing();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    // The readout is painted after the pixmap and never into it, so the cached picture stays valid
    // as the pointer moves.
    PaintReadout(painter);
}

// Over the picture, never in it: a dotted line at the sample's time, a ring on each curve's
// value there, and the box with the time and the values beside the pointer, kept inside the
// window.
void Form2::PaintReadout(QPainter &painter) const {
    // Sample 0 means there is nothing to read.
    if (readout_.sample == 0)
        return;
    painter.save();
    painter.setPen(QPen(QColor(96, 96, 96), 1, Qt::DotLine));
    painter.drawLine(QPointF(readout_.x, 0), QPointF(readout_.x, height()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    for (const ReadoutLine &line : readout_.lines)
        if (line.y >= -MarkerRadius && line.y <= height() + MarkerRadius) {
            painter.setPen(QPen(line.colour, 1.5));
            painter.drawEllipse(QPointF(readout_.x, line.y), MarkerRadius, MarkerRadius);
        }

    const QFontMetrics metrics(font());
    int textWidth = 0;
    for (const ReadoutLine &line : readout_.lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line.text));
    // The box is as wide as the longest line and one font height per line, plus padding on each
    // side. For example, 3 lines at height 15 give 3 × 15 + 8 = 53 pixels.
    const QSize box(textWidth + 2 * ReadoutPadding,
                    metrics.height() * static_cast<int>(readout_.lines.size()) +
                        2 * ReadoutPadding);
    QPoint at = pointer_ + QPoint(ReadoutOffset, ReadoutOffset);
    // A box that would overflow the right or bottom edge flips to the other side of the pointer,
    // and negative positions are then clamped to 0.
    if (at.x() + box.width() > width())
        at.setX(pointer_.x() - ReadoutOffset - box.width());
    if (at.y() + box.height() > height())
        at.setY(pointer_.y() - ReadoutOffset - box.height());
    at = QPoint(std::max(0, at.x()), std::max(0, at.y()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(QColor(255, 255, 255, 235));
    // One pixel is taken off because an outlined QRect's pen reaches one pixel past its width and
    // height, so the frame spans exactly the box.
    painter.drawRect(QRect(at, box - QSize(1, 1)));
    // The first baseline sits one ascent below the top padding, and each later line is one font
    // height lower.
    int baseline = at.y() + ReadoutPadding + metrics.ascent();
    for (const ReadoutLine &line : readout_.lines) {
        painter.setPen(line.colour);
        painter.drawText(at.x() + ReadoutPadding, baseline, line.text);
        baseline += metrics.height();
    }
    painter.restore();
}

void Form2::mousePressEvent(QMouseEvent *event) {
    // A click on the graph has no effect; the right button's menu comes as a context event.
    event->accept();
}

void Form2::mouseMoveEvent(QMouseEvent *event) {
    // Without a run state there is nothing to read, so the readout keeps what it had.
    if (run_.state) {
        pointer_ = event->position().toPoint();
        // The mapping uses the current view size, the same size the picture was rendered at, so
        // the sample's pixel x matches the drawn curves.
        readout_ = ReadGraph(*run_.state, run_.slip,
                             ViewMapping(graph_.CoordinateSystem(), GraphRenderOptions().view),
                             event->position());
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void Form2::leaveEvent(QEvent *event) {
    // The readout is cleared and the window repainted, so nothing stays over the graph after the
    // pointer leaves.
    readout_ = {};
    update();
    QWidget::leaveEvent(event);
}

void Form2::contextMenuEvent(QContextMenuEvent *event) {
    menu_->popup(event->globalPos());
    event->accept();
}

void Form2::SaveAsChosenFile() {
    const QString path = chooseFile_(this);
    if (!path.isEmpty())
        SaveAs(path);
}

bool Form2::SaveAs(const QString &path) {
    // GraphRenderOptions includes the underlay while comparing, so a saved file shows the previous
    // run too.
    RenderOptions options = GraphRenderOptions();
    // Saved as the window shows it in its designed size, whatever its state now.
    options.view = QSizeF(designedSize_);
    if (const auto failure = ExportGraph(graph_, path, options)) {
        reportFailure_(this, QString::fromStdString(*failure));
        return false;
    }
    return true;
}
