#pragma once
#include <QColor>
#include <QLocale>
#include <QRectF>
#include <QString>

#include "platform/report/ChartView.h"

class QPainter;

// Draws the chart views of the reports with QPainter: pies, vertical and horizontal bars with
// one or more series, flat or in a 3-D view, with title, axis titles and marks.
namespace ChartPainter {

// Draws chart into rect (device units) at unitsPerMm device units per millimetre.
void paint(QPainter& painter, const ChartView& chart, const QRectF& rect, double unitsPerMm,
           const QLocale& locale = QLocale());

// The colour of point (or series) index in the palette.
QColor paletteColor(int index);

// The text of a point's mark, empty when the series shows none. Label and number are
// separated by separator. Shares are of the sum of the series' magnitudes.
QString markText(const ChartSeries& series, int point, const QLocale& locale = QLocale(),
                 QChar separator = QLatin1Char(' '));

}  // namespace ChartPainter
