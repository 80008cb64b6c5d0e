#pragma once
#include <QColor>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/report/FontSpec.h"

enum class ChartKind { Pie, VerticalBars, HorizontalBars };

// What the mark beside a slice or a bar shows.
enum class ChartMarks { None, Label, Value, Percent, LabelValue, LabelPercent };

// One series of a chart view: its look is stored in the layout, its points are set by the
// report routine before the report is prepared.
struct ChartSeries {
    QString title;
    ChartMarks marks = ChartMarks::Value;
    QString valueFormat = QStringLiteral("#,##0.###");  // pattern of numfmt::formatFloat
    QString percentFormat = QStringLiteral("##0.0%");   // applied to the share in percent
    bool colorEachPoint = true;                         // one palette colour per point
    QColor color;  // when not colorEachPoint; invalid = palette colour of the series index
    QStringList labels;
    QVector<double> values;

    // Fixed data as two texts of items joined by ";" (the i-th label names the i-th value),
    // values written with the locale's decimal separator. An empty last item (a list that ends
    // in ";") adds no point; the series gets as many points as there are values, a missing
    // label reads empty. Throws ReportError when a value is not a number.
    void setData(const QString& labelList, const QString& valueList,
                 const QLocale& locale = QLocale());
    // The same from ready lists (a label may then hold ";").
    void setData(const QStringList& labelList, const QVector<double>& valueList);
    void clearData();
    int pointCount() const { return int(values.size()); }
    QString label(int point) const { return point < labels.size() ? labels[point] : QString(); }
    // The sum of the points' magnitudes: the whole of a pie, what a mark's share is of.
    double magnitude() const;

    bool operator==(const ChartSeries&) const = default;
};

// A chart placed in a layout, found by name at run time.
struct ChartView {
    QString name;
    QRectF rect;  // mm
    ChartKind kind = ChartKind::VerticalBars;
    QString title;
    FontSpec titleFont{QStringLiteral("Arial"), 9.75};  // 13 pixels at 96 dpi
    QString leftAxisTitle;
    QString bottomAxisTitle;
    bool legend = false;
    bool axes = true;            // bar charts: draw the axes and their labels
    bool categoryLabels = true;  // bar charts: the labels along the category axis
    bool leftGrid = true;        // grid lines of the left axis
    bool bottomGrid = true;      // grid lines of the bottom axis
    bool view3D = false;
    // Tilt of the 3-D view as an elevation angle: 360 is face on, 270 edge on (pies use 315,
    // bars 345).
    double elevation = 345;
    double depthPercent = 15;  // 3-D depth as a share of the plot
    QVector<ChartSeries> series;

    ChartSeries& seriesAt(int i);  // grows the list when needed
    // How far the 3-D view tilts away from face on, in degrees (elevation 315: 45).
    double tilt() const;
    bool operator==(const ChartView&) const = default;
};
