#include "graph_print.h"

#include "messages.h"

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

PrintOutcome PrintGraph(const GraphSurface &graph, const QSize &windowSize,
                        const PrinterAccess &printers, const RenderOptions &options) {
    PrintOutcome outcome;
    const std::optional<QString> name = printers.DefaultPrinterName();
    if (!name) {
        outcome.message = std::string(messages::NoDefaultPrinter);
        return outcome;
    }
    outcome.printer = *name;

    QPrinter printer(QPrinter::HighResolution);
    printers.Direct(printer, *name);
    printer.setDocName(QStringLiteral("Графики"));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(false);

    QPainter painter;
    if (!printers.Begin(painter, printer)) {
        outcome.message = messages::PrinterCannotBeOpened(name->toStdString());
        return outcome;
    }
    RenderOptions window = options;
    window.view = windowSize.isEmpty() ? QSizeF(GraphWindowSize) : QSizeF(windowSize);
    // With the margins kept, the painter's origin is the printable area's top-left corner.
    const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    RenderGraph(graph, painter, FitKeepingAspect(window.view, printable), window);
    if (!painter.end()) {
        outcome.message = messages::PrintNotFinished(name->toStdString());
        return outcome;
    }
    outcome.printed = true;
    return outcome;
}
