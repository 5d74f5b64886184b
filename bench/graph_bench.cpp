// The graph: DrawAxes at the largest extents it draws line by line and beyond them, PlotCurves
// of a full 30000-sample run (120,000 segments), each beside a plain loop that appends the
// same number of segments to a vector; and, with Qt, the render of that whole graph onto the
// window's 777 x 412 pixels, and the PNG, SVG and PDF files of the default run and of a run to
// Tmax = 1000000, whose graph holds some 200,000 grid lines and 40,000 labels: each long-run
// file beside the same file with every line and text drawn.
#include "draw_axes.h"
#include "plot_curves.h"

#ifdef MOTORSTART_BENCH_RENDER
#include "graph_render.h"
#include "integration.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#endif

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

ParameterSet Extents(double Ymax, double Xmax) {
    ParameterSet p;
    p.Ymax = Ymax;
    p.Xmax = Xmax;
    return p;
}

void Axes(benchmark::State &state, double Ymax, double Xmax) {
    std::size_t lines = 0;
    for (auto _ : state) {
        GraphSurface g;
        DrawAxes(g, Extents(Ymax, Xmax), ',');
        lines = g.Lines().size();
        benchmark::DoNotOptimize(g.Lines().data());
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK_CAPTURE(Axes, defaults, 7, 400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Axes, scroll_bar_limits, 100, 30000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Axes, largest_exact, 10000, 1e6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Axes, beyond_float_steps, 3e7, 3e8)->Unit(benchmark::kMillisecond);

// Appending as many segments as the largest exact grid draws, without labels or formatting.
void PlainAppend(benchmark::State &state) {
    for (auto _ : state) {
        std::vector<GraphLine> lines;
        for (int n = 0; n < 440000; ++n)
            lines.push_back({0, float(n), 1, float(n), 0, 1, LineStyle::Solid});
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(PlainAppend)->Unit(benchmark::kMillisecond);

std::unique_ptr<CalculationState> FullRun() {
    auto s = std::make_unique<CalculationState>();
    for (int i = 1; i <= SeriesCapacity; ++i) {
        s->Dat.t[i] = i * 0.01;
        s->Dat.Uc[i] = 1;
        s->Dat.Me[i] = std::sin(i * 0.01);
        s->Dat.Y5[i] = 1 - std::exp(-i * 0.001);
        s->Dat.I[i] = 5 * std::cos(i * 0.05);
    }
    s->NextIndex = SeriesCapacity + 1;
    return s;
}

void Curves(benchmark::State &state) {
    const auto s = FullRun();
    for (auto _ : state) {
        GraphSurface g;
        PlotCurves(g, *s);
        benchmark::DoNotOptimize(g.Lines().data());
    }
}
BENCHMARK(Curves)->Unit(benchmark::kMillisecond);

#ifdef MOTORSTART_BENCH_RENDER
void RenderFullGraph(benchmark::State &state) {
    const auto s = FullRun();
    GraphSurface g;
    DrawAxes(g, Extents(7, 300), ',');
    PlotCurves(g, *s);
    QImage image(GraphWindowSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        RenderGraph(g, painter, QRectF(image.rect()));
    }
}
BENCHMARK(RenderFullGraph)->Unit(benchmark::kMillisecond);

// The graph of a run of the shipped inputs to the given Tmax, axes and all four curves.
std::unique_ptr<GraphSurface> RunGraph(const char *Tmax) {
    auto s = std::make_unique<CalculationState>();
    s->input.Text1[13] = Tmax;
    ReadParameterSet(s->input, s->params, s->NextIndex);
    Integrate(*s);
    auto g = std::make_unique<GraphSurface>();
    DrawAxes(*g, s->params, ',');
    PlotCurves(*g, *s);
    return g;
}

const GraphSurface &DefaultGraph() {
    static const auto g = RunGraph("400");
    return *g;
}
const GraphSurface &LongRunGraph() {
    static const auto g = RunGraph("1000000");
    return *g;
}

// The whole export as the window's menu and the command line do it, file written included. The
// long run's SVG is to cost no more than ten times the default one's and stay under 5 MB.
void Export(benchmark::State &state, const GraphSurface &(*graph)(), const char *name,
            bool skipUnseen) {
    const GraphSurface &g = graph();
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    RenderOptions options;
    options.skipUnseen = skipUnseen;
    for (auto _ : state)
        if (ExportGraph(g, path, options))
            state.SkipWithError("the file could not be written");
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["lines"] = double(g.Lines().size());
}
BENCHMARK_CAPTURE(Export, svg_default, DefaultGraph, "g.svg", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, svg_long_run, LongRunGraph, "g.svg", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, svg_long_run_every_line, LongRunGraph, "g.svg", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, pdf_default, DefaultGraph, "g.pdf", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, pdf_long_run, LongRunGraph, "g.pdf", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, pdf_long_run_every_line, LongRunGraph, "g.pdf", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, png_default, DefaultGraph, "g.png", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, png_long_run, LongRunGraph, "g.png", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, png_long_run_every_line, LongRunGraph, "g.png", false)
    ->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char **argv) {
#ifdef MOTORSTART_BENCH_RENDER
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
