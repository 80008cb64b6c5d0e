#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "platform/report/ChartPainter.h"
#include "platform/report/FontSpec.h"

class ChartCanvas;

// A bar's mark waiting for its place: the middle of its box's edge nearest the bar, and whether
// the box lies beyond the bar's end (above a vertical bar, right of a horizontal one) or short
// of it (a negative bar's).
struct BarMark {
    QPointF anchor;
    bool outward = true;
    QString text;
    double magnitude = 0;  // of its bar's value
    int bar = 0;           // its index in the bars
};

// Sets the marks of the bars, each right beyond its bar's end and never moved away from it. One
// that would leave bounds, touch another category's bar or come within a blank of another text
// cannot sit there and is left out, the marks of the longest bars first served. The font is
// the largest of font's sizes (ChartCanvas::kMarkScales) that shows them all, else the one
// that shows the most.
void placeBarMarks(ChartCanvas& canvas, const QVector<ChartBar>& bars,
                   const QVector<BarMark>& marks, const QRectF& bounds, const FontSpec& font,
                   bool vertical);
