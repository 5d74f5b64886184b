// The real printer of the printing tests: a cups-pdf queue that .ci/run makes the default and
// names in MOTORSTART_TEST_PRINTER, writing its pages into MOTORSTART_TEST_PRINTER_OUTPUT.
// The tests only print on it; they never change printers or CUPS settings.
#pragma once

#include "poppler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cstdlib>
#include <optional>

struct TestPrinter {
    QString queue;
    QString output; // where cups-pdf puts the pages it receives
};

// The queue named by the environment, or nothing: the caller then skips with this reason.
inline constexpr const char *NoTestPrinterReason =
    "no test printer: MOTORSTART_TEST_PRINTER and MOTORSTART_TEST_PRINTER_OUTPUT name a "
    "cups-pdf queue that is the default printer (.ci/run sets one up)";

inline std::optional<TestPrinter> TestPrinterFromEnvironment() {
    const char *queue = std::getenv("MOTORSTART_TEST_PRINTER");
    const char *output = std::getenv("MOTORSTART_TEST_PRINTER_OUTPUT");
    if (!queue || !*queue || !output || !*output)
        return std::nullopt;
    return TestPrinter{QString::fromLocal8Bit(queue), QString::fromLocal8Bit(output)};
}

// What one print job left behind: the pages that arrived and the document Qt sent, told apart
// from earlier jobs by the files that were there before.
class PrintedJob {
public:
    explicit PrintedJob(TestPrinter printer)
        : printer_(std::move(printer)), pagesBefore_(FilesIn(printer_.output, "*.pdf")),
          sentBefore_(FilesIn(Spool, "d*-001")) {}

    // The new page files once the queue is empty, waiting up to a minute for them.
    QStringList WaitForPages() const {
        QStringList arrived;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            arrived = New(FilesIn(printer_.output, "*.pdf"), pagesBefore_);
            if (!arrived.isEmpty() && Run("lpstat", {"-o", printer_.queue}).trimmed().isEmpty())
                break;
            QThread::msleep(100);
        }
        return arrived;
    }

    // cups-pdf turns a landscape page onto portrait paper; the document Qt sent, kept by
    // cupsd, shows the orientation. Nothing when the spool cannot be read.
    std::optional<QStringList> SentDocuments() const {
        if (!QDir(Spool).isReadable())
            return std::nullopt;
        return New(FilesIn(Spool, "d*-001"), sentBefore_);
    }

private:
    static constexpr const char *Spool = "/var/spool/cups";

    static QStringList FilesIn(const QString &dir, const QString &pattern) {
        QStringList files;
        for (const QFileInfo &f : QDir(dir).entryInfoList({pattern}, QDir::Files))
            files << f.absoluteFilePath();
        return files;
    }
    static QStringList New(QStringList now, const QStringList &before) {
        for (const QString &old : before)
            now.removeAll(old);
        return now;
    }

    TestPrinter printer_;
    QStringList pagesBefore_;
    QStringList sentBefore_;
};
