#include "platform/report/ChartPainter.h"

#include <QPainter>
#include <cmath>

#include "platform/format/NumberFormat.h"
#include "platform/report/chart/BarChart.h"
#include "platform/report/chart/ChartCanvas.h"
#include "platform/report/chart/PieChart.h"

namespace {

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
    // Nor has its share, or any share of a whole that has none.
    auto percentText = [&] {
        if (precision::Desbordado(v) || precision::Desbordado(total)) return numfmt::kNoFigure;
        const double pct = total > 0 ? std::abs(v) / total * 100 : 0;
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

// What a chart drew besides its texts.
struct Drawn {
    QPainterPath pie;
    QVector<ChartBar> bars;
};

// Lays the chart out on canvas and, when it paints, draws it: the title on top, the legend at
// the right, the pie or the bars in what is left.
Drawn draw(ChartCanvas& canvas, QPainter* painter) {
    if (painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
    }
    const ChartView& c = canvas.chart();
    QRectF plot = canvas.drawTitle(
        canvas.rect().adjusted(canvas.mm(2), canvas.mm(1.5), -canvas.mm(2), -canvas.mm(2)));
    if (c.legend) plot = canvas.drawLegend(plot);
    Drawn drawn;
    if (c.kind == ChartKind::Pie)
        drawn.pie = drawPie(canvas, plot);
    else
        drawn.bars = drawBars(canvas, plot, c.kind == ChartKind::VerticalBars);
    if (painter) painter->restore();
    return drawn;
}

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
    const ChartView drawnChart = plotted(chart);
    ChartCanvas canvas(&painter, drawnChart, chart, rect, unitsPerMm, locale);
    Drawn drawn = draw(canvas, &painter);
    if (!placed) return;
    *placed = {};
    for (const ChartText& t : canvas.texts()) {
        if (t.role == ChartTextRole::Title) placed->title = t.box;
        if (t.role == ChartTextRole::Mark) {
            placed->marks.append(t.box);
            placed->markBars.append(t.bar);
            placed->leaders.append(t.leader);
        }
        if (t.role == ChartTextRole::Category) placed->labels.append(t.box);
    }
    placed->bars = std::move(drawn.bars);
    placed->pie = std::move(drawn.pie);
}

QVector<TextBox> texts(const ChartView& chart, const QRectF& rect, const QLocale& locale) {
    const ChartView drawnChart = plotted(chart);
    ChartCanvas canvas(nullptr, drawnChart, chart, rect, 1, locale);
    draw(canvas, nullptr);
    QVector<TextBox> out;
    for (const ChartText& t : canvas.texts()) out.append({t.box, t.text, t.font});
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
    return markTextOf(series, point, locale, separator, series.magnitude());
}

QStringList markTexts(const ChartSeries& series, const QLocale& locale, QChar separator) {
    const double total = series.magnitude();
    QStringList out;
    out.reserve(series.pointCount());
    for (int i = 0; i < series.pointCount(); ++i)
        out << markTextOf(series, i, locale, separator, total);
    return out;
}

}  // namespace ChartPainter
