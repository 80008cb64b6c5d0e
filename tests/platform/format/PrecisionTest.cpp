// Single precision with clamps, and halves to even.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "platform/format/Precision.h"

namespace {

TEST(Precision, NumberRules) {
    using precision::Redondear;
    using precision::Simple;
    const struct {
        long double x, r;
    } redondeos[] = {{8.5L, 8}, {9.5L, 10}, {-2.5L, -2}, {2.4999L, 2}, {0.5L, 0}};
    for (const auto& c : redondeos) EXPECT_EQ(Redondear(c.x), c.r) << double(c.x);
    EXPECT_EQ(Simple(1e300L), FLT_MAX);
    EXPECT_EQ(Simple(-std::numeric_limits<long double>::infinity()), -FLT_MAX);
    EXPECT_EQ(Simple(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(Simple(0.1L), 0.1f);
}

}  // namespace
