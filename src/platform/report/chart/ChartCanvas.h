#pragma once
#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/report/ChartView.h"
#include "platform/report/FontSpec.h"
#include "platform/report/TextMetrics.h"

class QPainter;

// What a text of a chart is, for the record of where it went.
enum class ChartTextRole { Title, AxisTitle, Number, Category, Mark, Legend };

// A text as a chart placed it (device units).
struct ChartText {
    QRectF box;  // the ink, or a mark's framed box
    QString text;
    FontSpec font;
    ChartTextRole role;
    int bar = -1;           // a bar's mark: the index of its bar
    QPolygonF leader = {};  // a pie's mark: the line from its slice
};

// What the pie and the bars of a chart draw on: a painter that may be absent (then the chart is
// only laid out), the chart's rectangle in device units, and the record of every text set so
// far. Everything is measured in millimetres (textmetrics) and scaled to the device, so that the
// layout is the same on every device and the texts recorded are where the painter puts them.
class ChartCanvas {
public:
    // The font of the numbers, labels, marks and legend.
    static inline const FontSpec kSmallFont{QStringLiteral("Arial"), 8};
    // Sizes of the marks' font tried in turn when marks do not fit.
    static constexpr double kMarkScales[] = {1.0, 0.9, 0.8, 0.7, 0.6};
    // The axes, their ticks and the pie's leader lines.
    static inline const QColor kAxisColor{96, 96, 96};

    // chart: the chart as drawn; figures: as given, whose figures the marks read.
    ChartCanvas(QPainter* painter, const ChartView& chart, const ChartView& figures,
                const QRectF& rect, double unitsPerMm, const QLocale& locale)
        : p_(painter), c_(chart), figures_(figures), rect_(rect), u_(unitsPerMm), loc_(locale) {}

    const ChartView& chart() const { return c_; }
    const ChartView& figures() const { return figures_; }
    const QRectF& rect() const { return rect_; }
    const QLocale& locale() const { return loc_; }
    bool painting() const { return p_ != nullptr; }

    // Millimetres, and the measures of texts, in device units.
    double mm(double v) const { return v * u_; }
    QSizeF size(const FontSpec& f, const QString& s) const { return textmetrics::size(f, s) * u_; }
    double width(const FontSpec& f, const QString& s) const {
        return textmetrics::width(f, s) * u_;
    }
    double lineHeight(const FontSpec& f) const { return textmetrics::lineHeight(f) * u_; }
    double blank(const FontSpec& f) const { return textmetrics::blank(f) * u_; }
    QString elided(const FontSpec& f, const QString& s, double w) const {
        return textmetrics::elided(f, s, w / u_);
    }
    QStringList wrapped(const FontSpec& f, const QString& s, double w, int maxLines) const {
        return textmetrics::wrapped(f, s, w / u_, maxLines);
    }

    // The painter set to draw with pen and brush; nullptr when only laying out.
    QPainter* with(const QPen& pen, const QBrush& brush = Qt::NoBrush);

    // Where a text set in box as flags say puts its ink.
    QRectF inkIn(const QRectF& box, int flags, const FontSpec& f, const QString& s) const;
    // Sets a text in box and records where it went.
    void text(const QRectF& box, int flags, const QString& s, const FontSpec& f,
              ChartTextRole role);
    // Sets a text turned a quarter to the left, centred on centre, and records where it went.
    void turnedText(const QPointF& centre, const QString& s, const FontSpec& f, ChartTextRole role);
    // Whether box keeps a blank of font f away from every text recorded so far.
    bool clear(const QRectF& box, const FontSpec& f) const;

    // A mark: its text in a pale framed box.
    QSizeF markBoxSize(const FontSpec& f, const QString& s) const;
    // Its height alone, which takes no measuring of the text.
    double markBoxHeight(const FontSpec& f, const QString& s) const;
    void markBox(const QRectF& box, const FontSpec& f, const QString& s, int bar = -1,
                 const QPolygonF& leader = {});

    // The colour of a point of the series, the index-th of the chart.
    static QColor pointColor(const ChartSeries& s, int index, int point);

    // The title across the top of plot, and the legend at its right; each answers the plot
    // that is left.
    QRectF drawTitle(QRectF plot);
    QRectF drawLegend(QRectF plot);

    // The texts recorded, in the order they were set.
    const QVector<ChartText>& texts() const { return placed_; }
    // Records a text that is not drawn (yet), and forgets all but the first count texts: a
    // part that tries placings records them while it tries.
    void record(const ChartText& t) { placed_.append(t); }
    void keepTexts(qsizetype count) { placed_.resize(count); }

private:
    void paintText(const QRectF& box, int flags, const QString& s, const FontSpec& f);

    QPainter* p_;  // nullptr: only lay out
    const ChartView& c_;
    const ChartView& figures_;
    QRectF rect_;
    double u_;
    QLocale loc_;
    QVector<ChartText> placed_;
};
