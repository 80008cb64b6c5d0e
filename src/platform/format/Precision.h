#pragma once
#include <cfloat>
#include <cmath>

// Number rules of the calculations: arithmetic in long double, results in single precision,
// whole counts rounded half to even.
namespace precision {

// Rounds to single precision. A value beyond the single range stays at the largest finite
// value and a value that is not a number reads 0: whatever a user types, no result is inf or nan.
inline float Simple(long double x) {
    if (std::isnan(x)) return 0.0f;
    if (x > FLT_MAX) return FLT_MAX;
    if (x < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(x);
}

// Whether single precision cannot hold x: not a number, or at or past its largest value, where
// Simple stops a result that overflowed. Such a result has no figure to show.
inline bool Desbordado(long double x) { return !(std::fabs(x) < FLT_MAX); }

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
