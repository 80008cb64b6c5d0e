#pragma once
#include <QRectF>
#include <QVector>

#include "platform/report/ChartPainter.h"

class ChartCanvas;

// Draws the chart's series as bars in plot, one group of bars per category, vertical or
// horizontal: the 3-D walls and the grid, the value axis and its numbers, the axis titles, the
// category labels, the bars and their marks (BarMarks.h). Answers the bars as drawn.
QVector<ChartBar> drawBars(ChartCanvas& canvas, const QRectF& plot, bool vertical);
