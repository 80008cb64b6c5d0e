#include "platform/report/chart/BarFrame.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/report/ChartPainter.h"
#include "platform/report/chart/ChartCanvas.h"

namespace {

const FontSpec kAxisTitleFont{QStringLiteral("Arial"), 8, true};
constexpr double kOutline = 0.08;  // mm: the bars' edges where the categories have room

// The room the marks need beyond the bars' ends: beyond zero (pos) and short of it (neg).
struct MarkRoom {
    double pos = 0, neg = 0;
};

// Sets the marks of the frame and answers the room they need.
MarkRoom setMarks(const ChartCanvas& cv, BarFrame& g) {
    const ChartView& c = cv.chart();
    const QChar sep = g.vertical ? QLatin1Char('\n') : QLatin1Char(' ');
    g.marks.resize(c.series.size());
    MarkRoom room;
    for (int s = 0; s < c.series.size(); ++s) {
        g.marks[s] = ChartPainter::markTexts(cv.figures().series[s], cv.locale(), sep);
        for (int i = 0; i < c.series[s].pointCount(); ++i) {
            const QString& t = g.marks[s][i];
            if (t.isEmpty()) continue;
            const QSizeF b = cv.markBoxSize(g.sf, t);
            const double need = (g.vertical ? b.height() : b.width()) + cv.mm(1.5);
            double& side = c.series[s].values[i] < 0 ? room.neg : room.pos;
            side = std::max(side, need);
        }
    }
    return room;
}

// The plot less the room of the axis titles.
QRectF titledArea(const ChartCanvas& cv, const BarFrame& g, const QRectF& plot) {
    const ChartView& c = cv.chart();
    QRectF area = plot;
    if (!c.leftAxisTitle.isEmpty()) area.setLeft(area.left() + cv.lineHeight(g.tf) + cv.mm(1.5));
    if (!c.bottomAxisTitle.isEmpty())
        area.setBottom(area.bottom() - cv.lineHeight(g.tf) - cv.mm(1.5));
    return area;
}

// Of each category, the label of the first series that has one.
void setCategories(const ChartCanvas& cv, BarFrame& g) {
    const ChartView& c = cv.chart();
    for (int i = 0; i < g.n; ++i) {
        QString label;
        for (const ChartSeries& s : c.series)
            if (label.isEmpty()) label = s.label(i);
        g.categories << label;
    }
    if (!g.vertical && c.categoryLabels)
        for (const QString& t : g.categories) g.catW = std::max(g.catW, cv.width(g.sf, t));
    g.catW = std::min(g.catW, g.area.width() * 0.35);
}

// The front face: the area less the numbers, the category labels and the 3-D depth, drawn at
// depthShare of the chart's.
void placeFront(const ChartCanvas& cv, BarFrame& g, double depthShare) {
    const ChartView& c = cv.chart();
    double tickW = 0;
    for (const QString& t : g.ticks) tickW = std::max(tickW, cv.width(g.sf, t));
    QRectF front = g.area;
    if (g.vertical) {
        if (c.axes) front.setLeft(front.left() + tickW + cv.mm(2));
        if (c.categoryLabels) front.setBottom(front.bottom() - 2 * g.lineH - cv.mm(1));
    } else {
        if (c.categoryLabels) front.setLeft(front.left() + g.catW + cv.mm(2));
        if (c.axes) front.setBottom(front.bottom() - g.lineH - cv.mm(1.5));
    }
    g.dx = g.dy = 0;
    if (c.view3D) {
        const double d =
            c.depthPercent / 100 * std::min(front.width(), front.height()) * 0.75 * depthShare;
        g.dx = d * 0.9;
        g.dy = d * std::max(0.25, std::sin(qDegreesToRadians(c.tilt())));
        front.setRight(front.right() - g.dx);
        front.setTop(front.top() + g.dy);
    }
    g.front = front;
    g.depth = QPointF(g.dx, -g.dy);
}

// The value region: the front less the room of the marks, and of the half of the end numbers
// that stands out beyond their ticks.
void placeRegion(const ChartCanvas& cv, BarFrame& g, const MarkRoom& room) {
    const bool axes = cv.chart().axes && !g.ticks.isEmpty();
    const QRectF& area = g.area;
    QRectF region = g.front;
    if (g.vertical) {
        region.setTop(region.top() + room.pos);
        region.setBottom(region.bottom() - room.neg);
        if (axes) {
            region.setTop(std::max(region.top(), area.top() + g.lineH / 2));
            region.setBottom(std::min(region.bottom(), area.bottom() - g.lineH / 2));
        }
    } else {
        region.setRight(region.right() - room.pos - g.dx);
        region.setLeft(region.left() + room.neg);
        if (axes) {
            region.setRight(
                std::min(region.right(), area.right() - cv.width(g.sf, g.ticks.last()) / 2));
            region.setLeft(
                std::max(region.left(), area.left() + cv.width(g.sf, g.ticks.first()) / 2));
        }
    }
    g.region = region;
    g.slot = (g.vertical ? region.width() : region.height()) / std::max(1, g.n);
}

// The bars' edges, no wider than a third of the gap between categories.
void setOutline(const ChartCanvas& cv, BarFrame& g) {
    g.outline = std::min(cv.mm(kOutline), g.gap() / 3);
}

// Places front and region with the 3-D depth thinned until a bar's top (horizontal bars) or side
// (vertical ones), with the edges, stays clear of the next category's bars. A thinner depth
// widens the slots, so one step is enough.
void placeBars(const ChartCanvas& cv, BarFrame& g, const MarkRoom& room) {
    placeFront(cv, g, 1);
    placeRegion(cv, g, room);
    setOutline(cv, g);
    const double across = g.vertical ? g.dx : g.dy;
    const double free = g.gap() - g.outline;
    if (across <= free) return;
    placeFront(cv, g, std::max(0.0, free) / across);
    placeRegion(cv, g, room);
    setOutline(cv, g);
}

// Whether every number of the value axis keeps a blank (a little air, one above another) from
// the next.
bool numbersHaveRoom(const ChartCanvas& cv, const BarFrame& g) {
    if (!cv.chart().axes || g.ticks.size() < 2) return true;
    if (g.region.width() <= 0 || g.region.height() <= 0) return false;
    const double spacing = std::abs(g.pos(g.ax.at(1)) - g.pos(g.ax.at(0)));
    if (g.vertical) return spacing >= g.lineH + cv.mm(0.3);
    for (int k = 0; k + 1 < g.ticks.size(); ++k)
        if ((cv.width(g.sf, g.ticks[k]) + cv.width(g.sf, g.ticks[k + 1])) / 2 + cv.blank(g.sf) >
            spacing)
            return false;
    return true;
}

}  // namespace

BarFrame barFrame(const ChartCanvas& canvas, const QRectF& plot, bool vertical) {
    const ChartView& c = canvas.chart();
    BarFrame g;
    g.vertical = vertical;
    double vmin = 0, vmax = 0;
    for (const ChartSeries& s : c.series) {
        g.n = std::max(g.n, s.pointCount());
        for (double v : s.values) {
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
    }
    g.sf = ChartCanvas::kSmallFont;
    g.tf = kAxisTitleFont;
    g.lineH = canvas.lineHeight(g.sf);
    const MarkRoom room = setMarks(canvas, g);
    g.area = titledArea(canvas, g, plot);
    setCategories(canvas, g);

    const double valueLen = vertical ? g.area.height() : g.area.width();
    for (int most = std::max(2, int(valueLen / canvas.mm(vertical ? 10 : 22)));; --most) {
        g.ax = roundAxis(vmin, vmax, most);
        g.ticks = axisNumbers(g.ax, canvas.locale());
        placeBars(canvas, g, room);
        if (most <= 1 || numbersHaveRoom(canvas, g)) break;
    }
    return g;
}
