#pragma once
#include <cfloat>
#include <cmath>
#include <limits>

// Number rules of the calculations: arithmetic in long double, results in single precision,
// whole counts rounded half to even.
namespace precision {

// Rounds to single precision. A value beyond the single range stays at the largest finite
// value and a value that is not a number reads 0. The calculations round with Cifra instead.
inline float Simple(long double x) {
    if (std::isnan(x)) return 0.0f;
    if (x > FLT_MAX) return FLT_MAX;
    if (x < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(x);
}

// Whether single precision cannot hold x: not a number (kSinCifra), or at or past its largest
// value, where Simple stops a result that overflowed. Such a result has no figure to show.
inline bool Desbordado(long double x) { return !(std::fabs(x) < FLT_MAX); }

// A figure that has none, as the calculations carry it between their steps: not a number, which
// every sum, product and quotient it enters gives again, so that nothing worked out from it
// reads as a figure. Desbordado tells it; shown, it is the dash.
inline constexpr float kSinCifra = std::numeric_limits<float>::quiet_NaN();

// x as a figure of single precision: rounded to it, or kSinCifra (with x's sign) when single
// precision cannot hold x. A routine's result without figure (at the largest value, see
// Resultado) reads back as kSinCifra, so that what is worked out from it has none either.
inline float Cifra(long double x) {
    if (!Desbordado(x)) {
        const float f = static_cast<float>(x);
        if (!Desbordado(f)) return f;
    }
    return std::copysign(kSinCifra, std::signbit(x) ? -1.0f : 1.0f);
}

// What a routine of the calculations answers, and a column stores: x in single precision, never
// inf or nan. One without figure stays at the largest value, with its sign, where Desbordado
// still tells it.
inline float Resultado(long double x) {
    if (std::isnan(x)) return std::signbit(x) ? -FLT_MAX : FLT_MAX;
    return Simple(x);
}

// Whether a typed figure is one single precision holds as typed: 0, or a magnitude from its
// smallest normal value (about 1,18E-38) to its largest. Past the largest it would be read as
// that; below the smallest as 0 or as a figure of fewer digits. The same rule holds for a figure
// typed into a cell and for one read back from a backup.
inline bool fitsSingle(double d) {
    return std::fabs(d) <= FLT_MAX && (d == 0 || std::fabs(static_cast<float>(d)) >= FLT_MIN);
}

// Nearest whole number, halves to even (the default rounding mode).
inline long double Redondear(long double x) { return std::nearbyint(x); }

}  // namespace precision
