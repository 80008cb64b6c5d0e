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

// A result without figure is carried on by the arithmetic as kSinCifra: Cifra gives it for an
// overflow and reads a result stopped at the largest value back as it; Resultado answers it
// at the largest value, with its sign. Other values round as Simple rounds them.
TEST(Precision, NoFigureIsCarriedOn) {
    using precision::Cifra;
    using precision::Desbordado;
    using precision::Resultado;
    using precision::Simple;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    for (long double x : {0.0L, 0.1L, -2.5L, 3.4e38L, -3.4e38L, 1e-45L, 1.2e-38L,
                          (long double)std::nextafter(FLT_MAX, 0.f)}) {
        SCOPED_TRACE(double(x));
        EXPECT_EQ(Cifra(x), Simple(x));
        EXPECT_EQ(Resultado(x), Simple(x));
    }
    for (long double x : {1e39L, (long double)FLT_MAX, -1e300L, nan}) {
        SCOPED_TRACE(double(x));
        EXPECT_TRUE(std::isnan(Cifra(x)));
        EXPECT_EQ(std::signbit(Cifra(x)), std::signbit(x));
        EXPECT_TRUE(Desbordado(Resultado(Cifra(x))));
        EXPECT_TRUE(std::isfinite(Resultado(Cifra(x))));
    }
    EXPECT_EQ(Resultado(Cifra(-1e39L)), -FLT_MAX);
    EXPECT_EQ(Resultado(Cifra(1e39L)), FLT_MAX);
    // Whatever it enters, what comes out has no figure either: FLT_MAX - FLT_MAX is no 0.
    const long double sinCifra = Cifra(FLT_MAX);
    for (long double y : {sinCifra - Cifra(FLT_MAX), sinCifra / 1e38L, 0 * sinCifra, 1 / sinCifra,
                          std::nearbyint(sinCifra) + 1})
        EXPECT_TRUE(Desbordado(Cifra(y)));
}

}  // namespace
