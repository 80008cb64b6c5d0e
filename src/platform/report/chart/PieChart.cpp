#include "platform/report/chart/PieChart.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/report/ChartPainter.h"
#include "platform/report/chart/ChartCanvas.h"
#include "platform/report/chart/PieMarks.h"

namespace {

// A mark as it is set: its box, its text (perhaps cut short) and the leader from its slice.
struct PieLabel {
    QRectF box;
    QString text;
    QPolygonF leader;
};

// One pie: its shape, its slices and its marks.
class Pie {
public:
    Pie(ChartCanvas& canvas, const ChartSeries& s, const QRectF& plot)
        : cv_(canvas),
          s_(s),
          plot_(plot),
          marks_(ChartPainter::markTexts(canvas.figures().series[0], canvas.locale())) {}

    QPainterPath draw() {
        shape_ = shape();
        drawSlices();
        placeMarks();
        return shape_.outline();
    }

private:
    struct Slice {
        double start, sweep;  // degrees, Qt's sense (counter-clockwise), drawn clockwise
        QColor color;
    };

    // Whether a point shows a mark.
    bool hasMark(int i) const { return !marks_[i].isEmpty() && s_.values[i] != 0; }
    // How far beyond the rim a leader bends towards its mark.
    double arrow() const { return cv_.mm(4); }

    PieShape shape() const;
    void drawSlices();
    void drawWall(const Slice& sl);
    QVector<PieMark> markPlaces() const;
    FontSpec markFont(QVector<PieMark>& ms, double top, double bottom, double gap) const;
    QString fitMark(int point, const FontSpec& f, double w) const;
    QVector<PieLabel> labels(const QVector<PieMark>& ms, const FontSpec& f, bool hug) const;
    bool leadersBlocked(const QVector<PieLabel>& ls) const;
    void placeMarks();

    ChartCanvas& cv_;
    const ChartSeries& s_;
    QRectF plot_;
    QStringList marks_;  // of every point, empty where it shows none
    PieShape shape_;
};

// As large a pie as leaves room for its marks beside it and above and below it.
PieShape Pie::shape() const {
    double markW = 0, markH = 0;
    for (int i = 0; i < s_.pointCount(); ++i) {
        if (!hasMark(i)) continue;
        const QSizeF b = cv_.markBoxSize(ChartCanvas::kSmallFont, marks_[i]);
        markW = std::max(markW, b.width());
        markH = std::max(markH, b.height());
    }
    const bool hasMarks = markW > 0;
    const double reach = hasMarks ? arrow() : 0;
    // Long labels are cut short rather than shrink the pie to a dot.
    markW = std::min(markW, plot_.width() / 4);

    const ChartView& c = cv_.chart();
    const double tilt = c.view3D ? c.tilt() : 0;
    const double ratio = std::cos(qDegreesToRadians(tilt));
    const double thickness =
        c.view3D ? 2 * c.depthPercent / 100 * std::sin(qDegreesToRadians(tilt)) : 0;
    const double availW = plot_.width() / 2 - (hasMarks ? markW + reach + cv_.mm(1) : 0);
    const double availH = plot_.height() - 2 * (hasMarks ? markH / 2 + reach : 0);
    PieShape pie;
    pie.rx = std::max(cv_.mm(5), std::min(availW, availH / (2 * ratio + thickness)));
    pie.ry = pie.rx * ratio;
    pie.depth = pie.rx * thickness;
    pie.centre = QPointF(plot_.center().x(), plot_.center().y() - pie.depth / 2);
    return pie;
}

void Pie::drawSlices() {
    if (!cv_.painting()) return;
    QVector<Slice> slices;
    const double total = s_.magnitude();
    double angle = 90;
    for (int i = 0; i < s_.pointCount(); ++i) {
        const double sweep = 360.0 * std::abs(s_.values[i]) / total;
        slices.append({angle, sweep, ChartCanvas::pointColor(s_, 0, i)});
        angle -= sweep;
    }
    // Walls first.
    if (shape_.depth > 0)
        for (const Slice& sl : slices) drawWall(sl);
    const QRectF ellipse(shape_.centre.x() - shape_.rx, shape_.centre.y() - shape_.ry,
                         2 * shape_.rx, 2 * shape_.ry);
    for (const Slice& sl : slices) {
        if (sl.sweep <= 0) continue;
        QPainterPath path(shape_.centre);
        path.arcTo(ellipse, sl.start, -sl.sweep);
        path.closeSubpath();
        cv_.with(QPen(sl.color.darker(160), cv_.mm(0.1)), sl.color)->drawPath(path);
    }
}

// The part of a slice's rim on the near half, lowered by the depth.
void Pie::drawWall(const Slice& sl) {
    const double a1 = sl.start - sl.sweep, a2 = sl.start;
    for (int k = -2; k <= 1; ++k) {
        const double b1 = std::max(a1, 180.0 + 360 * k), b2 = std::min(a2, 360.0 + 360 * k);
        if (b2 - b1 <= 1e-9) continue;
        QPolygonF wall;
        const int steps = std::max(2, int(std::ceil((b2 - b1) / 2)));
        for (int j = 0; j <= steps; ++j) wall << shape_.at(b1 + (b2 - b1) * j / steps, 0, 0);
        for (int j = steps; j >= 0; --j)
            wall << shape_.at(b1 + (b2 - b1) * j / steps, 0, shape_.depth);
        cv_.with(QPen(sl.color.darker(160), cv_.mm(0.1)), sl.color.darker(130))->drawPolygon(wall);
    }
}

// Each mark's leader starts on its slice's middle and bends beyond the rim.
QVector<PieMark> Pie::markPlaces() const {
    QVector<PieMark> ms;
    const double total = s_.magnitude();
    double angle = 90;
    for (int i = 0; i < s_.pointCount(); ++i) {
        const double sweep = 360.0 * std::abs(s_.values[i]) / total;
        const double mid = angle - sweep / 2;
        angle -= sweep;
        if (!hasMark(i)) continue;
        const double lift = std::sin(qDegreesToRadians(mid)) < 0 ? shape_.depth : shape_.depth / 2;
        PieMark m;
        m.point = i;
        m.edge = shape_.at(mid, 0, lift / 2);
        m.elbow = shape_.at(mid, arrow(), lift / 2);
        m.right = std::cos(qDegreesToRadians(mid)) >= 0;
        m.value = std::abs(s_.values[i]);
        m.y = m.elbow.y();
        ms.append(m);
    }
    return ms;
}

// The largest font of the marks whose columns fit between top and bottom (the smallest when
// none does); the marks take its height.
FontSpec Pie::markFont(QVector<PieMark>& ms, double top, double bottom, double gap) const {
    FontSpec f = ChartCanvas::kSmallFont;
    for (double scale : ChartCanvas::kMarkScales) {
        f = textmetrics::scaled(ChartCanvas::kSmallFont, scale);
        for (PieMark& m : ms) m.height = cv_.markBoxHeight(f, marks_[m.point]);
        if (pieColumnsFit(ms, top, bottom, gap)) break;
    }
    return f;
}

// A point's mark no wider than w: a label is cut short, a figure never; empty when even the
// figure, or a label's first letter, does not fit.
QString Pie::fitMark(int point, const FontSpec& f, double w) const {
    const QString& full = marks_[point];
    if (cv_.width(f, full) <= w) return full;
    // A label cut to nothing but "…" (or too short to cut and still too wide) shows nothing.
    auto cutLabel = [&](const QString& label, double room) -> QString {
        const QString cut = cv_.elided(f, label, room);
        if (room <= 0 || cut.isEmpty() || cut == QString(QChar(0x2026)) || cv_.width(f, cut) > room)
            return {};
        return cut;
    };
    const QString label = s_.label(point);
    const bool labelled = !label.isEmpty() && (s_.marks == ChartMarks::LabelValue ||
                                               s_.marks == ChartMarks::LabelPercent);
    if (s_.marks == ChartMarks::Label) return cutLabel(full, w);
    if (!labelled) return {};
    const QString figure = full.mid(label.size());  // the blank and the number
    const QString cut = cutLabel(label, w - cv_.width(f, figure));
    return cut.isEmpty() ? QString() : cut + figure;
}

// The marks' boxes beside the pie, hugging it or in a column on each side. A box too wide for
// the chart keeps its figure and cuts its label short; without room for the figure the mark is
// left out.
QVector<PieLabel> Pie::labels(const QVector<PieMark>& ms, const FontSpec& f, bool hug) const {
    const QRectF& rect = cv_.rect();
    QVector<PieLabel> out;
    for (const PieMark& m : ms) {
        const double x = pieMarkEdge(shape_, m, arrow(), cv_.mm(1), hug);
        const double room = (m.right ? rect.right() - x : x - rect.left()) - cv_.mm(1.7);
        const QString shown = fitMark(m.point, f, room);
        if (shown.isEmpty()) continue;
        const QSizeF sz = cv_.markBoxSize(f, shown);
        const QRectF box(m.right ? x : x - sz.width(), m.y - sz.height() / 2, sz.width(),
                         sz.height());
        out.append({box, shown, QPolygonF{m.edge, m.elbow, QPointF(x, m.y)}});
    }
    return out;
}

// Whether a leader of the labels runs through another label or a text already set (a hair
// around each, for the lines' and frames' width).
bool Pie::leadersBlocked(const QVector<PieLabel>& ls) const {
    const double hair = cv_.mm(0.15);
    QVector<QPolygonF> leaders;
    QVector<QRectF> boxes, others;
    for (const PieLabel& l : ls) {
        leaders << l.leader;
        boxes << l.box.adjusted(-hair, -hair, hair, hair);
    }
    for (const ChartText& t : cv_.texts()) others << t.box.adjusted(-hair, -hair, hair, hair);
    return leadersCross(leaders, boxes, others);
}

// Marks beside the slices, stacked on each side of the pie so that none covers the pie, another
// mark, the title or the chart's edge: in a smaller font when a side's column is too tall, and
// without the smallest slices' marks when even that does not fit. They hug the pie unless a
// leader would then cross a mark; then each side's marks stand in one column beyond the pie's
// widest point.
void Pie::placeMarks() {
    QVector<PieMark> ms = markPlaces();
    if (ms.isEmpty()) return;
    // A hair inside the chart's edge, so that rounding never puts a box past it.
    const double top = plot_.top(), bottom = cv_.rect().bottom() - cv_.mm(0.05), gap = cv_.mm(0.3);
    const FontSpec f = markFont(ms, top, bottom, gap);
    ms = stackPieMarks(ms, top, bottom, gap);
    QVector<PieLabel> ls = labels(ms, f, true);
    if (leadersBlocked(ls)) ls = labels(ms, f, false);
    for (const PieLabel& l : ls) {
        if (QPainter* p = cv_.with(QPen(ChartCanvas::kAxisColor, cv_.mm(0.15))))
            p->drawPolyline(l.leader);
        cv_.markBox(l.box, f, l.text, -1, l.leader);
    }
}

}  // namespace

QPainterPath drawPie(ChartCanvas& canvas, const QRectF& plot) {
    const ChartView& c = canvas.chart();
    if (c.series.isEmpty()) return {};
    const ChartSeries& s = c.series[0];
    if (s.pointCount() == 0 || s.magnitude() <= 0) return {};
    return Pie(canvas, s, plot).draw();
}
