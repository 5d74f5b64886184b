// The analyses' pictures described once: each window's chart shows its analysis' description
// as it stands, and the command line's picture file of the characteristic shows the same
// description as the characteristic window.
#include "../support/cli_runner.h"
#include "analyses/characteristic_window.h"
#include "analyses/self_start_window.h"
#include "analyses/step_check_window.h"
#include "analyses/sweep_window.h"
#include "pictures/self_start_picture.h"
#include "pictures/step_check_picture.h"
#include "pictures/sweep_picture.h"
#include "shared/qt_text.h"

#include <QComboBox>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QColor ColourOf(PictureColour c) {
    return QColor(c.red, c.green, c.blue);
}

QPointF PointOf(const ChartPoint &p) {
    return QPointF(p.x, p.y);
}

// Whether the window's chart shows the picture: every curve, then every mark, in its order
// with its name, points, colour, width and line; the axes' titles and ranges (the window's a
// hair wider); the legend where the picture puts it.
void ExpectShows(const ChartWindow &window, const AnalysisPicture &picture) {
    const QList<QAbstractSeries *> series = window.Chart()->series();
    ASSERT_EQ(std::size_t(series.size()), picture.curves.size() + picture.marks.size());
    for (std::size_t i = 0; i < picture.curves.size(); ++i) {
        const PictureCurve &curve = picture.curves[i];
        SCOPED_TRACE(curve.name);
        const auto *line = qobject_cast<const QLineSeries *>(series[qsizetype(i)]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), Q(curve.name));
        EXPECT_EQ(line->pen().color(), ColourOf(curve.colour));
        EXPECT_EQ(line->pen().widthF(), curve.width);
        EXPECT_EQ(line->pen().style(),
                  curve.line == PictureLine::Dashed ? Qt::DashLine : Qt::SolidLine);
        EXPECT_EQ(line->pointsVisible(), curve.pointsShown);
        const QList<QPointF> points = line->points();
        ASSERT_EQ(std::size_t(points.size()), curve.points.size());
        for (std::size_t k = 0; k < curve.points.size(); ++k)
            ASSERT_EQ(points[qsizetype(k)], PointOf(curve.points[k])) << k;
    }
    for (std::size_t i = 0; i < picture.marks.size(); ++i) {
        const PictureMark &mark = picture.marks[i];
        SCOPED_TRACE(mark.name);
        const auto *scatter =
            qobject_cast<const QScatterSeries *>(series[qsizetype(picture.curves.size() + i)]);
        ASSERT_NE(scatter, nullptr);
        EXPECT_EQ(scatter->name(), Q(mark.name));
        EXPECT_EQ(scatter->points(), QList<QPointF>{PointOf(mark.at)});
        EXPECT_EQ(scatter->color(), ColourOf(mark.colour));
        EXPECT_EQ(scatter->pointLabelsVisible(), !mark.caption.empty());
        if (!mark.caption.empty()) {
            EXPECT_EQ(scatter->pointLabelsFormat(), Q(mark.caption));
        }
    }
    const auto *x = qobject_cast<const QValueAxis *>(window.Chart()->axes(Qt::Horizontal).value(0));
    const auto *y = qobject_cast<const QValueAxis *>(window.Chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    for (const auto &[axis, described] : {std::pair{x, &picture.x}, std::pair{y, &picture.y}}) {
        EXPECT_EQ(axis->titleText(), Q(described->title));
        const double hair = (described->high - described->low) * 1e-6;
        EXPECT_NEAR(axis->min(), described->low, hair);
        EXPECT_NEAR(axis->max(), described->high, hair);
    }
    EXPECT_EQ(window.Chart()->legend()->alignment(),
              picture.legend == LegendPlace::Right ? Qt::AlignRight : Qt::AlignBottom);
}

// Catches a window that builds its chart on its own beside its analysis' description: each
// of the four windows shows exactly the description of its result (the sweep's for every
// measure it is switched to).
TEST(AnalysisPictures, EachWindowShowsItsAnalysisDescription) {
    const InputState in;
    {
        SCOPED_TRACE("characteristic");
        const CharacteristicResult result = AnalyseCharacteristicWithCurves(in);
        CharacteristicWindow window(result, ',');
        ExpectShows(window, CharacteristicPicture(result, ','));
    }
    {
        SCOPED_TRACE("step check");
        const StepCheckResult result = CheckStepWithCurves(in);
        StepCheckWindow window(result, ',');
        ExpectShows(window, StepCheckPicture(result));
    }
    {
        SCOPED_TRACE("self-start");
        const SelfStartResult result = SearchSelfStartWithCurves(in, {150, 3142});
        SelfStartWindow window(result, ',');
        ExpectShows(window, SelfStartPicture(result, ','));
    }
    {
        SCOPED_TRACE("sweep");
        SweepSettings settings;
        settings.separator = ',';
        settings.axes = {{"Mc", 0.1, 0.3, 3}, {"T2", 300, 400, 2}};
        const SweepResult result = RunSweepRows(in, settings);
        SweepWindow window(result, ',');
        for (int measure : {0, 5}) {
            SCOPED_TRACE(measure);
            window.MeasureChoice()->setCurrentIndex(measure);
            ExpectShows(window, SweepPicture(result, measure, ','));
        }
    }
}

// The texts of an SVG file in their order, joined: a text the renderer writes in several runs
// (a letter from a fallback font starts a run of its own) reads whole again.
std::string SvgTexts(const std::string &svg) {
    std::string texts;
    for (std::size_t at = svg.find("<text"); at != std::string::npos;
         at = svg.find("<text", at + 1)) {
        const std::size_t begin = svg.find('>', at) + 1;
        texts += svg.substr(begin, svg.find("</text>", begin) - begin);
    }
    return texts;
}

// Catches a picture file that drifts from the window: `characteristic --svg` writes the names
// of the window's curves and marks in the window's order, the marks' captions and the axes'
// titles; the window shows the description it was drawn from (above).
TEST(AnalysisPictures, TheCharacteristicFileShowsTheWindowsPicture) {
    const CharacteristicResult result = AnalyseCharacteristicWithCurves(InputState{});
    CharacteristicWindow window(result, '.');
    TempFolder folder;
    const Result cli = RunCli(folder, {"characteristic", "--quiet", "--svg=c.svg"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    const std::string texts = SvgTexts(ReadBytes(folder.file("c.svg")));

    std::size_t after = 0;
    for (const QAbstractSeries *series : window.Chart()->series()) {
        const std::string name = series->name().toStdString();
        const std::size_t at = texts.find(name, after);
        ASSERT_NE(at, std::string::npos) << name << " in " << texts;
        after = at + name.size();
        if (const auto *mark = qobject_cast<const QScatterSeries *>(series);
            mark && mark->pointLabelsVisible()) {
            EXPECT_TRUE(Contains(texts, mark->pointLabelsFormat().toStdString()));
        }
    }
    for (const QAbstractAxis *axis : window.Chart()->axes())
        EXPECT_TRUE(Contains(texts, axis->titleText().toStdString())) << texts;
}

} // namespace
