// Single precision with clamps, and halves to even.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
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

// What Simple stops, and what is past it, has no figure.
TEST(Precision, OverflowedResults) {
    using precision::Desbordado;
    using precision::Simple;
    for (long double x : {std::numeric_limits<long double>::infinity(),
                          std::numeric_limits<long double>::quiet_NaN(), 1e39L, -1e300L})
        EXPECT_TRUE(Desbordado(Simple(x)) || std::isnan(x)) << double(x);
    for (long double x : {(long double)FLT_MAX, -(long double)FLT_MAX, 1e39L,
                          std::numeric_limits<long double>::quiet_NaN(),
                          -std::numeric_limits<long double>::infinity()})
        EXPECT_TRUE(Desbordado(x)) << double(x);
    for (long double x :
         {0.0L, 3.4e38L, -3.4e38L, 1e-45L, (long double)std::nextafter(FLT_MAX, 0.f)})
        EXPECT_FALSE(Desbordado(x)) << double(x);
}

}  // namespace
