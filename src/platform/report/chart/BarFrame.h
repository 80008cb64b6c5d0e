#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/report/FontSpec.h"
#include "platform/report/chart/ChartAxis.h"

class ChartCanvas;

// Where everything of a bar chart goes, worked out before anything is drawn. One group of bars
// stands in each category's slot along the category axis; the bars run from zero along the
// value axis.
struct BarFrame {
    bool vertical = true;
    int n = 0;                        // categories
    FontSpec sf, tf;                  // of the numbers, labels and marks; of the axis titles
    double lineH = 0;                 // of sf
    QVector<QVector<QString>> marks;  // per series, per point
    ChartAxis ax;
    QStringList ticks;  // the numbers of ax's ticks
    QStringList categories;
    double catW = 0;  // room of the category labels beside horizontal bars
    QRectF area;      // the plot less the axis titles
    QRectF front;     // the front face: the area less the tick and category labels
    QRectF region;    // the value region: the front less the room of the marks
    double dx = 0, dy = 0;
    QPointF depth;       // of the 3-D view: (dx, -dy)
    double slot = 0;     // room of one category along its axis
    double outline = 0;  // width of the bars' edges

    // The share of a slot its bars take; the rest is the gap before the next category's bars.
    static constexpr double kGroupShare = 0.7;
    double group() const { return slot * kGroupShare; }
    double gap() const { return slot - group(); }

    // Where value v lies along the value axis.
    double pos(double v) const {
        const double f = ax.fraction(v);
        return vertical ? region.bottom() - f * region.height()
                        : region.left() + f * region.width();
    }
    // Where the first category's slot begins.
    double slotStart() const { return vertical ? region.left() : region.top(); }
};

// The frame of the chart's bars in plot. The value axis shows as many numbers as its length
// allows, fewer until each has room; the value region leaves room for the marks beyond the
// bars' ends and for the half of the end numbers that stands out beyond their ticks. However
// many the categories, a bar's top and side in 3-D, and its edges, stay inside the gap before
// the next category's bars: the depth and the edges are made thinner where the gap is narrow.
BarFrame barFrame(const ChartCanvas& canvas, const QRectF& plot, bool vertical);
