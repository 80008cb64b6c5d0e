/*
 * Fills chart series from ';'-separated text or from ready lists, sums their magnitudes for
 * shares, turns the stored elevation into a tilt, and grows a chart's series list on demand.
 */
#include "platform/report/ChartView.h"

#include <algorithm>
#include <cmath>

#include "platform/format/NumberFormat.h"
#include "platform/report/ReportError.h"

namespace {
QStringList splitItems(const QString& list) {
    if (list.isEmpty()) return {};
    QStringList items = list.split(QLatin1Char(';'));
    // "a;;b" keeps its empty middle item (three in all), and ";" alone gives one empty item.
    if (items.last().isEmpty()) items.removeLast();  // "a;b;" holds two items
    return items;
}
}  // namespace

void ChartSeries::setData(const QString& labelList, const QString& valueList,
                          const QLocale& locale) {
    const QStringList valueTexts = splitItems(valueList);
    // Values are parsed into a local list first, so a bad value throws before labels or values
    // change; labels are kept untrimmed.
    QVector<double> parsed;
    parsed.reserve(valueTexts.size());
    for (const QString& t : valueTexts) {
        double v = 0;
        if (!numfmt::parseFloat(t.trimmed(), &v, locale))
            throw ReportError(
                QStringLiteral("\"%1\" no es un valor válido para un gráfico.").arg(t));
        parsed.append(v);
    }
    labels = splitItems(labelList);
    values = parsed;
}

void ChartSeries::setData(const QStringList& labelList, const QVector<double>& valueList) {
    labels = labelList;
    values = valueList;
}

void ChartSeries::clearData() {
    labels.clear();
    values.clear();
}

double ChartSeries::magnitude() const {
    double total = 0;
    for (double v : values) total += std::abs(v);
    return total;
}

double ChartView::tilt() const {
    // Folds elevation into (0, 360]: 315 gives tilt 45, 360 gives 0, -45 folds to 315 and so 45,
    // and 270 or 30 clamp to 80.
    double e = std::fmod(elevation, 360.0);
    if (e <= 0) e += 360;
    return std::clamp(360.0 - e, 0.0, 80.0);
}

ChartSeries& ChartView::seriesAt(int i) {
    while (series.size() <= i) series.append(ChartSeries{});
    return series[i];
}
