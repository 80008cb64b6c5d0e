#pragma once
#include <QPainterPath>
#include <QRectF>

class ChartCanvas;

// Draws the chart's first series as a pie in plot, as large as leaves room for its marks beside
// it (PieMarks.h), and answers the pie's top and wall; empty when there is no pie to draw.
QPainterPath drawPie(ChartCanvas& canvas, const QRectF& plot);
