// The graph of a run written as PNG, SVG or PDF from the command line. Rendering text needs a
// GUI application; the command line creates one on the offscreen platform only while it
// writes a picture, so it never needs a display. Meanwhile Qt's own diagnostics are kept off
// standard error.
#pragma once

#include "atomic_file.h"
#include "graph_surface.h"
#include "pictures/picture_surface.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QGuiApplication;

class GraphFiles {
public:
    GraphFiles();
    ~GraphFiles();
    GraphFiles(const GraphFiles &) = delete;
    GraphFiles &operator=(const GraphFiles &) = delete;

    // Writes the graph as the window shows it, the format by the extension, into the file named
    // by the path's bytes as typed; the message when it cannot be written. `format` ("png",
    // "svg", "pdf": the option's) is the format of standard output ("-") and of the process's
    // other streams, which have no extension; `watch` is told of the temporary. A picture of
    // another size than the graph window's (stacked panels) is laid out for `size`.
    std::optional<std::string> Write(const GraphSurface &graph, const std::string &path,
                                     std::string_view format, const TemporaryWatch &watch,
                                     PictureSize size = {});

private:
    int argc_ = 1;
    char name_[16] = "motorstart-cli";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};
