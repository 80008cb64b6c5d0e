// The value axis of bar charts: round steps that take in zero, and the numbers of its ticks.
#include <gtest/gtest.h>

#include "platform/report/chart/ChartAxis.h"
#include "support/QStringPrint.h"

namespace {

const QLocale kEs(QLocale::Spanish, QLocale::Argentina);

TEST(ChartAxisTest, RoundStepsCoverTheValuesAndZero) {
    struct Case {
        double vmin, vmax;
        int maxSteps;
        double lo, hi, step;
        QStringList numbers;
    };
    const Case cases[] = {
        {0, 100, 5, 0, 100, 20, {"0", "20", "40", "60", "80", "100"}},
        {0, 95, 4, 0, 100, 25, {"0", "25", "50", "75", "100"}},
        {0, 10, 4, 0, 10, 2.5, {"0", "2,5", "5", "7,5", "10"}},
        {0, 9, 1, 0, 10, 10, {"0", "10"}},
        {0, 9, 0, 0, 10, 10, {"0", "10"}},  // at least one step
        // Values all above, or all below, zero still start from it.
        {3, 7, 4, 0, 8, 2, {"0", "2", "4", "6", "8"}},
        {-7, -3, 4, -8, 0, 2, {"-8", "-6", "-4", "-2", "0"}},
        {-50, 100, 5, -50, 100, 50, {"-50", "0", "50", "100"}},
        {-2.1, 0.35, 8, -2.5, 0.5, 0.5, {"-2,5", "-2", "-1,5", "-1", "-0,5", "0", "0,5"}},
        // Nothing to show: an axis from 0 to 1.
        {0, 0, 5, 0, 1, 0.2, {"0", "0,2", "0,4", "0,6", "0,8", "1"}},
        {0, 0.37, 4, 0, 0.4, 0.1, {"0", "0,1", "0,2", "0,3", "0,4"}},
        // 0.07 / 0.01 comes out a hair above 7: no step is added for it.
        {0, 0.07, 7, 0, 0.07, 0.01, {"0", "0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,07"}},
        {-0.07,
         0,
         7,
         -0.07,
         0,
         0.01,
         {"-0,07", "-0,06", "-0,05", "-0,04", "-0,03", "-0,02", "-0,01", "0"}},
        {0, 1234567, 3, 0, 1500000, 500000, {"0", "500.000", "1.000.000", "1.500.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.vmin << " to " << c.vmax << " in " << c.maxSteps);
        const ChartAxis axis = roundAxis(c.vmin, c.vmax, c.maxSteps);
        EXPECT_DOUBLE_EQ(axis.lo, c.lo);
        EXPECT_DOUBLE_EQ(axis.hi, c.hi);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        EXPECT_EQ(axis.count(), c.numbers.size());
        EXPECT_EQ(axisNumbers(axis, kEs), c.numbers);
    }
}

}  // namespace
