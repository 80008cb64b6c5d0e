#pragma once
#include <QLocale>
#include <QStringList>
#include <cmath>

// The value axis of a bar chart: ticks a round step apart from lo to hi.
struct ChartAxis {
    double lo = 0, hi = 1, step = 1;

    int count() const { return int(std::lround((hi - lo) / step)) + 1; }  // of ticks
    double at(int k) const { return lo + k * step; }                      // the k-th tick
    // Where v lies between lo (0) and hi (1).
    double fraction(double v) const { return (v - lo) / (hi - lo); }
};

// The axis of round steps (1, 2, 2.5 or 5 times a power of ten) that covers [vmin, vmax] and
// zero in about maxSteps steps.
ChartAxis roundAxis(double vmin, double vmax, int maxSteps);

// The numbers of the axis' ticks in locale, with at most three decimals; a tick that
// arithmetic left a hair off zero reads 0.
QStringList axisNumbers(const ChartAxis& axis, const QLocale& locale);
