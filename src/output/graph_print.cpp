/*
 * Finds the default printer, sets up a high-resolution landscape page aimed at it, opens a painter
 * through PrinterAccess and lets the caller's paint function draw the view fitted to the printable
 * area. PrintGraph supplies that function by rendering the graph laid out for the window's size.
 * Each failure returns a PrintOutcome carrying a message for the user, with printed left false.
 */
#include "graph_print.h"

#include "inputs/window_captions.h"
#include "run/messages.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

std::optional<QString> PrinterAccess::DefaultPrinterName() const {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    return info.printerName();
}

void PrinterAccess::Direct(QPrinter &printer, const QString &name) const {
    printer.setPrinterName(name);
}

bool PrinterAccess::Begin(QPainter &painter, QPrinter &printer) const {
    return painter.begin(&printer);
}

PrintOutcome PrintPicture(const QString &docName, const QSizeF &view, const PicturePainter &paint,
                          const PrinterAccess &printers) {
    PrintOutcome outcome;
    const std::optional<QString> name = printers.DefaultPrinterName();
    if (!name) {
        outcome.message = std::string(messages::NoDefaultPrinter);
        return outcome;
    }
    // Set before the printer is opened, so the failure outcomes below still name the printer the
    // page was meant for.
    outcome.printer = *name;

    QPrinter printer(QPrinter::HighResolution);
    printers.Direct(printer, *name);
    printer.setDocName(docName);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(false);

    QPainter painter;
    if (!printers.Begin(painter, printer)) {
        outcome.message = messages::PrinterCannotBeOpened(name->toStdString());
        return outcome;
    }
    // With the margins kept, the painter's origin is the printable area's top-left corner.
    const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    paint(painter, FitKeepingAspect(view, printable));
    // A false end means the job did not complete, so it is reported rather than counted as
    // printed.
    if (!painter.end()) {
        outcome.message = messages::PrintNotFinished(name->toStdString());
        return outcome;
    }
    outcome.printed = true;
    return outcome;
}

PrintOutcome PrintGraph(const GraphSurface &graph, const QSize &windowSize,
                        const PrinterAccess &printers, const RenderOptions &options) {
    RenderOptions window = options;
    // An empty window size falls back to the designed 777 x 412 layout.
    window.view = windowSize.isEmpty() ? QSizeF(GraphWindowSize) : QSizeF(windowSize);
    return PrintPicture(
        QString::fromUtf8(captions::Form2.data(), captions::Form2.size()), window.view,
        [&](QPainter &painter, const QRectF &area) { RenderGraph(graph, painter, area, window); },
        printers);
}
