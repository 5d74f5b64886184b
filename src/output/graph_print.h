// Printing on the default printer: a landscape page at the printer's own resolution, the picture
// (the recorded graph, an analysis' chart) scaled as a whole to the printable area with its
// proportions kept, and drawn as vectors.
#pragma once

#include "graph_render.h"

#include <QString>

#include <optional>
#include <string>

class QPainter;
class QPrinter;

// The seam between printing and the machine's printers. Tests replace it to act out a desktop
// with no printer, a printer that cannot be opened, or to send the page to a file.
class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    // The default printer's name; nothing when none is installed.
    virtual std::optional<QString> DefaultPrinterName() const;
    // Points the printer at the named queue.
    virtual void Direct(QPrinter &printer, const QString &name) const;
    // Opens the printer for painting; false when it cannot be opened.
    virtual bool Begin(QPainter &painter, QPrinter &printer) const;
};

struct PrintOutcome {
    bool printed = false;
    QString printer;     // the printer it went to, or was meant for
    std::string message; // for the user, when it was not printed
};

// Prints the picture on the default printer in landscape orientation, laid out for its view;
// docName names the job.
PrintOutcome PrintPicture(const QString &docName, const QSizeF &view, const PicturePainter &paint,
                          const PrinterAccess &printers = PrinterAccess());

// Prints the graph on the default printer in landscape orientation, laid out as a window of
// the given size shows it (the maximised graph window, when printing from it).
PrintOutcome PrintGraph(const GraphSurface &graph, const QSize &windowSize,
                        const PrinterAccess &printers = PrinterAccess(),
                        const RenderOptions &options = {});
