// Acts out the desktop's default printer for the printing tests: a named printer that writes
// its pages into a PDF file, or no printer at all.
#pragma once

#include "graph_print.h"

#include <QPrinter>
#include <QString>

#include <optional>
#include <utility>

class FilePrinter : public PrinterAccess {
public:
    FilePrinter(std::optional<QString> name, QString pdf)
        : name_(std::move(name)), pdf_(std::move(pdf)) {}
    std::optional<QString> DefaultPrinterName() const override { return name_; }
    void Direct(QPrinter &printer, const QString &) const override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
    }

private:
    std::optional<QString> name_;
    QString pdf_;
};
