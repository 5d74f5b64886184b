// The one chart view in its two settings: an analysis window's (its own readout, drags zoom)
// and a results chart panel's (the readout and the time's drag and wheel told to the owner).
#include "chart_view/chart_view.h"

#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Case {
    const char *name;
    ChartViewSettings settings;
};

class ChartViewTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        auto *chart = new QChart;
        auto *x = new QValueAxis, *y = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        auto *line = new QLineSeries;
        line->setName("прямая");
        for (int i = 0; i <= 10; ++i)
            line->append(i, i);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        x->setRange(0, 10);
        y->setRange(0, 10);
        view = std::make_unique<ChartView>(chart, ',', GetParam().settings);
        view->SetAxisWords({"t", "рад"}, {"y", ""});
        view->resize(400, 300);
        view->show();
        QApplication::processEvents();
    }

    // A point of the plot, as shares of its width and height, in the view's pixels.
    QPoint InPlot(double x, double y) const {
        QChart *c = view->chart();
        const QRectF plot = c->plotArea();
        return view->mapFromScene(
            c->mapToScene(QPointF(plot.left() + x * plot.width(), plot.top() + y * plot.height())));
    }

    void Mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *viewport = view->viewport();
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons,
                          modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    std::unique_ptr<ChartView> view;
};

// Catches a readout box over a panel whose owner draws one across the panels (or none over an
// analysis chart), a pointer's move not told, or a double click that asks for nothing.
TEST_P(ChartViewTest, ReadoutIsTheViewsOwnOrTheOwners) {
    const bool own = GetParam().settings.ownReadout;
    QSignalSpy moved(view.get(), &ChartView::PointerMoved);
    QSignalSpy reset(view.get(), &ChartView::ZoomResetRequested);
    Mouse(QEvent::MouseMove, InPlot(0.5, 0.5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(moved.count(), 1);
    const QString readout = view->ReadoutText();
    EXPECT_EQ(!readout.isEmpty(), own) << readout.toStdString();
    if (own) {
        // The pointer's place within a pixel of the middle; the point nearest it exactly.
        EXPECT_TRUE(readout.startsWith("t = ")) << readout.toStdString();
        EXPECT_TRUE(readout.contains("прямая: t = 5,00 рад, y = 5,00")) << readout.toStdString();
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_TRUE(view->ReadoutText().isEmpty());
    Mouse(QEvent::MouseButtonDblClick, InPlot(0.5, 0.5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(reset.count(), 1);
}

// Catches a Shift drag or a wheel that pans a chart whose drags zoom, or one that moves a panel
// by itself instead of telling the owner who keeps the panels together.
TEST_P(ChartViewTest, PanAndWheelAreToldOnlyWhereSet) {
    const bool pans = GetParam().settings.panAndWheel;
    QSignalSpy dragged(view.get(), &ChartView::Dragged);
    QSignalSpy wheeled(view.get(), &ChartView::Wheeled);
    Mouse(QEvent::MouseButtonPress, InPlot(0.3, 0.3), Qt::LeftButton, Qt::LeftButton,
          Qt::ShiftModifier);
    Mouse(QEvent::MouseMove, InPlot(0.6, 0.6), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, InPlot(0.6, 0.6), Qt::LeftButton, Qt::NoButton,
          Qt::ShiftModifier);
    ASSERT_EQ(dragged.count(), pans ? 1 : 0);
    if (pans) {
        EXPECT_EQ(dragged.at(0).at(0).toInt(), InPlot(0.6, 0.6).x() - InPlot(0.3, 0.3).x());
        EXPECT_FALSE(view->chart()->isZoomed()) << "the owner moves the time, not the view";
    }
    const QPoint middle = InPlot(0.5, 0.5);
    QWheelEvent wheel(QPointF(middle), view->viewport()->mapToGlobal(QPointF(middle)), QPoint(),
                      QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    ASSERT_EQ(wheeled.count(), pans ? 1 : 0);
    if (pans) {
        EXPECT_EQ(wheeled.at(0).at(1).toInt(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ChartViewTest,
                         ::testing::Values(Case{"AnalysisChart", {}},
                                           Case{"ResultsPanel",
                                                {.ownReadout = false, .panAndWheel = true}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
