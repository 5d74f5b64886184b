// Form2, the graph window "Графики": a fixed tool window that shows the run's recorded graph.
// The drawing belongs to the run (Form1 owns it and lends it here), so the window only renders
// it: closing, covering, maximising or recreating the window never loses a line.
//
// A left click does nothing. A right click opens a menu with "Сохранить как…" (PNG, SVG or PDF
// by the chosen extension) and "Печать…" (the same as the print button); Ctrl+S and Ctrl+P do
// the same. The menu's "Сравнить с предыдущим расчетом" draws the previous run's curves under
// this run's, dashed and lighter, and saving and printing then include them.
//
// As the pointer moves over the graph, a readout beside it gives the time and the ticked
// curves' values at the nearest stored sample; it goes when the pointer leaves. It is drawn on
// the window only: the recorded drawing, the saved files and the printed page never hold it.
#pragma once

#include "graph_render.h"
#include "graph_surface.h"
#include "graph_table/graph_readout.h"

#include <QPixmap>
#include <QWidget>

#include <cstddef>
#include <functional>

class QAction;
class QMenu;

// What the graph was drawn from, lent by the main window for the window's life. Without a
// state the window shows the drawing only.
struct GraphRun {
    const CalculationState *state = nullptr;      // the samples, the ticks, the decimal separator
    bool slip = false;                            // U,V coordinates: the third curve is the slip
    const GraphSurface *previousCurves = nullptr; // the previous run's; null when there is none
    std::size_t gridLines = 0;                    // the curves are drawn after this many lines
    bool comparing = false;                       // the comparison shown from the start
};

class Form2 : public QWidget {
    Q_OBJECT
public:
    // Chooses the file to save into; an empty text when the user cancels.
    using SaveFileChooser = std::function<QString(QWidget *parent)>;
    // Tells the user that something failed: a critical box by default.
    using FailureReporter = std::function<void(QWidget *parent, const QString &text)>;

    explicit Form2(const GraphSurface &graph, const GraphRun &run = {}, QWidget *parent = nullptr);

    const GraphSurface &Graph() const { return graph_; }

    // The window states the print steps through. The user cannot resize the window by dragging;
    // these lift the fixed size for the maximised state and set it again for the normal one.
    void Maximise();
    void Restore();

    // How the window renders the graph: its size, font, palette and dpi. Printing and saving
    // use the same, so a page shows what the window shows.
    RenderOptions GraphRenderOptions() const;

    // Saves the graph into path, the format by its extension; a failure is reported to the
    // user. Returns whether it was saved.
    bool SaveAs(const QString &path);

    QMenu *ContextMenu() const { return menu_; }
    QAction *SaveAsAction() const { return saveAsAction_; }
    QAction *PrintAction() const { return printAction_; }
    QAction *CompareAction() const { return compareAction_; }

    // What the readout shows now; sample 0 while it is hidden.
    const GraphReadout &Readout() const { return readout_; }

    // Seams for headless tests: no modal dialog, no message box.
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetFailureReporter(FailureReporter reporter) { reportFailure_ = std::move(reporter); }

signals:
    // "Печать…" or Ctrl+P: the main window prints, exactly as for its print button.
    void PrintRequested();
    // The comparison was ticked or unticked; the main window keeps the choice for later runs.
    void ComparisonToggled(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SaveAsChosenFile();
    void FixSize();
    void FreeSize();
    bool Comparing() const;
    void PaintReadout(QPainter &painter) const;

    const GraphSurface &graph_;
    GraphRun run_;
    QSize designedSize_;
    QMenu *menu_ = nullptr;
    QAction *saveAsAction_ = nullptr;
    QAction *printAction_ = nullptr;
    QAction *compareAction_ = nullptr;
    GraphReadout readout_;
    QPoint pointer_; // where the readout was taken
    SaveFileChooser chooseFile_;
    FailureReporter reportFailure_;
    // The rendered picture, kept until the drawing or the window's size changes.
    QPixmap picture_;
    std::uint64_t pictureRevision_ = 0;
    bool pictureCompared_ = false;
};
