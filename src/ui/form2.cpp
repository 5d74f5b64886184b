/*
 * Shows a graph surface in a tool window held at a fixed designed size, except when it is
 * maximised or full screen. The graph is rendered into a cached pixmap, which is repainted only
 * when the pixel size, the pixel ratio or the graph's revision changes. A right-button menu and
 * window-wide shortcuts offer saving and printing. Saving renders through ExportGraph at the
 * designed size and reports failures through a replaceable reporter. Printing only emits
 * PrintRequested for the owner to carry out.
 */
#include "form2.h"

#include "qt_text.h"
#include "twips.h"
#include "window_captions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QWindow>

namespace {

// The designed geometry, in twips. The window is placed by its client area.
constexpr int Form2Left = 180;
constexpr int Form2Top = 375;
constexpr int Form2Width = 11655;
constexpr int Form2Height = 6180;

// The extension of the file type chosen in the dialog, from a filter such as "… (*.png)".
QString SuffixOfFilter(const QString &filter) {
    // The first "*.ext" in the filter gives the extension. For example, a filter ending "(*.svg)"
    // gives "svg", and a filter with no such pattern gives "png".
    const QRegularExpressionMatch m = QRegularExpression(R"(\*\.(\w+))").match(filter);
    return m.hasMatch() ? m.captured(1) : QString("png");
}

QString ChooseFileByDialog(QWidget *parent) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(parent, Q(captions::Form2SaveDialog),
                                                Q(captions::Form2DefaultFile),
                                                Q(captions::Form2SaveFilters), &filter);
    // A suffix is added only when the typed name has none, so "chart" with an SVG filter becomes
    // "chart.svg", while "chart.pdf" is kept as typed. A cancelled dialog returns an empty path.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += "." + SuffixOfFilter(filter);
    return path;
}

void CriticalBox(QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, Q(captions::ProgramTitle), text);
}

} // namespace

Form2::Form2(const GraphSurface &graph, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      graph_(graph), designedSize_(TwipScale(this).Size(Form2Width, Form2Height)),
      chooseFile_(ChooseFileByDialog), reportFailure_(CriticalBox) {
    setWindowTitle(Q(captions::Form2));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(QRect(TwipScale(this).Point(Form2Left, Form2Top), designedSize_));
    // Fixing the size sets the minimum equal to the maximum, so the user cannot resize the window
    // in its normal state.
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

    menu_ = new QMenu(this);
    menu_->addAction(saveAsAction_);
    menu_->addAction(printAction_);
}

void Form2::FixSize() {
    setFixedSize(designedSize_);
}

void Form2::FreeSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form2::Maximise() {
    // The size limits are lifted before maximising; otherwise the fixed size would hold the window
    // at its designed size.
    FreeSize();
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                   Qt::WindowMaximized);
}

void Form2::Restore() {
    // The state is cleared first and the fixed size set after it, so the window returns to exactly
    // its designed size.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    FixSize();
}

void Form2::changeEvent(QEvent *event) {
    // A state set from elsewhere gets the same size rules as Maximise and Restore.
    if (event->type() == QEvent::WindowStateChange) {
        // A minimised window keeps whichever size rule it had, so it comes back as it was.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            FreeSize();
        else if (!(windowState() & Qt::WindowMinimized))
            FixSize();
    }
    QWidget::changeEvent(event);
}

RenderOptions Form2::GraphRenderOptions() const {
    RenderOptions options;
    // The view is the window's current size in logical pixels, while the pixmap below is sized in
    // device pixels.
    options.view = QSizeF(size());
    options.dotsPerInch = logicalDpiY();
    options.palette = palette();
    options.font = font();
    return options;
}

void Form2::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // The pixmap is rebuilt only on a change of size, pixel ratio or graph revision. For example,
    // an 800×400 window at ratio 1.5 gets a 1200×600 pixmap drawn in 800×400 logical units.
    if (picture_.size() != pixels || pictureRevision_ != graph_.Revision() ||
        picture_.devicePixelRatio() != ratio) {
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        QPainter painter(&picture_);
        RenderGraph(graph_, painter, QRectF(rect()), GraphRenderOptions());
        pictureRevision_ = graph_.Revision();
    }
    // The whole window is covered by the pixmap, which the opaque paint attribute relies on.
    QPainter(this).drawPixmap(0, 0, picture_);
}

void Form2::mousePressEvent(QMouseEvent *event) {
    // A click on the graph has no effect; the right button's menu comes as a context event.
    event->accept();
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
    RenderOptions options = GraphRenderOptions();
    // Saved as the window shows it in its designed size, whatever its state now.
    options.view = QSizeF(designedSize_);
    // ExportGraph returns a failure text or nothing, and only a failure reaches the reporter.
    if (const auto failure = ExportGraph(graph_, path, options)) {
        reportFailure_(this, QString::fromStdString(*failure));
        return false;
    }
    return true;
}
