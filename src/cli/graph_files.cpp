#include "graph_files.h"

#include "graph_render.h"

#include <QGuiApplication>

GraphFiles::GraphFiles() {
    if (!QGuiApplication::instance()) {
        // A picture needs no screen: never ask for a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
}

GraphFiles::~GraphFiles() = default;

std::optional<std::string> GraphFiles::Write(const GraphSurface &graph, const std::string &path) {
    return ExportGraph(graph, QString::fromStdString(path));
}
