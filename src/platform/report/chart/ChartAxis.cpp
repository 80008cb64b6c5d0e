#include "platform/report/chart/ChartAxis.h"

#include <algorithm>

#include "platform/format/NumberFormat.h"

ChartAxis roundAxis(double vmin, double vmax, int maxSteps) {
    vmin = std::min(vmin, 0.0);
    vmax = std::max(vmax, 0.0);
    if (vmax - vmin <= 0) vmax = vmin + 1;
    const double raw = (vmax - vmin) / std::max(1, maxSteps);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    const double step = (norm <= 1     ? 1
                         : norm <= 2   ? 2
                         : norm <= 2.5 ? 2.5
                         : norm <= 5   ? 5
                                       : 10) *
                        mag;
    return {std::floor(vmin / step + 1e-9) * step, std::ceil(vmax / step - 1e-9) * step, step};
}

QStringList axisNumbers(const ChartAxis& axis, const QLocale& locale) {
    QStringList numbers;
    for (int k = 0; k < axis.count(); ++k) {
        const double v = axis.at(k);
        numbers << numfmt::formatFloat(QStringLiteral("#,##0.###"),
                                       std::abs(v) < axis.step * 1e-9 ? 0 : v, locale);
    }
    return numbers;
}
