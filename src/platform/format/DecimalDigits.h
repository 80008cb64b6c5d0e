#pragma once
#include <QString>
#include <string>

// Decimal digits of a double, rounded the way the number texts round: first to a number of
// significant digits (the precision the value really carries), then to a number of decimals,
// each time halves away from zero.
namespace numfmt::detail {

struct DecimalDigits {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;    // value = 0.digits x 10^exponent

    bool isZero() const { return digits.empty(); }
    // Digits before the decimal point ("" for a value below 1).
    std::string integerDigits() const;
    // Exactly `count` digits after the decimal point.
    std::string fractionDigits(int count) const;
};

// Rounds |value| to `significant` digits, then to `decimals` decimals (no decimal rounding
// when decimals < 0). A result of zero is never negative. value must be finite.
DecimalDigits roundDecimal(double value, int significant, int decimals = -1);

// Significant digits at which an extended value is read before any other rounding.
constexpr int kExtendedPrecision = 18;
// |value| read at 18 significant digits: a quotient that is an exact decimal half (2.15 as
// 531050 / 247000) reads as that half, not as the binary value a little below it.
DecimalDigits extendedDigits(long double value);
// Rounds d to `significant` digits, then to `decimals` decimals, as roundDecimal does.
DecimalDigits roundDigits(DecimalDigits d, int significant, int decimals = -1);

// Inserts `separator` every three digits from the right.
QString groupDigits(const std::string& digits, const QString& separator);

}  // namespace numfmt::detail
