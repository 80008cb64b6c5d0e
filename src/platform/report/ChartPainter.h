#pragma once
#include <QColor>
#include <QLocale>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "platform/report/ChartView.h"
#include "platform/report/TextFit.h"

class QPainter;

// Draws the chart views of the reports with QPainter: pies, vertical and horizontal bars with
// one or more series, flat or in a 3-D view, with title, axis titles and marks. No text comes
// within a blank of another: the value axis shows fewer numbers until each has room, category
// labels are thinned and cut short, and a mark that cannot sit right beside its own bar, clear
// of the bars of every other category, is left out. A pie's marks stand beside the pie, never
// on it, each joined to its slice by a line that crosses no text (chart/PieMarks.h); the
// smallest slices' marks are left out where a side has no room for them all. The parts of the
// work are in chart/: the canvas, the axis, the pie and the bars.

// A bar as drawn: its outline takes in the top and side of the 3-D view.
struct ChartBar {
    QPolygonF outline;
    int series = 0;
    int point = 0;
};

// Where a painted chart put its texts and bars (device units), for checking that none covers
// another.
struct ChartPlacement {
    QRectF title;
    QVector<QRectF> marks;       // the marks drawn; marks that did not fit are left out
    QVector<int> markBars;       // of each mark, the index in bars of its own bar; -1: a slice's
    QVector<QPolygonF> leaders;  // of each mark, the line from its slice; empty: a bar's
    QVector<QRectF> labels;      // category labels of bar charts
    QVector<ChartBar> bars;      // the bars of bar charts
    QPainterPath pie;            // a pie's top and wall
};

namespace ChartPainter {

// Draws chart into rect (device units) at unitsPerMm device units per millimetre; where
// placed is given, it receives where the texts went.
void paint(QPainter& painter, const ChartView& chart, const QRectF& rect, double unitsPerMm,
           const QLocale& locale = QLocale(), ChartPlacement* placed = nullptr);

// Where paint puts the chart's texts when the chart fills rect (mm): each text's ink, a mark's
// box with its frame. The same on every device; nothing is drawn.
QVector<TextBox> texts(const ChartView& chart, const QRectF& rect,
                       const QLocale& locale = QLocale());

// The colour of point (or series) index in the palette.
QColor paletteColor(int index);

// The text of a point's mark, empty when the series shows none. Label and number are
// separated by separator. Shares are of the sum of the series' magnitudes.
QString markText(const ChartSeries& series, int point, const QLocale& locale = QLocale(),
                 QChar separator = QLatin1Char(' '));
// The marks of every point of the series, as markText gives them.
QStringList markTexts(const ChartSeries& series, const QLocale& locale = QLocale(),
                      QChar separator = QLatin1Char(' '));

}  // namespace ChartPainter
