// The poppler tools the tests read PDFs with: page count and size, and a rendering.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>

#include <optional>

inline bool HavePoppler() {
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

inline QString Run(const QString &program, const QStringList &args) {
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice()); // poppler's warnings about Qt's fonts
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize; // points, of the first page
};

inline PdfInfo ReadPdfInfo(const QString &path) {
    const QString text = Run("pdfinfo", {path});
    PdfInfo info;
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(text);
    if (size.hasMatch())
        info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

// The first page rendered at the given dots per inch.
inline QImage RenderPdf(const QString &path, const QString &outputBase, int dpi) {
    Run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", path,
                     outputBase});
    return QImage(outputBase + ".png");
}
