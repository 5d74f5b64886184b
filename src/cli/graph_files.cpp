#include "graph_files.h"

#include "graph_render.h"
#include "output_names.h"

#include <QGuiApplication>

namespace {

// Qt's own diagnostics (the platform's notes on the environment, such as a missing
// XDG_RUNTIME_DIR) are no message of this program: standard error is for its own. A fatal one
// still goes where it would have gone, as it ends the program.
QtMessageHandler previousHandler = nullptr;

void QuietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg && previousHandler)
        previousHandler(type, context, text);
}

} // namespace

GraphFiles::GraphFiles() {
    previousHandler = qInstallMessageHandler(QuietQtMessages);
    if (!QGuiApplication::instance()) {
        // A picture needs no screen: never ask for a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
}

GraphFiles::~GraphFiles() {
    application_.reset();
    qInstallMessageHandler(previousHandler);
}

std::optional<std::string> GraphFiles::Write(const GraphSurface &graph, const std::string &path,
                                             std::string_view format, const TemporaryWatch &watch,
                                             PictureSize size) {
    RenderOptions layout;
    layout.view = QSizeF(size.width, size.height);
    return ExportGraph(graph, OutputTarget(path), layout, {format, watch});
}
