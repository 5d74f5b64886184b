// The graph of a run written as PNG, SVG or PDF from the command line. Rendering text needs a
// GUI application; the command line creates one on the offscreen platform only while it
// writes a picture, so it never needs a display. Meanwhile Qt's own diagnostics are kept off
// standard error.
#pragma once

#include "graph_surface.h"

#include <memory>
#include <optional>
#include <string>

class QGuiApplication;

class GraphFiles {
public:
    GraphFiles();
    ~GraphFiles();
    GraphFiles(const GraphFiles &) = delete;
    GraphFiles &operator=(const GraphFiles &) = delete;

    // Writes the graph as the window shows it, the format by the extension, into the file named
    // by the path's bytes as typed; the message when it cannot be written.
    std::optional<std::string> Write(const GraphSurface &graph, const std::string &path);

private:
    int argc_ = 1;
    char name_[16] = "motorstart-cli";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};
