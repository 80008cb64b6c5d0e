#include "platform/report/ChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/format/NumberFormat.h"
#include "platform/report/ReportFont.h"

namespace {
using ChartPainter::markText;
using ChartPainter::paletteColor;

const FontSpec kSmallFont{QStringLiteral("Arial"), 8};
const FontSpec kAxisTitleFont{QStringLiteral("Arial"), 8, true};
const QColor kMarkFill(255, 255, 225);
const QColor kMarkFrame(128, 128, 128);
const QColor kGrid(200, 200, 200);
const QColor kAxis(96, 96, 96);
const QColor kWall(244, 244, 244);

double seriesTotal(const ChartSeries& s) {
    double total = 0;
    for (double v : s.values) total += std::abs(v);
    return total;
}

// The tilt of a 3-D view away from face on, in degrees (elevation 315 -> 45).
double tiltOf(const ChartView& c) {
    double e = std::fmod(c.elevation, 360.0);
    if (e <= 0) e += 360;
    return std::clamp(360.0 - e, 0.0, 80.0);
}

struct Axis {
    double lo = 0, hi = 1, step = 1;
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

class Drawer {
public:
    Drawer(QPainter& p, const ChartView& c, const QRectF& rect, double u, const QLocale& loc)
        : p_(p), c_(c), rect_(rect), u_(u), loc_(loc) {}

    void draw() {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        QRectF plot = rect_.adjusted(mm(2), mm(1.5), -mm(2), -mm(2));
        if (!c_.title.isEmpty()) {
            QFont f = font(c_.titleFont);
            QRectF t = textRect(f, c_.title, plot.width(), Qt::AlignHCenter | Qt::TextWordWrap);
            QRectF titleBox(plot.left(), plot.top(), plot.width(), t.height());
            text(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, c_.title, f,
                 Qt::black);
            plot.setTop(titleBox.bottom() + mm(2));
        }
        if (c_.legend) plot = drawLegend(plot);
        if (c_.kind == ChartKind::Pie)
            drawPie(plot);
        else
            drawBars(plot, c_.kind == ChartKind::VerticalBars);
        p_.restore();
    }

private:
    double mm(double v) const { return v * u_; }
    QFont font(const FontSpec& f) const { return reportFont(f, u_, p_.device()); }
    QRectF textRect(const QFont& f, const QString& s, double width, int flags) const {
        QFontMetricsF fm(f, p_.device());
        return fm.boundingRect(QRectF(0, 0, width, 1e9), flags, s);
    }
    QSizeF textSize(const QFont& f, const QString& s) const {
        return textRect(f, s, 1e9, Qt::AlignLeft).size();
    }
    void text(const QRectF& r, int flags, const QString& s, const QFont& f, const QColor& color) {
        p_.setFont(f);
        p_.setPen(color);
        p_.drawText(r, flags, s);
    }
    QString value(double v) const {
        return numfmt::formatFloat(QStringLiteral("#,##0.###"), v, loc_);
    }

    QColor pointColor(const ChartSeries& s, int series, int point) const {
        if (s.colorEachPoint) return paletteColor(point).lighter(100 + 35 * series);
        return s.color.isValid() ? s.color : paletteColor(series);
    }

    // A mark: text in a pale box.
    QSizeF markBoxSize(const QFont& f, const QString& s) const {
        QSizeF t = textRect(f, s, 1e9, Qt::AlignHCenter).size();
        return {t.width() + mm(1.6), t.height() + mm(0.8)};
    }
    void markBox(const QRectF& box, const QFont& f, const QString& s) {
        p_.setPen(QPen(kMarkFrame, mm(0.1)));
        p_.setBrush(kMarkFill);
        p_.drawRect(box);
        text(box, Qt::AlignCenter, s, f, Qt::black);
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
        QFont f = font(kSmallFont);
        double w = 0, lineH = textSize(f, QStringLiteral("Ag")).height() * 1.2;
        for (const QString& n : names) w = std::max(w, textSize(f, n).width());
        double boxW = w + mm(7), boxH = lineH * names.size() + mm(2);
        QRectF box(plot.right() - boxW, plot.center().y() - boxH / 2, boxW, boxH);
        p_.setPen(QPen(kMarkFrame, mm(0.1)));
        p_.setBrush(Qt::white);
        p_.drawRect(box);
        for (int i = 0; i < names.size(); ++i) {
            double y = box.top() + mm(1) + i * lineH;
            p_.setPen(QPen(colors[i].darker(150), mm(0.1)));
            p_.setBrush(colors[i]);
            p_.drawRect(QRectF(box.left() + mm(1.5), y + lineH / 2 - mm(1.2), mm(2.4), mm(2.4)));
            text(QRectF(box.left() + mm(5), y, w + mm(1), lineH), Qt::AlignLeft | Qt::AlignVCenter,
                 names[i], f, Qt::black);
        }
        plot.setRight(box.left() - mm(3));
        return plot;
    }

    // --- Pie.
    void drawPie(const QRectF& plot) {
        if (c_.series.isEmpty()) return;
        const ChartSeries& s = c_.series[0];
        const double total = seriesTotal(s);
        if (s.pointCount() == 0 || total <= 0) return;

        QFont mf = font(kSmallFont);
        QStringList marks;
        double markW = 0, markH = 0;
        for (int i = 0; i < s.pointCount(); ++i) {
            marks << markText(s, i, loc_);
            if (marks.last().isEmpty() || s.values[i] == 0) continue;
            QSizeF b = markBoxSize(mf, marks.last());
            markW = std::max(markW, b.width());
            markH = std::max(markH, b.height());
        }
        const bool hasMarks = markW > 0;
        const double arrow = hasMarks ? mm(4) : 0;

        const double tilt = c_.view3D ? tiltOf(c_) : 0;
        const double ratio = std::cos(qDegreesToRadians(tilt));
        const double thickness =
            c_.view3D ? 2 * c_.depthPercent / 100 * std::sin(qDegreesToRadians(tilt)) : 0;
        double availW = plot.width() / 2 - (hasMarks ? markW + arrow + mm(1) : 0);
        double availH = plot.height() - 2 * (hasMarks ? markH / 2 + arrow : 0);
        double rx = std::max(mm(5), std::min(availW, availH / (2 * ratio + thickness)));
        double ry = rx * ratio, h = rx * thickness;
        QPointF c(plot.center().x(), plot.center().y() - h / 2);
        QRectF ellipse(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
        auto at = [&](double deg, double dr, double dy) {
            double a = qDegreesToRadians(deg);
            return QPointF(c.x() + (rx + dr) * std::cos(a),
                           c.y() - (ry + dr * ratio) * std::sin(a) + dy);
        };

        struct Slice {
            double start, sweep;  // degrees, Qt's sense (counter-clockwise), drawn clockwise
            QColor color;
        };
        QVector<Slice> slices;
        double angle = 90;
        for (int i = 0; i < s.pointCount(); ++i) {
            double sweep = 360.0 * std::abs(s.values[i]) / total;
            slices.append({angle, sweep, pointColor(s, 0, i)});
            angle -= sweep;
        }

        // Walls first: the part of each slice's rim on the near half, lowered by the depth.
        if (h > 0) {
            for (const Slice& sl : slices) {
                double a1 = sl.start - sl.sweep, a2 = sl.start;
                for (int k = -2; k <= 1; ++k) {
                    double b1 = std::max(a1, 180.0 + 360 * k), b2 = std::min(a2, 360.0 + 360 * k);
                    if (b2 - b1 <= 1e-9) continue;
                    QPolygonF wall;
                    int steps = std::max(2, int(std::ceil((b2 - b1) / 2)));
                    for (int j = 0; j <= steps; ++j) wall << at(b1 + (b2 - b1) * j / steps, 0, 0);
                    for (int j = steps; j >= 0; --j) wall << at(b1 + (b2 - b1) * j / steps, 0, h);
                    p_.setPen(QPen(sl.color.darker(160), mm(0.1)));
                    p_.setBrush(sl.color.darker(130));
                    p_.drawPolygon(wall);
                }
            }
        }
        for (const Slice& sl : slices) {
            if (sl.sweep <= 0) continue;
            QPainterPath path(c);
            path.arcTo(ellipse, sl.start, -sl.sweep);
            path.closeSubpath();
            p_.setPen(QPen(sl.color.darker(160), mm(0.1)));
            p_.setBrush(sl.color);
            p_.drawPath(path);
        }
        if (!hasMarks) return;

        // Marks beside the slices, pushed apart on each side so that none covers another.
        struct Mark {
            QPointF edge, elbow;
            QSizeF size;
            QString text;
            double y;
            bool right;
        };
        QVector<Mark> ms;
        for (int i = 0; i < slices.size(); ++i) {
            if (marks[i].isEmpty() || s.values[i] == 0) continue;
            double mid = slices[i].start - slices[i].sweep / 2;
            double lift = std::sin(qDegreesToRadians(mid)) < 0 ? h : h / 2;
            Mark m{at(mid, 0, lift / 2),
                   at(mid, arrow, lift / 2),
                   markBoxSize(mf, marks[i]),
                   marks[i],
                   0,
                   std::cos(qDegreesToRadians(mid)) >= 0};
            m.y = m.elbow.y();
            ms.append(m);
        }
        for (bool right : {true, false}) {
            QVector<Mark*> side;
            for (Mark& m : ms)
                if (m.right == right) side.append(&m);
            std::sort(side.begin(), side.end(), [](Mark* a, Mark* b) { return a->y < b->y; });
            for (int i = 1; i < side.size(); ++i) {
                double minY = side[i - 1]->y +
                              (side[i - 1]->size.height() + side[i]->size.height()) / 2 + mm(0.3);
                side[i]->y = std::max(side[i]->y, minY);
            }
            // Past the bottom: shift the column up.
            if (!side.isEmpty()) {
                double over = side.last()->y + side.last()->size.height() / 2 - rect_.bottom();
                if (over > 0)
                    for (Mark* m : side) m->y -= over;
            }
        }
        for (const Mark& m : ms) {
            double gap = mm(1);
            QPointF attach(m.elbow.x() + (m.right ? gap : -gap), m.y);
            QRectF box(m.right ? attach.x() : attach.x() - m.size.width(),
                       m.y - m.size.height() / 2, m.size.width(), m.size.height());
            p_.setPen(QPen(kAxis, mm(0.15)));
            p_.setBrush(Qt::NoBrush);
            p_.drawPolyline(QPolygonF{m.edge, m.elbow, attach});
            markBox(box, mf, m.text);
        }
    }

    // --- Bars, vertical or horizontal, one group of bars per category.
    void drawBars(const QRectF& plot, bool vertical) {
        const int m = std::max<int>(1, c_.series.size());
        int n = 0;
        double vmin = 0, vmax = 0;
        for (const ChartSeries& s : c_.series) {
            n = std::max(n, s.pointCount());
            for (double v : s.values) {
                vmin = std::min(vmin, v);
                vmax = std::max(vmax, v);
            }
        }
        QFont sf = font(kSmallFont), tf = font(kAxisTitleFont);
        const double lineH = textSize(sf, QStringLiteral("Ag")).height();
        const QChar sep = vertical ? QLatin1Char('\n') : QLatin1Char(' ');

        // Marks, and the room they need beyond the bar ends.
        QVector<QVector<QString>> marks(c_.series.size());
        double posMark = 0, negMark = 0;
        for (int s = 0; s < c_.series.size(); ++s)
            for (int i = 0; i < c_.series[s].pointCount(); ++i) {
                QString t = markText(c_.series[s], i, loc_, sep);
                marks[s].append(t);
                if (t.isEmpty()) continue;
                QSizeF b = markBoxSize(sf, t);
                double need = (vertical ? b.height() : b.width()) + mm(1.5);
                (c_.series[s].values[i] < 0 ? negMark : posMark) =
                    std::max(c_.series[s].values[i] < 0 ? negMark : posMark, need);
            }

        const bool d3 = c_.view3D;
        QRectF area = plot;
        if (!c_.leftAxisTitle.isEmpty())
            area.setLeft(area.left() + textSize(tf, c_.leftAxisTitle).height() + mm(1.5));
        if (!c_.bottomAxisTitle.isEmpty())
            area.setBottom(area.bottom() - textSize(tf, c_.bottomAxisTitle).height() - mm(1.5));

        // Room for tick labels and category labels.
        double valueLen = vertical ? area.height() : area.width();
        Axis ax = niceAxis(vmin, vmax, std::max(2, int(valueLen / mm(vertical ? 10 : 22))));
        QStringList ticks;
        for (double v = ax.lo; v <= ax.hi + ax.step / 2; v += ax.step)
            ticks << value(std::abs(v) < ax.step * 1e-9 ? 0 : v);
        double tickW = 0;
        for (const QString& t : ticks) tickW = std::max(tickW, textSize(sf, t).width());

        QStringList categories;
        for (int i = 0; i < n; ++i) {
            QString label;
            for (const ChartSeries& s : c_.series)
                if (label.isEmpty()) label = s.label(i);
            categories << label;
        }
        double catW = 0;
        if (!vertical && c_.categoryLabels)
            for (const QString& t : categories) catW = std::max(catW, textSize(sf, t).width());
        catW = std::min(catW, area.width() * 0.35);

        QRectF front = area;
        if (vertical) {
            if (c_.axes) front.setLeft(front.left() + tickW + mm(2));
            if (c_.categoryLabels) front.setBottom(front.bottom() - 2 * lineH - mm(1));
        } else {
            if (c_.categoryLabels) front.setLeft(front.left() + catW + mm(2));
            if (c_.axes) front.setBottom(front.bottom() - lineH - mm(1.5));
        }
        double dx = 0, dy = 0;
        if (d3) {
            double d = c_.depthPercent / 100 * std::min(front.width(), front.height()) * 0.75;
            dx = d * 0.9;
            dy = d * std::max(0.25, std::sin(qDegreesToRadians(tiltOf(c_))));
            front.setRight(front.right() - dx);
            front.setTop(front.top() + dy);
        }
        // The value region: the front minus the room of the marks.
        QRectF region = front;
        if (vertical) {
            region.setTop(region.top() + posMark);
            region.setBottom(region.bottom() - negMark);
        } else {
            region.setRight(region.right() - posMark - dx);
            region.setLeft(region.left() + negMark);
        }
        if (region.width() <= 0 || region.height() <= 0) return;

        auto pos = [&](double v) {
            double f = (v - ax.lo) / (ax.hi - ax.lo);
            return vertical ? region.bottom() - f * region.height()
                            : region.left() + f * region.width();
        };
        const QPointF depth(dx, -dy);

        // Walls and grid.
        if (d3) {
            p_.setPen(QPen(kGrid, mm(0.1)));
            p_.setBrush(kWall);
            p_.drawPolygon(QPolygonF{region.bottomLeft(), region.bottomLeft() + depth,
                                     region.bottomRight() + depth, region.bottomRight()});
            p_.drawPolygon(QPolygonF{region.topLeft(), region.topLeft() + depth,
                                     region.bottomLeft() + depth, region.bottomLeft()});
            p_.setBrush(Qt::white);
            p_.drawRect(region.translated(depth));
        }
        QPen gridPen(kGrid, mm(0.1), Qt::DotLine);
        const bool valueGrid = vertical ? c_.leftGrid : c_.bottomGrid;
        const bool categoryGrid = vertical ? c_.bottomGrid : c_.leftGrid;
        const double slot = (vertical ? region.width() : region.height()) / std::max(1, n);
        p_.setPen(gridPen);
        if (valueGrid)
            for (double v = ax.lo; v <= ax.hi + ax.step / 2; v += ax.step) {
                double q = pos(v);
                QLineF l = vertical ? QLineF(region.left(), q, region.right(), q)
                                    : QLineF(q, region.top(), q, region.bottom());
                if (d3)
                    p_.drawPolyline(QPolygonF{l.p1(), l.p1() + depth, l.p2() + depth});
                else
                    p_.drawLine(l);
            }
        if (categoryGrid && n > 0)
            for (int i = 0; i < n; ++i) {
                double q = (vertical ? region.left() : region.top()) + (i + 0.5) * slot;
                QLineF l = vertical ? QLineF(q, region.top(), q, region.bottom())
                                    : QLineF(region.left(), q, region.right(), q);
                p_.drawLine(l.translated(depth));
            }

        // Axes, ticks and their labels.
        if (c_.axes) {
            p_.setPen(QPen(kAxis, mm(0.15)));
            p_.drawLine(
                QLineF(region.bottomLeft(), vertical ? region.topLeft() : region.bottomRight()));
            p_.drawLine(
                QLineF(region.bottomLeft(), vertical ? region.bottomRight() : region.topLeft()));
            for (int k = 0; k < ticks.size(); ++k) {
                double q = pos(ax.lo + k * ax.step);
                if (vertical) {
                    p_.setPen(QPen(kAxis, mm(0.15)));
                    p_.drawLine(QLineF(region.left() - mm(1), q, region.left(), q));
                    text(QRectF(area.left(), q - lineH / 2, region.left() - mm(1.5) - area.left(),
                                lineH),
                         Qt::AlignRight | Qt::AlignVCenter, ticks[k], sf, Qt::black);
                } else {
                    p_.setPen(QPen(kAxis, mm(0.15)));
                    p_.drawLine(QLineF(q, region.bottom(), q, region.bottom() + mm(1)));
                    text(QRectF(q - mm(20), region.bottom() + mm(1.2), mm(40), lineH),
                         Qt::AlignHCenter | Qt::AlignTop, ticks[k], sf, Qt::black);
                }
            }
        }
        if (ax.lo < 0 && ax.hi > 0) {
            double z = pos(0);
            p_.setPen(QPen(kAxis, mm(0.2)));
            p_.drawLine(vertical ? QLineF(region.left(), z, region.right(), z)
                                 : QLineF(z, region.top(), z, region.bottom()));
        }

        // Category labels.
        if (c_.categoryLabels)
            for (int i = 0; i < n; ++i) {
                double q = (vertical ? region.left() : region.top()) + (i + 0.5) * slot;
                if (vertical) {
                    QRectF r(q - slot / 2, front.bottom() + mm(1) + (c_.axes ? 0 : 0), slot,
                             2 * lineH);
                    QString t = QFontMetricsF(sf, p_.device())
                                    .elidedText(categories[i], Qt::ElideRight, slot * 2 - mm(1));
                    text(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, t, sf, Qt::black);
                } else {
                    QString t = QFontMetricsF(sf, p_.device())
                                    .elidedText(categories[i], Qt::ElideRight, catW);
                    text(QRectF(area.left(), q - lineH / 2, front.left() - mm(2) - area.left(),
                                lineH),
                         Qt::AlignRight | Qt::AlignVCenter, t, sf, Qt::black);
                }
            }

        // Axis titles.
        if (!c_.leftAxisTitle.isEmpty()) {
            double th = textSize(tf, c_.leftAxisTitle).height();
            p_.save();
            QPointF centre(plot.left() + th / 2, region.center().y());
            p_.translate(centre);
            p_.rotate(-90);
            text(QRectF(-region.height() / 2 - mm(20), -th / 2, region.height() + mm(40), th),
                 Qt::AlignCenter, c_.leftAxisTitle, tf, Qt::black);
            p_.restore();
        }
        if (!c_.bottomAxisTitle.isEmpty()) {
            double th = textSize(tf, c_.bottomAxisTitle).height();
            text(QRectF(region.left(), plot.bottom() - th, region.width(), th), Qt::AlignCenter,
                 c_.bottomAxisTitle, tf, Qt::black);
        }

        // Bars, far ones first so that near ones cover them.
        const double group = slot * 0.7;
        const double thick = group / m;
        auto drawBar = [&](int s, int i) {
            const ChartSeries& se = c_.series[s];
            if (i >= se.pointCount()) return;
            double v = se.values[i];
            double a = pos(0), b = pos(v);
            double across = (vertical ? region.left() : region.top()) + i * slot +
                            (slot - group) / 2 + s * thick;
            QRectF bar = vertical ? QRectF(QPointF(across, std::min(a, b)),
                                           QPointF(across + thick, std::max(a, b)))
                                  : QRectF(QPointF(std::min(a, b), across),
                                           QPointF(std::max(a, b), across + thick));
            QColor color = pointColor(se, s, i);
            if (d3) {
                p_.setPen(QPen(color.darker(160), mm(0.08)));
                p_.setBrush(color.lighter(125));
                p_.drawPolygon(QPolygonF{bar.topLeft(), bar.topLeft() + depth,
                                         bar.topRight() + depth, bar.topRight()});
                p_.setBrush(color.darker(125));
                p_.drawPolygon(QPolygonF{bar.topRight(), bar.topRight() + depth,
                                         bar.bottomRight() + depth, bar.bottomRight()});
            }
            p_.setPen(QPen(color.darker(160), mm(0.08)));
            p_.setBrush(color);
            p_.drawRect(bar);

            const QString& mt = marks[s].value(i);
            if (mt.isEmpty()) return;
            QSizeF ms = markBoxSize(sf, mt);
            QRectF box;
            if (vertical) {
                double cx = bar.center().x() + (d3 ? dx / 2 : 0);
                box = v >= 0 ? QRectF(cx - ms.width() / 2,
                                      bar.top() - (d3 ? dy : 0) - mm(1) - ms.height(), ms.width(),
                                      ms.height())
                             : QRectF(cx - ms.width() / 2, bar.bottom() + mm(1), ms.width(),
                                      ms.height());
            } else {
                double cy = bar.center().y() - (d3 ? dy / 2 : 0);
                box = v >= 0 ? QRectF(bar.right() + (d3 ? dx : 0) + mm(1), cy - ms.height() / 2,
                                      ms.width(), ms.height())
                             : QRectF(bar.left() - mm(1) - ms.width(), cy - ms.height() / 2,
                                      ms.width(), ms.height());
            }
            pendingMarks_.append({box, mt});
        };
        if (vertical) {
            for (int i = 0; i < n; ++i)
                for (int s = 0; s < c_.series.size(); ++s) drawBar(s, i);
        } else {
            for (int i = n - 1; i >= 0; --i)
                for (int s = int(c_.series.size()) - 1; s >= 0; --s) drawBar(s, i);
        }
        // Marks over every bar.
        for (const auto& [box, t] : pendingMarks_) markBox(box, sf, t);
    }

    QPainter& p_;
    const ChartView& c_;
    QRectF rect_;
    double u_;
    QLocale loc_;
    QVector<std::pair<QRectF, QString>> pendingMarks_;
};

}  // namespace

namespace ChartPainter {

void paint(QPainter& painter, const ChartView& chart, const QRectF& rect, double unitsPerMm,
           const QLocale& locale) {
    Drawer(painter, chart, rect, unitsPerMm, locale).draw();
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
    if (point < 0 || point >= series.pointCount()) return {};
    const double v = series.values[point];
    auto valueText = [&] { return numfmt::formatFloat(series.valueFormat, v, locale); };
    auto percentText = [&] {
        double total = seriesTotal(series);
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

}  // namespace ChartPainter
