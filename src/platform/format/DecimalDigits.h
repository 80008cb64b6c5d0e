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

// Inserts `separator` every three digits from the right.
QString groupDigits(const std::string& digits, const QString& separator);

}  // namespace numfmt::detail
