#include "platform/report/chart/BarChart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/report/chart/BarFrame.h"
#include "platform/report/chart/BarMarks.h"
#include "platform/report/chart/ChartCanvas.h"

namespace {

const QColor kGrid(200, 200, 200);
const QColor kWall(244, 244, 244);

// The bars of one chart, drawn in the frame worked out for them.
class Bars {
public:
    Bars(ChartCanvas& canvas, const BarFrame& frame) : cv_(canvas), c_(canvas.chart()), g_(frame) {}

    void drawWalls();
    void drawGrid();
    void drawValueAxis();
    void drawAxisTitles(const QRectF& plot);
    void drawCategoryLabels();
    QVector<ChartBar> drawSeries(const QRectF& plot);

private:
    void drawTick(int k);
    QString categoryLabel(int i, double q, double room, QRectF& box, int& flags) const;
    void drawBar(int s, int i);
    void paintBar(const QRectF& bar, const QColor& color);
    void queueMark(int s, int i, const QRectF& bar);

    ChartCanvas& cv_;
    const ChartView& c_;
    const BarFrame& g_;
    QVector<ChartBar> bars_;
    QVector<BarMark> marks_;  // of the bars drawn, waiting for their places
};

// The floor and back walls of the 3-D view.
void Bars::drawWalls() {
    if (!c_.view3D) return;
    QPainter* p = cv_.with(QPen(kGrid, cv_.mm(0.1)), kWall);
    if (!p) return;
    const QRectF& r = g_.region;
    const QPointF& d = g_.depth;
    p->drawPolygon(
        QPolygonF{r.bottomLeft(), r.bottomLeft() + d, r.bottomRight() + d, r.bottomRight()});
    p->drawPolygon(QPolygonF{r.topLeft(), r.topLeft() + d, r.bottomLeft() + d, r.bottomLeft()});
    p->setBrush(Qt::white);
    p->drawRect(r.translated(d));
}

// The grid lines, on the back wall in the 3-D view.
void Bars::drawGrid() {
    QPainter* p = cv_.with(QPen(kGrid, cv_.mm(0.1), Qt::DotLine));
    if (!p) return;
    const QRectF& region = g_.region;
    const bool vertical = g_.vertical;
    const bool valueGrid = vertical ? c_.leftGrid : c_.bottomGrid;
    const bool categoryGrid = vertical ? c_.bottomGrid : c_.leftGrid;
    if (valueGrid)
        for (int k = 0; k < g_.ax.count(); ++k) {
            const double q = g_.pos(g_.ax.at(k));
            const QLineF l = vertical ? QLineF(region.left(), q, region.right(), q)
                                      : QLineF(q, region.top(), q, region.bottom());
            if (c_.view3D)
                p->drawPolyline(QPolygonF{l.p1(), l.p1() + g_.depth, l.p2() + g_.depth});
            else
                p->drawLine(l);
        }
    if (categoryGrid && g_.n > 0)
        for (int i = 0; i < g_.n; ++i) {
            const double q = g_.slotStart() + (i + 0.5) * g_.slot;
            const QLineF l = vertical ? QLineF(q, region.top(), q, region.bottom())
                                      : QLineF(region.left(), q, region.right(), q);
            p->drawLine(l.translated(g_.depth));
        }
}

// Axes, ticks and their numbers, and the zero line when the values straddle it.
void Bars::drawValueAxis() {
    const QRectF& region = g_.region;
    const bool vertical = g_.vertical;
    if (c_.axes) {
        if (QPainter* p = cv_.with(QPen(ChartCanvas::kAxisColor, cv_.mm(0.15)))) {
            p->drawLine(
                QLineF(region.bottomLeft(), vertical ? region.topLeft() : region.bottomRight()));
            p->drawLine(
                QLineF(region.bottomLeft(), vertical ? region.bottomRight() : region.topLeft()));
        }
        for (int k = 0; k < g_.ticks.size(); ++k) drawTick(k);
    }
    if (g_.ax.lo < 0 && g_.ax.hi > 0) {
        const double z = g_.pos(0);
        if (QPainter* p = cv_.with(QPen(ChartCanvas::kAxisColor, cv_.mm(0.2))))
            p->drawLine(vertical ? QLineF(region.left(), z, region.right(), z)
                                 : QLineF(z, region.top(), z, region.bottom()));
    }
}

// The k-th tick and its number. A number that would come within a blank of another text is left
// out (the axis was thinned so that this does not happen).
void Bars::drawTick(int k) {
    const QRectF& region = g_.region;
    const double q = g_.pos(g_.ax.at(k));
    QRectF box;
    int flags;
    if (g_.vertical) {
        if (QPainter* p = cv_.with(QPen(ChartCanvas::kAxisColor, cv_.mm(0.15))))
            p->drawLine(QLineF(region.left() - cv_.mm(1), q, region.left(), q));
        box = QRectF(g_.area.left(), q - g_.lineH / 2, region.left() - cv_.mm(1.5) - g_.area.left(),
                     g_.lineH);
        flags = Qt::AlignRight | Qt::AlignVCenter;
    } else {
        if (QPainter* p = cv_.with(QPen(ChartCanvas::kAxisColor, cv_.mm(0.15))))
            p->drawLine(QLineF(q, region.bottom(), q, region.bottom() + cv_.mm(1)));
        box = QRectF(q - cv_.mm(20), region.bottom() + cv_.mm(1.2), cv_.mm(40), g_.lineH);
        flags = Qt::AlignHCenter | Qt::AlignTop;
    }
    if (cv_.clear(cv_.inkIn(box, flags, g_.sf, g_.ticks[k]), g_.sf))
        cv_.text(box, flags, g_.ticks[k], g_.sf, ChartTextRole::Number);
}

void Bars::drawAxisTitles(const QRectF& plot) {
    const QRectF& region = g_.region;
    if (!c_.leftAxisTitle.isEmpty()) {
        const QPointF centre(plot.left() + cv_.lineHeight(g_.tf) / 2, region.center().y());
        cv_.turnedText(centre, c_.leftAxisTitle, g_.tf, ChartTextRole::AxisTitle);
    }
    if (!c_.bottomAxisTitle.isEmpty()) {
        const double th = cv_.lineHeight(g_.tf);
        cv_.text(QRectF(region.left(), plot.bottom() - th, region.width(), th), Qt::AlignCenter,
                 c_.bottomAxisTitle, g_.tf, ChartTextRole::AxisTitle);
    }
}

// Where the categories are too many for their labels, only every k-th is labelled, with the
// room of k slots less a blank; a label is cut short to its room, and one that would come near
// another text is left out.
void Bars::drawCategoryLabels() {
    if (!c_.categoryLabels || g_.n == 0) return;
    double need = g_.lineH + cv_.mm(0.3);
    if (g_.vertical) {
        need = 0;
        for (const QString& c : g_.categories)
            for (const QString& word : c.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                need = std::max(need, cv_.width(g_.sf, word));
        need = std::min(need, cv_.mm(20)) + cv_.blank(g_.sf);
    }
    const int every = std::max(1, int(std::ceil(need / g_.slot - 1e-9)));
    const double room = every * g_.slot;
    for (int i = 0; i < g_.n; i += every) {
        const double q = g_.slotStart() + (i + 0.5) * g_.slot;
        QRectF box;
        int flags;
        const QString t = categoryLabel(i, q, room, box, flags);
        if (t.isEmpty() || !cv_.clear(cv_.inkIn(box, flags, g_.sf, t), g_.sf)) continue;
        cv_.text(box, flags, t, g_.sf, ChartTextRole::Category);
    }
}

// The label of category i, its slot's middle at q, and where it goes: under vertical bars
// centred on at most two lines inside the chart, beside horizontal ones cut short to its room.
QString Bars::categoryLabel(int i, double q, double room, QRectF& box, int& flags) const {
    if (g_.vertical) {
        const QRectF& rect = cv_.rect();
        double half = (room - cv_.blank(g_.sf)) / 2;
        half = std::min({half, q - rect.left(), rect.right() - q});
        box = QRectF(q - half, g_.front.bottom() + cv_.mm(1), 2 * half, 2 * g_.lineH);
        flags = Qt::AlignHCenter | Qt::AlignTop;
        return cv_.wrapped(g_.sf, g_.categories[i], 2 * half, 2).join(QLatin1Char('\n'));
    }
    box = QRectF(g_.area.left(), q - g_.lineH / 2, g_.front.left() - cv_.mm(2) - g_.area.left(),
                 g_.lineH);
    flags = Qt::AlignRight | Qt::AlignVCenter;
    return cv_.elided(g_.sf, g_.categories[i], std::min(g_.catW, box.width()));
}

// Bars, far ones first so that near ones cover them; then the marks over every bar, inside the
// chart below the title (plot's top).
QVector<ChartBar> Bars::drawSeries(const QRectF& plot) {
    const int count = int(c_.series.size());
    if (g_.vertical) {
        for (int i = 0; i < g_.n; ++i)
            for (int s = 0; s < count; ++s) drawBar(s, i);
    } else {
        for (int i = g_.n - 1; i >= 0; --i)
            for (int s = count - 1; s >= 0; --s) drawBar(s, i);
    }
    const QRectF& rect = cv_.rect();
    const QRectF bounds(rect.left(), plot.top(), rect.width(), rect.bottom() - plot.top());
    placeBarMarks(cv_, bars_, marks_, bounds, g_.sf, g_.vertical);
    return bars_;
}

void Bars::drawBar(int s, int i) {
    const ChartSeries& se = c_.series[s];
    if (i >= se.pointCount()) return;
    const double group = g_.group();
    const double thick = group / std::max<int>(1, c_.series.size());
    const double a = g_.pos(0), b = g_.pos(se.values[i]);
    const double across = g_.slotStart() + i * g_.slot + (g_.slot - group) / 2 + s * thick;
    const QRectF bar =
        g_.vertical
            ? QRectF(QPointF(across, std::min(a, b)), QPointF(across + thick, std::max(a, b)))
            : QRectF(QPointF(std::min(a, b), across), QPointF(std::max(a, b), across + thick));
    // The outline of what is drawn: the front, and in 3-D its top and right side.
    const QPointF& d = g_.depth;
    bars_.append({c_.view3D
                      ? QPolygonF{bar.bottomLeft(), bar.topLeft(), bar.topLeft() + d,
                                  bar.topRight() + d, bar.bottomRight() + d, bar.bottomRight()}
                      : QPolygonF(bar),
                  s, i});
    paintBar(bar, ChartCanvas::pointColor(se, s, i));
    queueMark(s, i, bar);
}

// The bar's front, and in 3-D its top and right side.
void Bars::paintBar(const QRectF& bar, const QColor& color) {
    // A pen of width 0 would be one device pixel wide, however narrow the bars.
    const QPen edge = g_.outline > 0 ? QPen(color.darker(160), g_.outline) : QPen(Qt::NoPen);
    if (c_.view3D) {
        if (QPainter* p = cv_.with(edge, color.lighter(125))) {
            const QPointF& d = g_.depth;
            p->drawPolygon(
                QPolygonF{bar.topLeft(), bar.topLeft() + d, bar.topRight() + d, bar.topRight()});
            p->setBrush(color.darker(125));
            p->drawPolygon(QPolygonF{bar.topRight(), bar.topRight() + d, bar.bottomRight() + d,
                                     bar.bottomRight()});
        }
    }
    if (QPainter* p = cv_.with(edge, color)) p->drawRect(bar);
}

// The mark of the bar just drawn, to be placed beyond its end once every bar stands.
void Bars::queueMark(int s, int i, const QRectF& bar) {
    const QString& mt = g_.marks[s].value(i);
    if (mt.isEmpty()) return;
    const double v = c_.series[s].values[i];
    const bool outward = v >= 0, d3 = c_.view3D;
    const double dx = g_.dx, dy = g_.dy;
    const QPointF anchor =
        g_.vertical
            ? QPointF(bar.center().x() + (d3 ? dx / 2 : 0),
                      outward ? bar.top() - (d3 ? dy : 0) - cv_.mm(1) : bar.bottom() + cv_.mm(1))
            : QPointF(outward ? bar.right() + (d3 ? dx : 0) + cv_.mm(1) : bar.left() - cv_.mm(1),
                      bar.center().y() - (d3 ? dy / 2 : 0));
    marks_.append({anchor, outward, mt, std::abs(v), int(bars_.size()) - 1});
}

}  // namespace

QVector<ChartBar> drawBars(ChartCanvas& canvas, const QRectF& plot, bool vertical) {
    const BarFrame g = barFrame(canvas, plot, vertical);
    if (g.region.width() <= 0 || g.region.height() <= 0) return {};
    Bars bars(canvas, g);
    bars.drawWalls();
    bars.drawGrid();
    bars.drawValueAxis();
    bars.drawAxisTitles(plot);
    bars.drawCategoryLabels();
    return bars.drawSeries(plot);
}
