// The graph: DrawAxes at the largest extents it draws line by line and beyond them, PlotCurves
// of a full 30000-sample run (120,000 segments), each beside a plain loop that appends the
// same number of segments to a vector; and, with Qt, the render of that whole graph onto the
// window's 777 x 412 pixels.
#include "draw_axes.h"
#include "plot_curves.h"

#ifdef MOTORSTART_BENCH_RENDER
#include "graph_render.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
