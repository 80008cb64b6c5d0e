/*
 * Builds the value axis of a bar chart. roundAxis widens the range to take in zero, picks a round
 * step from the span over the wanted steps, and snaps both ends outward onto that step.
 * axisNumbers formats each tick.
 */
#include "platform/report/chart/ChartAxis.h"

#include <algorithm>

#include "platform/format/NumberFormat.h"

namespace {

// The round step at or above raw: 1, 2, 2.5, 5 or 10 times its power of ten.
double roundStep(double raw) {
    // E.g. raw 23: mag 10, norm 2.3, the first r at or above is 2.5, so step 25.
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    for (double r : {1.0, 2.0, 2.5, 5.0})
        if (norm <= r) return r * mag;
    return 10 * mag;
}

}  // namespace

ChartAxis roundAxis(double vmin, double vmax, int maxSteps) {
    vmin = std::min(vmin, 0.0);
    vmax = std::max(vmax, 0.0);
    if (vmax - vmin <= 0) vmax = vmin + 1;
    const double step = roundStep((vmax - vmin) / std::max(1, maxSteps));
    // The 1e-9 nudges keep an end that already sits on a step from moving one step out.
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
