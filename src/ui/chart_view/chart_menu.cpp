/*
 * Builds a chart's right-button menu and carries out its entries. Saving and printing work on a
 * picture that the owner's PictureSource produces at the moment of each request, and the
 * zoom-reset entry only emits a signal for the owner to act on. The file chooser, failure
 * reporter, printer access and print dialog are held as replaceable functions, so saving and
 * printing run the same code with the real dialogs or with substitutes. Saving goes through
 * ExportPicture. Printing goes either to the default printer through PrintPicture or through a
 * dialog and a QPainter, chosen by the settings.
 */
#include "chart_view/chart_menu.h"

#include "analyses/analysis_chart_texts.h"
#include "graph_print.h"
#include "inputs/window_captions.h"
#include "run/messages.h"
#include "shared/picture_file_dialog.h"
#include "shared/qt_text.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

ChartMenu::ChartMenu(QWidget *host, const ChartMenuSettings &settings, PictureSource picture)
    : QObject(host), host_(host), settings_(settings), picture_(std::move(picture)),
      menu_(new QMenu(host)) {
    // The order of these calls is the menu's order, so the separator sets the zoom reset apart
    // from the two entries added before it.
    saveAs_ = Entry(Q(captions::Form2SaveAs), QKeySequence(Qt::CTRL | Qt::Key_S));
    print_ = Entry(Q(captions::Form2Print), QKeySequence(Qt::CTRL | Qt::Key_P));
    menu_->addSeparator();
    resetZoom_ = Entry(Q(window_texts::ResetZoom), {});
    connect(saveAs_, &QAction::triggered, this, &ChartMenu::SaveAsChosenFile);
    connect(print_, &QAction::triggered, this, &ChartMenu::Print);
    connect(resetZoom_, &QAction::triggered, this, &ChartMenu::ZoomResetRequested);

    // The default name is copied into the lambda, so the suggested file stays as the settings gave
    // it at construction.
    chooseFile_ = [file = settings_.defaultFile](QWidget *parent) {
        return ChoosePictureFile(parent, file);
    };
    reportFailure_ = ShowSaveFailure;
    // A single system PrinterAccess is built on the first call, and every menu shares it from then
    // on.
    printers_ = []() -> const PrinterAccess & {
        static const PrinterAccess system;
        return system;
    };
    printDialog_ = [](QPrinter &printer, QWidget *parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

QAction *ChartMenu::Entry(const QString &text, const QKeySequence &shortcut) {
    QAction *action = menu_->addAction(text);
    // Only entries with a shortcut are added to the host as well, so Ctrl+S and Ctrl+P fire
    // without the menu open; the zoom reset has an empty sequence and lives only in the menu.
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(settings_.shortcuts);
        host_->addAction(action);
    }
    return action;
}

void ChartMenu::Popup(const QPoint &globalPos, bool zoomed) {
    resetZoom_->setEnabled(zoomed);
    menu_->popup(globalPos);
}

void ChartMenu::SaveAsChosenFile() {
    const QString path = chooseFile_(host_);
    if (!path.isEmpty())
        SaveAs(path);
}

bool ChartMenu::SaveAs(const QString &path) {
    // The picture is asked for now, so the file holds the chart as it stands at the moment of
    // saving.
    const ChartPicture picture = picture_();
    // ExportPicture returns either a failure text or nothing, and an empty optional means the file
    // was written.
    if (const auto failure =
            ExportPicture(path, picture.layout, picture.paint, picture.svgLayers)) {
        reportFailure_(host_, Q(*failure));
        return false;
    }
    return true;
}

bool ChartMenu::Print() {
    const ChartPicture picture = picture_();
    // The picture is taken once, before the branch, so both paths print the same state of the
    // chart.
    return settings_.printDialog ? PrintThroughDialog(picture) : PrintOnDefault(picture);
}

bool ChartMenu::PrintOnDefault(const ChartPicture &picture) {
    const PrintOutcome outcome =
        PrintPicture(picture.layout.title, picture.layout.view, picture.paint, printers_());
    if (!outcome.printed)
        reportFailure_(host_, Q(outcome.message));
    return outcome.printed;
}

bool ChartMenu::PrintThroughDialog(const ChartPicture &picture) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(picture.layout.title);
    // Landscape is set before the dialog so the dialog opens with it, and the user may still
    // change it there.
    printer.setPageOrientation(QPageLayout::Landscape);
    // A cancelled dialog returns false and shows no message.
    if (!printDialog_(printer, host_))
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        reportFailure_(host_,
                       Q(messages::PrinterCannotBeOpened(printer.printerName().toStdString())));
        return false;
    }
    // The picture is fitted into a rectangle the size of the printable page in device pixels,
    // keeping its aspect.
    const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    picture.paint(painter, FitKeepingAspect(picture.layout.view, printable));
    // The result depends on whether the painter finishes cleanly, so a failure while ending the
    // page also returns false.
    return painter.end();
}
