#include "platform/report/ChartPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/format/NumberFormat.h"
#include "platform/report/BoxIndex.h"
#include "platform/report/PieMarks.h"
#include "platform/report/ReportFont.h"
#include "platform/report/TextMetrics.h"

namespace {
using ChartPainter::markTexts;
using ChartPainter::paletteColor;

const FontSpec kSmallFont{QStringLiteral("Arial"), 8};
const FontSpec kAxisTitleFont{QStringLiteral("Arial"), 8, true};
const QColor kMarkFill(255, 255, 225);
const QColor kMarkFrame(128, 128, 128);
const QColor kGrid(200, 200, 200);
const QColor kAxis(96, 96, 96);
const QColor kWall(244, 244, 244);
// Sizes of the marks' font tried in turn when marks do not fit.
const double kMarkScales[] = {1.0, 0.9, 0.8, 0.7, 0.6};

double seriesTotal(const ChartSeries& s) {
    double total = 0;
    for (double v : s.values) total += std::abs(v);
    return total;
}

// markText with the sum of the series' magnitudes worked out once for all its points.
QString markTextOf(const ChartSeries& series, int point, const QLocale& locale, QChar separator,
                   double total) {
    if (point < 0 || point >= series.pointCount()) return {};
    const double v = series.values[point];
    // Single precision cannot hold the value of such a mark: no figure.
    auto valueText = [&] {
        return precision::Desbordado(v) ? numfmt::kNoFigure
                                        : numfmt::formatFloat(series.valueFormat, v, locale);
    };
    auto percentText = [&] {
        double pct = total > 0 ? std::abs(v) / total * 100 : 0;
        return numfmt::formatFloat(series.percentFormat, pct, locale);
    };
    const QString label = series.label(point);
    switch (series.marks) {
        case ChartMarks::None:
            return {};
        case ChartMarks::Label:
            return label;
        case ChartMarks::Value:
            return valueText();
        case ChartMarks::Percent:
            return percentText();
        case ChartMarks::LabelValue:
            return label.isEmpty() ? valueText() : label + separator + valueText();
        case ChartMarks::LabelPercent:
            return label.isEmpty() ? percentText() : label + separator + percentText();
    }
    return {};
}

// The tilt of a 3-D view away from face on, in degrees (elevation 315 -> 45).
double tiltOf(const ChartView& c) {
    double e = std::fmod(c.elevation, 360.0);
    if (e <= 0) e += 360;
    return std::clamp(360.0 - e, 0.0, 80.0);
}

struct Axis {
    double lo = 0, hi = 1, step = 1;
    int count() const { return int(std::lround((hi - lo) / step)) + 1; }
    double at(int k) const { return lo + k * step; }
};

// Round tick steps (1, 2, 2.5, 5 times a power of ten) covering [vmin, vmax] and zero.
Axis niceAxis(double vmin, double vmax, int maxTicks) {
    vmin = std::min(vmin, 0.0);
    vmax = std::max(vmax, 0.0);
    if (vmax - vmin <= 0) vmax = vmin + 1;
    double raw = (vmax - vmin) / std::max(1, maxTicks);
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double norm = raw / mag;
    double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 ? 2.5 : norm <= 5 ? 5 : 10) * mag;
    return {std::floor(vmin / step + 1e-9) * step, std::ceil(vmax / step - 1e-9) * step, step};
}

// What a text of the chart is, for the record of where it went.
enum class Role { Title, AxisTitle, Number, Category, Mark, Legend };

struct Placed {
    QRectF box;  // the ink, or a mark's framed box
    QString text;
    FontSpec font;
    Role role;
    int bar = -1;           // a bar's mark: the index of its bar
    QPolygonF leader = {};  // a pie's mark: the line from its slice
};

// Lays a chart out and, given a painter, draws it. Everything is measured in millimetres
// (textmetrics) and scaled to the device, so that the layout is the same on every device and
// the texts it records are where the painter puts them.
class Drawer {
public:
    // c: the chart as drawn; figures: as given, whose figures the marks read.
    Drawer(QPainter* p, const ChartView& c, const ChartView& figures, const QRectF& rect, double u,
           const QLocale& loc)
        : p_(p), c_(c), figures_(figures), rect_(rect), u_(u), loc_(loc) {}

    void draw() {
        if (p_) {
            p_->save();
            p_->setRenderHint(QPainter::Antialiasing);
        }
        QRectF plot = rect_.adjusted(mm(2), mm(1.5), -mm(2), -mm(2));
        if (!c_.title.isEmpty()) {
            const double h =
                textmetrics::wrappedSize(c_.titleFont, c_.title, plot.width() / u_).height() * u_;
            QRectF titleBox(plot.left(), plot.top(), plot.width(), h);
            text(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, c_.title,
                 c_.titleFont, Role::Title);
            plot.setTop(titleBox.bottom() + mm(2));
        }
        plotTop_ = plot.top();
        if (c_.legend) plot = drawLegend(plot);
        if (c_.kind == ChartKind::Pie)
            drawPie(plot);
        else
            drawBars(plot, c_.kind == ChartKind::VerticalBars);
        if (p_) p_->restore();
    }

    const QVector<Placed>& placed() const { return placed_; }
    const QVector<ChartBar>& bars() const { return bars_; }
    const QPainterPath& pieOutline() const { return pieOutline_; }

private:
    double mm(double v) const { return v * u_; }
    // Measures in device units.
    QSizeF size(const FontSpec& f, const QString& s) const { return textmetrics::size(f, s) * u_; }
    double width(const FontSpec& f, const QString& s) const {
        return textmetrics::width(f, s) * u_;
    }
    double lineHeight(const FontSpec& f) const { return textmetrics::lineHeight(f) * u_; }
    double blank(const FontSpec& f) const { return textmetrics::blank(f) * u_; }
    QString elided(const FontSpec& f, const QString& s, double w) const {
        return textmetrics::elided(f, s, w / u_);
    }

    // The painter set to draw with pen and brush; nullptr when only laying out.
    QPainter* with(const QPen& pen, const QBrush& brush = Qt::NoBrush) {
        if (p_) {
            p_->setPen(pen);
            p_->setBrush(brush);
        }
        return p_;
    }

    // Where a text set in box as flags say puts its ink.
    QRectF inkIn(const QRectF& box, int flags, const FontSpec& f, const QString& s) const {
        const QSizeF sz = (flags & Qt::TextWordWrap)
                              ? textmetrics::wrappedSize(f, s, box.width() / u_) * u_
                              : size(f, s);
        const double x = (flags & Qt::AlignRight)     ? box.right() - sz.width()
                         : (flags & Qt::AlignHCenter) ? box.center().x() - sz.width() / 2
                                                      : box.left();
        const double y = (flags & Qt::AlignBottom)    ? box.bottom() - sz.height()
                         : (flags & Qt::AlignVCenter) ? box.center().y() - sz.height() / 2
                                                      : box.top();
        return QRectF(QPointF(x, y), sz);
    }
    void paintText(const QRectF& box, int flags, const QString& s, const FontSpec& f) {
        if (!p_) return;
        p_->save();
        // Glyphs stacked high or deep (a letter under many accents) are cut at the box, lest
        // they cover the texts around it.
        p_->setClipRect(box.adjusted(-rect_.width(), 0, rect_.width(), 0), Qt::IntersectClip);
        p_->setFont(reportFont(f, u_, p_->device()));
        p_->setPen(Qt::black);
        p_->drawText(box, flags | Qt::TextDontClip, s);
        p_->restore();
    }
    // Sets a text in box and keeps where it went.
    void text(const QRectF& box, int flags, const QString& s, const FontSpec& f, Role role) {
        placed_.append({inkIn(box, flags, f, s), s, f, role});
        paintText(box, flags, s, f);
    }
    // Whether box keeps a blank of font f away from every text placed so far.
    bool clear(const QRectF& box, const FontSpec& f) const {
        const double g = blank(f);
        const QRectF grown = box.adjusted(-g, -g, g, g);
        for (const Placed& p : placed_)
            if (grown.intersects(p.box)) return false;
        return true;
    }

    QString value(double v) const {
        return numfmt::formatFloat(QStringLiteral("#,##0.###"), v, loc_);
    }

    QColor pointColor(const ChartSeries& s, int series, int point) const {
        if (s.colorEachPoint) return paletteColor(point).lighter(100 + 35 * series);
        return s.color.isValid() ? s.color : paletteColor(series);
    }

    // A mark: text in a pale box.
    QSizeF markBoxSize(const FontSpec& f, const QString& s) const {
        QSizeF t = size(f, s);
        return {t.width() + mm(1.6), t.height() + mm(0.8)};
    }
    void markBox(const QRectF& box, const FontSpec& f, const QString& s, int bar = -1,
                 const QPolygonF& leader = {}) {
        if (QPainter* p = with(QPen(kMarkFrame, mm(0.1)), kMarkFill)) p->drawRect(box);
        placed_.append({box, s, f, Role::Mark, bar, leader});
        paintText(box, Qt::AlignCenter, s, f);
    }

    QRectF drawLegend(QRectF plot) {
        QStringList names;
        QVector<QColor> colors;
        if (c_.series.size() == 1 && (c_.kind == ChartKind::Pie || c_.series[0].colorEachPoint)) {
            const ChartSeries& s = c_.series[0];
            for (int i = 0; i < s.pointCount(); ++i) {
                names << s.label(i);
                colors << pointColor(s, 0, i);
            }
        } else {
            for (int i = 0; i < c_.series.size(); ++i) {
                names << c_.series[i].title;
                colors << pointColor(c_.series[i], i, 0);
            }
        }
        if (names.isEmpty()) return plot;
        const FontSpec& f = kSmallFont;
        double w = 0, lineH = lineHeight(f) * 1.2;
        for (const QString& n : names) w = std::max(w, width(f, n));
        double boxW = w + mm(7), boxH = lineH * names.size() + mm(2);
        QRectF box(plot.right() - boxW, plot.center().y() - boxH / 2, boxW, boxH);
        if (QPainter* p = with(QPen(kMarkFrame, mm(0.1)), Qt::white)) p->drawRect(box);
        for (int i = 0; i < names.size(); ++i) {
            double y = box.top() + mm(1) + i * lineH;
            if (QPainter* p = with(QPen(colors[i].darker(150), mm(0.1)), colors[i]))
                p->drawRect(
                    QRectF(box.left() + mm(1.5), y + lineH / 2 - mm(1.2), mm(2.4), mm(2.4)));
            text(QRectF(box.left() + mm(5), y, w + mm(1), lineH), Qt::AlignLeft | Qt::AlignVCenter,
                 names[i], f, Role::Legend);
        }
        plot.setRight(box.left() - mm(3));
        return plot;
    }

    // --- Pie.

    // A pie's mark no wider than w: a label is cut short, a figure never; empty when even the
    // figure, or a label's first letter, does not fit.
    QString fitPieMark(const ChartSeries& s, int point, const QString& full, const FontSpec& f,
                       double w) const {
        if (width(f, full) <= w) return full;
        // A label cut to nothing but "…" (or too short to cut and still too wide) shows nothing.
        auto cutLabel = [&](const QString& label, double room) -> QString {
            const QString cut = elided(f, label, room);
            if (room <= 0 || cut.isEmpty() || cut == QString(QChar(0x2026)) || width(f, cut) > room)
                return {};
            return cut;
        };
        const QString label = s.label(point);
        const bool labelled = !label.isEmpty() && (s.marks == ChartMarks::LabelValue ||
                                                   s.marks == ChartMarks::LabelPercent);
        if (s.marks == ChartMarks::Label) return cutLabel(full, w);
        if (!labelled) return {};
        const QString figure = full.mid(label.size());  // the blank and the number
        const QString cut = cutLabel(label, w - width(f, figure));
        return cut.isEmpty() ? QString() : cut + figure;
    }

    void drawPie(const QRectF& plot) {
        if (c_.series.isEmpty()) return;
        const ChartSeries& s = c_.series[0];
        if (s.pointCount() == 0 || seriesTotal(s) <= 0) return;
        const QStringList marks = markTexts(figures_.series[0], loc_);
        const PieShape pie = pieShape(plot, s, marks);
        pieOutline_ = pie.outline();
        drawSlices(pie, s);
        placePieMarks(pie, plot, s, marks);
    }

    // Whether a point of the series shows a mark.
    static bool hasMark(const ChartSeries& s, const QStringList& marks, int i) {
        return !marks[i].isEmpty() && s.values[i] != 0;
    }

    // As large a pie as leaves room for its marks beside it and above and below it.
    PieShape pieShape(const QRectF& plot, const ChartSeries& s, const QStringList& marks) const {
        double markW = 0, markH = 0;
        for (int i = 0; i < s.pointCount(); ++i) {
            if (!hasMark(s, marks, i)) continue;
            const QSizeF b = markBoxSize(kSmallFont, marks[i]);
            markW = std::max(markW, b.width());
            markH = std::max(markH, b.height());
        }
        const bool hasMarks = markW > 0;
        const double arrow = hasMarks ? pieArrow() : 0;
        // Long labels are cut short rather than shrink the pie to a dot.
        markW = std::min(markW, plot.width() / 4);

        const double tilt = c_.view3D ? tiltOf(c_) : 0;
        const double ratio = std::cos(qDegreesToRadians(tilt));
        const double thickness =
            c_.view3D ? 2 * c_.depthPercent / 100 * std::sin(qDegreesToRadians(tilt)) : 0;
        const double availW = plot.width() / 2 - (hasMarks ? markW + arrow + mm(1) : 0);
        const double availH = plot.height() - 2 * (hasMarks ? markH / 2 + arrow : 0);
        PieShape pie;
        pie.rx = std::max(mm(5), std::min(availW, availH / (2 * ratio + thickness)));
        pie.ry = pie.rx * ratio;
        pie.depth = pie.rx * thickness;
        pie.centre = QPointF(plot.center().x(), plot.center().y() - pie.depth / 2);
        return pie;
    }
    // How far beyond the rim a leader bends towards its mark.
    double pieArrow() const { return mm(4); }

    void drawSlices(const PieShape& pie, const ChartSeries& s) {
        if (!p_) return;
        struct Slice {
            double start, sweep;  // degrees, Qt's sense (counter-clockwise), drawn clockwise
            QColor color;
        };
        QVector<Slice> slices;
        const double total = seriesTotal(s);
        double angle = 90;
        for (int i = 0; i < s.pointCount(); ++i) {
            double sweep = 360.0 * std::abs(s.values[i]) / total;
            slices.append({angle, sweep, pointColor(s, 0, i)});
            angle -= sweep;
        }
        // Walls first: the part of each slice's rim on the near half, lowered by the depth.
        if (pie.depth > 0)
            for (const Slice& sl : slices) {
                double a1 = sl.start - sl.sweep, a2 = sl.start;
                for (int k = -2; k <= 1; ++k) {
                    double b1 = std::max(a1, 180.0 + 360 * k), b2 = std::min(a2, 360.0 + 360 * k);
                    if (b2 - b1 <= 1e-9) continue;
                    QPolygonF wall;
                    int steps = std::max(2, int(std::ceil((b2 - b1) / 2)));
                    for (int j = 0; j <= steps; ++j)
                        wall << pie.at(b1 + (b2 - b1) * j / steps, 0, 0);
                    for (int j = steps; j >= 0; --j)
                        wall << pie.at(b1 + (b2 - b1) * j / steps, 0, pie.depth);
                    with(QPen(sl.color.darker(160), mm(0.1)), sl.color.darker(130))
                        ->drawPolygon(wall);
                }
            }
        const QRectF ellipse(pie.centre.x() - pie.rx, pie.centre.y() - pie.ry, 2 * pie.rx,
                             2 * pie.ry);
        for (const Slice& sl : slices) {
            if (sl.sweep <= 0) continue;
            QPainterPath path(pie.centre);
            path.arcTo(ellipse, sl.start, -sl.sweep);
            path.closeSubpath();
            with(QPen(sl.color.darker(160), mm(0.1)), sl.color)->drawPath(path);
        }
    }

    // Each mark's leader starts on its slice's middle and bends beyond the rim.
    QVector<PieMark> pieMarks(const PieShape& pie, const ChartSeries& s,
                              const QStringList& marks) const {
        QVector<PieMark> ms;
        const double total = seriesTotal(s);
        double angle = 90;
        for (int i = 0; i < s.pointCount(); ++i) {
            const double sweep = 360.0 * std::abs(s.values[i]) / total;
            const double mid = angle - sweep / 2;
            angle -= sweep;
            if (!hasMark(s, marks, i)) continue;
            const double lift = std::sin(qDegreesToRadians(mid)) < 0 ? pie.depth : pie.depth / 2;
            PieMark m;
            m.point = i;
            m.edge = pie.at(mid, 0, lift / 2);
            m.elbow = pie.at(mid, pieArrow(), lift / 2);
            m.right = std::cos(qDegreesToRadians(mid)) >= 0;
            m.value = std::abs(s.values[i]);
            m.y = m.elbow.y();
            ms.append(m);
        }
        return ms;
    }

    // The largest font of the marks whose columns fit between top and bottom (the smallest
    // when none does); the marks take its height.
    FontSpec pieMarkFont(QVector<PieMark>& ms, const QStringList& marks, double top, double bottom,
                         double gap) const {
        FontSpec f = kSmallFont;
        for (double scale : kMarkScales) {
            f = textmetrics::scaled(kSmallFont, scale);
            for (PieMark& m : ms) m.height = markBoxSize(f, marks[m.point]).height();
            if (pieColumnsFit(ms, top, bottom, gap)) break;
        }
        return f;
    }

    struct PieLabel {
        QRectF box;
        QString text;
        QPolygonF leader;
    };

    // The marks' boxes beside the pie, hugging it or in a column on each side. A box too wide
    // for the chart keeps its figure and cuts its label short; without room for the figure the
    // mark is left out.
    QVector<PieLabel> pieLabels(const PieShape& pie, const QVector<PieMark>& ms,
                                const ChartSeries& s, const QStringList& marks, const FontSpec& f,
                                bool hug) const {
        QVector<PieLabel> labels;
        for (const PieMark& m : ms) {
            const double x = pieMarkEdge(pie, m, pieArrow(), mm(1), hug);
            const double room = (m.right ? rect_.right() - x : x - rect_.left()) - mm(1.7);
            const QString shown = fitPieMark(s, m.point, marks[m.point], f, room);
            if (shown.isEmpty()) continue;
            const QSizeF sz = markBoxSize(f, shown);
            const QRectF box(m.right ? x : x - sz.width(), m.y - sz.height() / 2, sz.width(),
                             sz.height());
            labels.append({box, shown, QPolygonF{m.edge, m.elbow, QPointF(x, m.y)}});
        }
        return labels;
    }

    // Whether a leader of the labels runs through another label or a text already placed (a
    // hair around each, for the lines' and frames' width).
    bool pieLeadersCross(const QVector<PieLabel>& labels) const {
        const double hair = mm(0.15);
        QVector<QPolygonF> leaders;
        QVector<QRectF> boxes, others;
        for (const PieLabel& l : labels) {
            leaders << l.leader;
            boxes << l.box.adjusted(-hair, -hair, hair, hair);
        }
        for (const Placed& p : placed_) others << p.box.adjusted(-hair, -hair, hair, hair);
        return leadersCross(leaders, boxes, others);
    }

    // Marks beside the slices, stacked on each side of the pie so that none covers the pie,
    // another mark, the title or the chart's edge: in a smaller font when a side's column is
    // too tall, and without the smallest slices' marks when even that does not fit. They hug
    // the pie unless a leader would then cross a mark; then each side's marks stand in one
    // column beyond the pie's widest point.
    void placePieMarks(const PieShape& pie, const QRectF& plot, const ChartSeries& s,
                       const QStringList& marks) {
        QVector<PieMark> ms = pieMarks(pie, s, marks);
        if (ms.isEmpty()) return;
        // A hair inside the chart's edge, so that rounding never puts a box past it.
        const double top = plot.top(), bottom = rect_.bottom() - mm(0.05), gap = mm(0.3);
        const FontSpec f = pieMarkFont(ms, marks, top, bottom, gap);
        ms = stackPieMarks(ms, top, bottom, gap);
        QVector<PieLabel> labels = pieLabels(pie, ms, s, marks, f, true);
        if (pieLeadersCross(labels)) labels = pieLabels(pie, ms, s, marks, f, false);
        for (const PieLabel& l : labels) {
            if (QPainter* p = with(QPen(kAxis, mm(0.15)))) p->drawPolyline(l.leader);
            markBox(l.box, f, l.text, -1, l.leader);
        }
    }

    // --- Bars, vertical or horizontal, one group of bars per category.

    // Where everything of a bar chart goes, worked out before anything is drawn.
    struct BarFrame {
        bool vertical = true;
        int n = 0;  // categories
        FontSpec sf, tf;
        double lineH = 0;
        QVector<QVector<QString>> marks;  // per series, per point
        Axis ax;
        QStringList ticks;
        QStringList categories;
        double catW = 0;
        QRectF area;    // the plot less the axis titles
        QRectF front;   // the front face: the area less the tick and category labels
        QRectF region;  // the value region: the front less the room of the marks
        double dx = 0, dy = 0;
        QPointF depth;
        double slot = 0;  // room of one category along its axis

        double pos(double v) const {
            double f = (v - ax.lo) / (ax.hi - ax.lo);
            return vertical ? region.bottom() - f * region.height()
                            : region.left() + f * region.width();
        }
        double slotStart() const { return vertical ? region.left() : region.top(); }
    };

    void drawBars(const QRectF& plot, bool vertical) {
        BarFrame g = barFrame(plot, vertical);
        if (g.region.width() <= 0 || g.region.height() <= 0) return;
        drawBarGrid(g);
        drawValueAxis(g);
        drawAxisTitles(g, plot);
        drawCategoryLabels(g);
        drawBarSeries(g);
    }

    BarFrame barFrame(const QRectF& plot, bool vertical) const {
        BarFrame g;
        g.vertical = vertical;
        double vmin = 0, vmax = 0;
        for (const ChartSeries& s : c_.series) {
            g.n = std::max(g.n, s.pointCount());
            for (double v : s.values) {
                vmin = std::min(vmin, v);
                vmax = std::max(vmax, v);
            }
        }
        g.sf = kSmallFont;
        g.tf = kAxisTitleFont;
        g.lineH = lineHeight(g.sf);
        const QChar sep = vertical ? QLatin1Char('\n') : QLatin1Char(' ');

        // Marks, and the room they need beyond the bar ends.
        g.marks.resize(c_.series.size());
        double posMark = 0, negMark = 0;
        for (int s = 0; s < c_.series.size(); ++s) {
            g.marks[s] = markTexts(figures_.series[s], loc_, sep);
            for (int i = 0; i < c_.series[s].pointCount(); ++i) {
                const QString& t = g.marks[s][i];
                if (t.isEmpty()) continue;
                QSizeF b = markBoxSize(g.sf, t);
                double need = (vertical ? b.height() : b.width()) + mm(1.5);
                (c_.series[s].values[i] < 0 ? negMark : posMark) =
                    std::max(c_.series[s].values[i] < 0 ? negMark : posMark, need);
            }
        }

        QRectF area = plot;
        if (!c_.leftAxisTitle.isEmpty()) area.setLeft(area.left() + lineHeight(g.tf) + mm(1.5));
        if (!c_.bottomAxisTitle.isEmpty())
            area.setBottom(area.bottom() - lineHeight(g.tf) - mm(1.5));
        g.area = area;

        for (int i = 0; i < g.n; ++i) {
            QString label;
            for (const ChartSeries& s : c_.series)
                if (label.isEmpty()) label = s.label(i);
            g.categories << label;
        }
        if (!vertical && c_.categoryLabels)
            for (const QString& t : g.categories) g.catW = std::max(g.catW, width(g.sf, t));
        g.catW = std::min(g.catW, area.width() * 0.35);

        // The value axis: as many numbers as its length allows, fewer until each has room.
        const double valueLen = vertical ? area.height() : area.width();
        for (int most = std::max(2, int(valueLen / mm(vertical ? 10 : 22)));; --most) {
            g.ax = niceAxis(vmin, vmax, most);
            g.ticks.clear();
            for (int k = 0; k < g.ax.count(); ++k) {
                double v = g.ax.at(k);
                g.ticks << value(std::abs(v) < g.ax.step * 1e-9 ? 0 : v);
            }
            placeFront(g, posMark, negMark);
            if (most <= 1 || numbersHaveRoom(g)) break;
        }
        return g;
    }

    // The front face and the value region of the frame, for its numbers and marks.
    void placeFront(BarFrame& g, double posMark, double negMark) const {
        const bool vertical = g.vertical;
        const QRectF& area = g.area;
        double tickW = 0;
        for (const QString& t : g.ticks) tickW = std::max(tickW, width(g.sf, t));
        QRectF front = area;
        if (vertical) {
            if (c_.axes) front.setLeft(front.left() + tickW + mm(2));
            if (c_.categoryLabels) front.setBottom(front.bottom() - 2 * g.lineH - mm(1));
        } else {
            if (c_.categoryLabels) front.setLeft(front.left() + g.catW + mm(2));
            if (c_.axes) front.setBottom(front.bottom() - g.lineH - mm(1.5));
        }
        g.dx = g.dy = 0;
        if (c_.view3D) {
            double d = c_.depthPercent / 100 * std::min(front.width(), front.height()) * 0.75;
            g.dx = d * 0.9;
            g.dy = d * std::max(0.25, std::sin(qDegreesToRadians(tiltOf(c_))));
            front.setRight(front.right() - g.dx);
            front.setTop(front.top() + g.dy);
        }
        g.front = front;
        g.depth = QPointF(g.dx, -g.dy);
        // The value region: the front minus the room of the marks, and of the half of the end
        // numbers that stands out beyond their ticks.
        QRectF region = front;
        if (vertical) {
            region.setTop(region.top() + posMark);
            region.setBottom(region.bottom() - negMark);
            if (c_.axes && !g.ticks.isEmpty()) {
                region.setTop(std::max(region.top(), area.top() + g.lineH / 2));
                region.setBottom(std::min(region.bottom(), area.bottom() - g.lineH / 2));
            }
        } else {
            region.setRight(region.right() - posMark - g.dx);
            region.setLeft(region.left() + negMark);
            if (c_.axes && !g.ticks.isEmpty()) {
                region.setRight(
                    std::min(region.right(), area.right() - width(g.sf, g.ticks.last()) / 2));
                region.setLeft(
                    std::max(region.left(), area.left() + width(g.sf, g.ticks.first()) / 2));
            }
        }
        g.region = region;
        g.slot = (vertical ? region.width() : region.height()) / std::max(1, g.n);
    }

    // Whether every number of the value axis keeps a blank (a little air, one above another)
    // from the next.
    bool numbersHaveRoom(const BarFrame& g) const {
        if (!c_.axes || g.ticks.size() < 2) return true;
        if (g.region.width() <= 0 || g.region.height() <= 0) return false;
        const double spacing = std::abs(g.pos(g.ax.at(1)) - g.pos(g.ax.at(0)));
        if (g.vertical) return spacing >= g.lineH + mm(0.3);
        for (int k = 0; k + 1 < g.ticks.size(); ++k)
            if ((width(g.sf, g.ticks[k]) + width(g.sf, g.ticks[k + 1])) / 2 + blank(g.sf) > spacing)
                return false;
        return true;
    }

    // Walls of the 3-D view and the grid lines.
    void drawBarGrid(const BarFrame& g) {
        const QRectF& region = g.region;
        const bool vertical = g.vertical;
        if (c_.view3D) {
            if (QPainter* p = with(QPen(kGrid, mm(0.1)), kWall)) {
                p->drawPolygon(QPolygonF{region.bottomLeft(), region.bottomLeft() + g.depth,
                                         region.bottomRight() + g.depth, region.bottomRight()});
                p->drawPolygon(QPolygonF{region.topLeft(), region.topLeft() + g.depth,
                                         region.bottomLeft() + g.depth, region.bottomLeft()});
                p->setBrush(Qt::white);
                p->drawRect(region.translated(g.depth));
            }
        }
        QPainter* p = with(QPen(kGrid, mm(0.1), Qt::DotLine));
        if (!p) return;
        const bool valueGrid = vertical ? c_.leftGrid : c_.bottomGrid;
        const bool categoryGrid = vertical ? c_.bottomGrid : c_.leftGrid;
        if (valueGrid)
            for (int k = 0; k < g.ax.count(); ++k) {
                double q = g.pos(g.ax.at(k));
                QLineF l = vertical ? QLineF(region.left(), q, region.right(), q)
                                    : QLineF(q, region.top(), q, region.bottom());
                if (c_.view3D)
                    p->drawPolyline(QPolygonF{l.p1(), l.p1() + g.depth, l.p2() + g.depth});
                else
                    p->drawLine(l);
            }
        if (categoryGrid && g.n > 0)
            for (int i = 0; i < g.n; ++i) {
                double q = g.slotStart() + (i + 0.5) * g.slot;
                QLineF l = vertical ? QLineF(q, region.top(), q, region.bottom())
                                    : QLineF(region.left(), q, region.right(), q);
                p->drawLine(l.translated(g.depth));
            }
    }

    // Axes, ticks and their numbers, and the zero line when the values straddle it. A number
    // that would come within a blank of another text is left out (the axis was thinned so
    // that this does not happen).
    void drawValueAxis(const BarFrame& g) {
        const QRectF& region = g.region;
        const bool vertical = g.vertical;
        if (c_.axes) {
            if (QPainter* p = with(QPen(kAxis, mm(0.15)))) {
                p->drawLine(QLineF(region.bottomLeft(),
                                   vertical ? region.topLeft() : region.bottomRight()));
                p->drawLine(QLineF(region.bottomLeft(),
                                   vertical ? region.bottomRight() : region.topLeft()));
            }
            for (int k = 0; k < g.ticks.size(); ++k) {
                double q = g.pos(g.ax.at(k));
                QRectF box;
                int flags;
                if (vertical) {
                    if (QPainter* p = with(QPen(kAxis, mm(0.15))))
                        p->drawLine(QLineF(region.left() - mm(1), q, region.left(), q));
                    box = QRectF(g.area.left(), q - g.lineH / 2,
                                 region.left() - mm(1.5) - g.area.left(), g.lineH);
                    flags = Qt::AlignRight | Qt::AlignVCenter;
                } else {
                    if (QPainter* p = with(QPen(kAxis, mm(0.15))))
                        p->drawLine(QLineF(q, region.bottom(), q, region.bottom() + mm(1)));
                    box = QRectF(q - mm(20), region.bottom() + mm(1.2), mm(40), g.lineH);
                    flags = Qt::AlignHCenter | Qt::AlignTop;
                }
                if (clear(inkIn(box, flags, g.sf, g.ticks[k]), g.sf))
                    text(box, flags, g.ticks[k], g.sf, Role::Number);
            }
        }
        if (g.ax.lo < 0 && g.ax.hi > 0) {
            double z = g.pos(0);
            if (QPainter* p = with(QPen(kAxis, mm(0.2))))
                p->drawLine(vertical ? QLineF(region.left(), z, region.right(), z)
                                     : QLineF(z, region.top(), z, region.bottom()));
        }
    }

    // Where the categories are too many for their labels, only every k-th is labelled, with
    // the room of k slots less a blank; a label is cut short to its room, and one that would
    // come near another text is left out.
    void drawCategoryLabels(const BarFrame& g) {
        if (!c_.categoryLabels || g.n == 0) return;
        const double gap = blank(g.sf);
        double need = g.lineH + mm(0.3);
        if (g.vertical) {
            need = 0;
            for (const QString& c : g.categories)
                for (const QString& word : c.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    need = std::max(need, width(g.sf, word));
            need = std::min(need, mm(20)) + gap;
        }
        const int every = std::max(1, int(std::ceil(need / g.slot - 1e-9)));
        const double room = every * g.slot;
        for (int i = 0; i < g.n; i += every) {
            double q = g.slotStart() + (i + 0.5) * g.slot;
            QRectF box;
            QString t;
            int flags;
            if (g.vertical) {
                // Centred under its bars, on at most two lines, inside the chart.
                double half = (room - gap) / 2;
                half = std::min({half, q - rect_.left(), rect_.right() - q});
                const QStringList lines =
                    textmetrics::wrapped(g.sf, g.categories[i], 2 * half / u_, 2);
                t = lines.join(QLatin1Char('\n'));
                box = QRectF(q - half, g.front.bottom() + mm(1), 2 * half, 2 * g.lineH);
                flags = Qt::AlignHCenter | Qt::AlignTop;
            } else {
                box = QRectF(g.area.left(), q - g.lineH / 2, g.front.left() - mm(2) - g.area.left(),
                             g.lineH);
                t = elided(g.sf, g.categories[i], std::min(g.catW, box.width()));
                flags = Qt::AlignRight | Qt::AlignVCenter;
            }
            if (t.isEmpty() || !clear(inkIn(box, flags, g.sf, t), g.sf)) continue;
            text(box, flags, t, g.sf, Role::Category);
        }
    }

    void drawAxisTitles(const BarFrame& g, const QRectF& plot) {
        const QRectF& region = g.region;
        if (!c_.leftAxisTitle.isEmpty()) {
            const double th = lineHeight(g.tf), tw = width(g.tf, c_.leftAxisTitle);
            const QPointF centre(plot.left() + th / 2, region.center().y());
            placed_.append({QRectF(centre.x() - th / 2, centre.y() - tw / 2, th, tw),
                            c_.leftAxisTitle, g.tf, Role::AxisTitle});
            if (p_) {
                p_->save();
                p_->translate(centre);
                p_->rotate(-90);
                paintText(QRectF(-tw / 2 - mm(1), -th / 2, tw + mm(2), th), Qt::AlignCenter,
                          c_.leftAxisTitle, g.tf);
                p_->restore();
            }
        }
        if (!c_.bottomAxisTitle.isEmpty()) {
            double th = lineHeight(g.tf);
            text(QRectF(region.left(), plot.bottom() - th, region.width(), th), Qt::AlignCenter,
                 c_.bottomAxisTitle, g.tf, Role::AxisTitle);
        }
    }

    // Bars, far ones first so that near ones cover them; then the marks over every bar.
    void drawBarSeries(const BarFrame& g) {
        if (g.vertical) {
            for (int i = 0; i < g.n; ++i)
                for (int s = 0; s < c_.series.size(); ++s) drawBar(g, s, i);
        } else {
            for (int i = g.n - 1; i >= 0; --i)
                for (int s = int(c_.series.size()) - 1; s >= 0; --s) drawBar(g, s, i);
        }
        placeBarMarks(g);
    }

    // Whether box, with its frame, touches a bar of another category than bars_[own]'s, of
    // whatever series. The bars of one category stand side by side, so a mark may reach over
    // its own bar's neighbours in the other series.
    bool touchesOtherBar(const QRectF& box, int own) const {
        const double frame = mm(0.1);
        const QRectF grown = box.adjusted(-frame, -frame, frame, frame);
        const QPolygonF area(grown);
        return barIndex_->any(grown, [&](int i) {
            const ChartBar& b = bars_[i];
            return b.point != bars_[own].point && barBounds_[i].intersects(grown) &&
                   b.outline.intersects(area);
        });
    }

    // The bars filed by where they lie, for touchesOtherBar.
    void indexBars() {
        barBounds_.clear();
        barIndex_.emplace(rect_, int(bars_.size()));
        for (int i = 0; i < bars_.size(); ++i) {
            barBounds_.append(bars_[i].outline.boundingRect());
            barIndex_->insert(barBounds_[i], i);
        }
    }

    // The marks of the bars, each right beyond its bar's end and never moved away from it. One
    // that would leave the chart, touch another category's bar or come within a blank of
    // another text cannot sit there and is left out, the marks of the longest bars first
    // served. The font is the largest that shows them all, else the one that shows the most.
    void placeBarMarks(const BarFrame& g) {
        const QRectF bounds(rect_.left(), plotTop_, rect_.width(), rect_.bottom() - plotTop_);
        QVector<int> order(pendingMarks_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return pendingMarks_[a].magnitude > pendingMarks_[b].magnitude;
        });
        indexBars();
        const QVector<Placed> before = placed_;
        QVector<QRectF> boxes, best;
        FontSpec f = g.sf, bestFont = g.sf;
        int bestCount = -1;
        for (double scale : kMarkScales) {
            f = textmetrics::scaled(g.sf, scale);
            placed_ = before;
            boxes.fill(QRectF(), pendingMarks_.size());
            int count = 0;
            for (int i : order) {
                const PendingMark& m = pendingMarks_[i];
                QSizeF sz = markBoxSize(f, m.text);
                QRectF b(QPointF(), sz);
                if (g.vertical) {
                    b.moveLeft(m.anchor.x() - sz.width() / 2);
                    m.outward ? b.moveBottom(m.anchor.y()) : b.moveTop(m.anchor.y());
                } else {
                    b.moveTop(m.anchor.y() - sz.height() / 2);
                    m.outward ? b.moveLeft(m.anchor.x()) : b.moveRight(m.anchor.x());
                }
                if (!bounds.contains(b) || touchesOtherBar(b, m.bar) || !clear(b, f)) continue;
                boxes[i] = b;
                placed_.append({b, m.text, f, Role::Mark, m.bar});
                ++count;
            }
            if (count > bestCount) {
                bestCount = count;
                best = boxes;
                bestFont = f;
            }
            if (count == pendingMarks_.size()) break;
        }
        placed_ = before;
        for (int i = 0; i < best.size(); ++i)
            if (!best[i].isNull())
                markBox(best[i], bestFont, pendingMarks_[i].text, pendingMarks_[i].bar);
    }

    void drawBar(const BarFrame& g, int s, int i) {
        const ChartSeries& se = c_.series[s];
        if (i >= se.pointCount()) return;
        const bool vertical = g.vertical, d3 = c_.view3D;
        const double group = g.slot * 0.7;
        const double thick = group / std::max<int>(1, c_.series.size());
        double v = se.values[i];
        double a = g.pos(0), b = g.pos(v);
        double across = g.slotStart() + i * g.slot + (g.slot - group) / 2 + s * thick;
        QRectF bar =
            vertical
                ? QRectF(QPointF(across, std::min(a, b)), QPointF(across + thick, std::max(a, b)))
                : QRectF(QPointF(std::min(a, b), across), QPointF(std::max(a, b), across + thick));
        QColor color = pointColor(se, s, i);
        // The outline of what is drawn: the front, and in 3-D its top and right side.
        bars_.append({d3 ? QPolygonF{bar.bottomLeft(), bar.topLeft(), bar.topLeft() + g.depth,
                                     bar.topRight() + g.depth, bar.bottomRight() + g.depth,
                                     bar.bottomRight()}
                         : QPolygonF(bar),
                      s, i});
        if (d3) {
            if (QPainter* p = with(QPen(color.darker(160), mm(0.08)), color.lighter(125))) {
                p->drawPolygon(QPolygonF{bar.topLeft(), bar.topLeft() + g.depth,
                                         bar.topRight() + g.depth, bar.topRight()});
                p->setBrush(color.darker(125));
                p->drawPolygon(QPolygonF{bar.topRight(), bar.topRight() + g.depth,
                                         bar.bottomRight() + g.depth, bar.bottomRight()});
            }
        }
        if (QPainter* p = with(QPen(color.darker(160), mm(0.08)), color)) p->drawRect(bar);

        const QString& mt = g.marks[s].value(i);
        if (mt.isEmpty()) return;
        const bool outward = v >= 0;
        QPointF anchor =
            vertical ? QPointF(bar.center().x() + (d3 ? g.dx / 2 : 0),
                               outward ? bar.top() - (d3 ? g.dy : 0) - mm(1) : bar.bottom() + mm(1))
                     : QPointF(outward ? bar.right() + (d3 ? g.dx : 0) + mm(1) : bar.left() - mm(1),
                               bar.center().y() - (d3 ? g.dy / 2 : 0));
        pendingMarks_.append({anchor, outward, mt, std::abs(v), int(bars_.size()) - 1});
    }

    QPainter* p_;  // nullptr: only lay out
    const ChartView& c_;
    const ChartView& figures_;
    QRectF rect_;
    double u_;
    QLocale loc_;
    // A bar's mark: the middle of its edge nearest the bar, whether it lies above (vertical
    // bars) or right of (horizontal) the bar's end.
    struct PendingMark {
        QPointF anchor;
        bool outward;
        QString text;
        double magnitude;
        int bar;  // its index in bars_
    };
    QVector<PendingMark> pendingMarks_;
    QVector<ChartBar> bars_;
    QVector<QRectF> barBounds_;  // of each bar's outline
    std::optional<BoxIndex> barIndex_;
    double plotTop_ = 0;  // below the title
    QPainterPath pieOutline_;
    QVector<Placed> placed_;
};

// The chart as drawn: a value that single precision cannot hold has no figure, so no bar or
// slice either (nor a place on the value axis); its mark reads the dash.
ChartView plotted(const ChartView& chart) {
    ChartView c = chart;
    for (ChartSeries& s : c.series)
        for (double& v : s.values)
            if (precision::Desbordado(v)) v = 0;
    return c;
}

}  // namespace

namespace ChartPainter {

void paint(QPainter& painter, const ChartView& chart, const QRectF& rect, double unitsPerMm,
           const QLocale& locale, ChartPlacement* placed) {
    const ChartView drawn = plotted(chart);
    Drawer d(&painter, drawn, chart, rect, unitsPerMm, locale);
    d.draw();
    if (!placed) return;
    *placed = {};
    for (const Placed& p : d.placed()) {
        if (p.role == Role::Title) placed->title = p.box;
        if (p.role == Role::Mark) {
            placed->marks.append(p.box);
            placed->markBars.append(p.bar);
            placed->leaders.append(p.leader);
        }
        if (p.role == Role::Category) placed->labels.append(p.box);
    }
    placed->bars = d.bars();
    placed->pie = d.pieOutline();
}

QVector<TextBox> texts(const ChartView& chart, const QRectF& rect, const QLocale& locale) {
    const ChartView drawn = plotted(chart);
    Drawer d(nullptr, drawn, chart, rect, 1, locale);
    d.draw();
    QVector<TextBox> out;
    for (const Placed& p : d.placed()) out.append({p.box, p.text, p.font});
    return out;
}

QColor paletteColor(int index) {
    static const QColor palette[] = {
        QColor(0x33, 0x66, 0xcc), QColor(0xdc, 0x39, 0x12), QColor(0xff, 0x99, 0x00),
        QColor(0x10, 0x96, 0x18), QColor(0x99, 0x00, 0x99), QColor(0x00, 0x99, 0xc6),
        QColor(0xdd, 0x44, 0x77), QColor(0x66, 0xaa, 0x00), QColor(0xb8, 0x2e, 0x2e),
        QColor(0x31, 0x63, 0x95), QColor(0x99, 0x44, 0x99), QColor(0x22, 0xaa, 0x99),
        QColor(0xaa, 0xaa, 0x11), QColor(0x66, 0x33, 0xcc), QColor(0xe6, 0x73, 0x00),
    };
    constexpr int count = int(std::size(palette));
    return palette[((index % count) + count) % count];
}

QString markText(const ChartSeries& series, int point, const QLocale& locale, QChar separator) {
    return markTextOf(series, point, locale, separator, seriesTotal(series));
}

QStringList markTexts(const ChartSeries& series, const QLocale& locale, QChar separator) {
    const double total = seriesTotal(series);
    QStringList out;
    out.reserve(series.pointCount());
    for (int i = 0; i < series.pointCount(); ++i)
        out << markTextOf(series, i, locale, separator, total);
    return out;
}

}  // namespace ChartPainter
