#include "platform/format/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace numfmt::detail {
namespace {

// Keeps the first `keep` digits, rounding half away from zero on the digit that follows.
void roundAt(DecimalDigits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Digits of |value| from its scientific text of `precision` + 1 correctly rounded digits.
template <typename T>
DecimalDigits digitsOf(T value, int precision) {
    DecimalDigits d;
    if (value == 0 || !std::isfinite(value)) return d;
    d.negative = value < 0;
    char buf[160];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, precision);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

}  // namespace

DecimalDigits roundDigits(DecimalDigits d, int significant, int decimals) {
    roundAt(d, significant);
    if (decimals >= 0 && !d.isZero()) roundAt(d, d.exponent + decimals);
    if (d.isZero()) d = DecimalDigits{};
    return d;
}

DecimalDigits roundDecimal(double value, int significant, int decimals) {
    // 40 correctly rounded digits: far more than a double holds, so an exact half at the
    // digits kept shows as a 5 followed by zeros.
    return roundDigits(digitsOf(value, 39), significant, decimals);
}

DecimalDigits extendedDigits(long double value) {
    // 100 digits hold the whole expansion of any extended value of ordinary size, so the
    // rounding to 18 sees the true digits that follow.
    return roundDigits(digitsOf(value, 99), kExtendedPrecision);
}

std::string DecimalDigits::integerDigits() const {
    if (exponent <= 0 || digits.empty()) return {};
    std::string out = digits.substr(0, std::min<size_t>(exponent, digits.size()));
    out.append(exponent - out.size(), '0');
    return out;
}

std::string DecimalDigits::fractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const int at = exponent + i;  // index into digits of the (i+1)-th decimal
        out += (at >= 0 && at < static_cast<int>(digits.size())) ? digits[at] : '0';
    }
    return out;
}

QString groupDigits(const std::string& digits, const QString& separator) {
    QString out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += QLatin1Char(digits[i]);
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += separator;
    }
    return out;
}

}  // namespace numfmt::detail
