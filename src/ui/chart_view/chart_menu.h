// A chart's menu under the right button: "Сохранить как…" (PNG, SVG or PDF by the extension,
// Ctrl+S), "Печать…" (landscape, Ctrl+P) and "Исходный масштаб". What is saved and printed is
// the chart as it stands, asked for at that moment: one view's chart, or the results chart's
// panels together; never a readout over it.
#pragma once

#include "picture_export.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PrinterAccess;
class QAction;
class QMenu;
class QPrinter;
class QWidget;

// The picture a save or a print takes.
struct ChartPicture {
    PictureLayout layout;
    PicturePainter paint;
    std::optional<ClippedPlot> svgLayers; // the SVG's layers, for a chart clipped to its plot
};

// What sets one chart's menu apart from another's.
struct ChartMenuSettings {
    QString defaultFile; // the name the save dialog suggests
    // Where Ctrl+S and Ctrl+P reach: a window of its own takes them anywhere in it, a chart
    // embedded in a bigger window only while it has the focus.
    Qt::ShortcutContext shortcuts = Qt::WindowShortcut;
    // Through the print dialog, or on the default printer without asking.
    bool printDialog = false;
};

class ChartMenu : public QObject {
    Q_OBJECT
public:
    using SaveFileChooser = std::function<QString(QWidget *parent)>;
    using FailureReporter = std::function<void(QWidget *parent, const QString &text)>;
    using Printers = std::function<const PrinterAccess &()>;
    // Sets the printer up with the user; false when the user cancels.
    using PrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
    using PictureSource = std::function<ChartPicture()>;

    // host: the widget the menu and the shortcuts belong to.
    ChartMenu(QWidget *host, const ChartMenuSettings &settings, PictureSource picture);

    QMenu *Menu() const { return menu_; }
    QAction *SaveAsAction() const { return saveAs_; }
    QAction *PrintAction() const { return print_; }
    QAction *ResetZoomAction() const { return resetZoom_; }

    // Opens the menu at the screen's point; "Исходный масштаб" only when there is a zoom to undo.
    void Popup(const QPoint &globalPos, bool zoomed = true);

    // Saves the picture, the format by the extension; a failure is told.
    bool SaveAs(const QString &path);
    // Prints the picture; a failure is told.
    bool Print();

    // Seams for headless tests: no modal dialog, no message box, the printers a test acts out.
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetFailureReporter(FailureReporter reporter) { reportFailure_ = std::move(reporter); }
    void SetPrinters(Printers printers) { printers_ = std::move(printers); }
    void SetPrintDialog(PrintDialog dialog) { printDialog_ = std::move(dialog); }

signals:
    void ZoomResetRequested();

private:
    QAction *Entry(const QString &text, const QKeySequence &shortcut);
    void SaveAsChosenFile();
    bool PrintOnDefault(const ChartPicture &picture);
    bool PrintThroughDialog(const ChartPicture &picture);

    QWidget *host_;
    ChartMenuSettings settings_;
    PictureSource picture_;
    QMenu *menu_;
    QAction *saveAs_;
    QAction *print_;
    QAction *resetZoom_;
    SaveFileChooser chooseFile_;
    FailureReporter reportFailure_;
    Printers printers_;
    PrintDialog printDialog_;
};
