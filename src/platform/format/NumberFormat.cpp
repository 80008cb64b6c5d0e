#include "platform/format/NumberFormat.h"

#include <QChar>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/format/DecimalDigits.h"

namespace numfmt {
namespace {

using detail::DecimalDigits;
using detail::roundDecimal;

// Report figures carry the precision of a single-precision result.
constexpr int kReportPrecision = 7;
constexpr int kGeneralPrecision = 15;
// Every digit roundDecimal produces: no rounding at all.
constexpr int kExactPrecision = 40;

QString nonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// "d,ddddE7": first digit, the others after the decimal separator, exponent with at least
// `expDigits` digits and a sign only when negative.
QString scientific(const DecimalDigits& d, int expDigits, const QLocale& loc) {
    QString out;
    if (d.negative) out += loc.negativeSign();
    const std::string digits = d.isZero() ? std::string("0") : d.digits;
    out += QLatin1Char(digits[0]);
    if (digits.size() > 1) {
        out += loc.decimalPoint();
        out += QString::fromLatin1(digits.data() + 1, static_cast<qsizetype>(digits.size() - 1));
    }
    const int exp = d.isZero() ? 0 : d.exponent - 1;
    out += QLatin1Char('E');
    if (exp < 0) out += QLatin1Char('-');
    out += QString::number(std::abs(exp)).rightJustified(expDigits, QLatin1Char('0'));
    return out;
}

// Integer digits (at least "0"), optionally grouped, then `decimals` decimals.
QString fixedFigure(const DecimalDigits& d, int decimals, bool grouped, const QLocale& loc) {
    std::string intDigits = d.integerDigits();
    if (intDigits.empty()) intDigits.push_back('0');
    QString out = grouped ? detail::groupDigits(intDigits, loc.groupSeparator())
                          : QString::fromLatin1(intDigits.c_str());
    if (decimals > 0) {
        out += loc.decimalPoint();
        out += QString::fromLatin1(d.fractionDigits(decimals).c_str());
    }
    return out;
}

// The locale's way of writing a sum of money, with an empty symbol, around `figure`.
QString currencyLayout(const QString& figure, bool negative, const QLocale& loc) {
    const QChar marker(0xE000);  // private-use: never part of a locale's own text
    QString layout = loc.toCurrencyString(negative ? -123.0 : 123.0, QString(marker), 0);
    layout.remove(marker);
    const QString sample = loc.toString(123);
    const qsizetype at = layout.indexOf(sample);
    if (at < 0) return negative ? loc.negativeSign() + figure : figure;
    return layout.replace(at, sample.size(), figure);
}

// Shared by Cn and Fn, from the value's digits: 7 significant digits, then n decimals; the
// scientific form takes over from 10,000,000 on.
QString reportFigure(const DecimalDigits& exact, int decimals, bool currency, const QLocale& loc) {
    decimals = std::max(decimals, 0);
    const DecimalDigits seven = detail::roundDigits(exact, kReportPrecision);
    if (seven.exponent > 7) return scientific(seven, decimals, loc);
    // One rounding, at 7 significant digits or at n decimals, whichever keeps fewer digits.
    const DecimalDigits d = exact.exponent + decimals < kReportPrecision
                                ? detail::roundDigits(exact, kExactPrecision, decimals)
                                : seven;
    if (currency) return currencyLayout(fixedFigure(d, decimals, true, loc), d.negative, loc);
    const QString figure = fixedFigure(d, decimals, false, loc);
    return d.negative ? loc.negativeSign() + figure : figure;
}

QString reportFigure(double value, int decimals, bool currency, const QLocale& loc) {
    if (precision::Desbordado(value)) return kNoFigure;
    return reportFigure(roundDecimal(value, kExactPrecision), decimals, currency, loc);
}

QString reportFigure(long double value, int decimals, bool currency, const QLocale& loc) {
    if (precision::Desbordado(value)) return kNoFigure;
    return reportFigure(detail::extendedDigits(value), decimals, currency, loc);
}

}  // namespace

QString formatC(double value, int decimals, const QLocale& loc) {
    return reportFigure(value, decimals, true, loc);
}

QString formatF(double value, int decimals, const QLocale& loc) {
    return reportFigure(value, decimals, false, loc);
}

QString formatC(long double value, int decimals, const QLocale& loc) {
    return reportFigure(value, decimals, true, loc);
}

QString formatF(long double value, int decimals, const QLocale& loc) {
    return reportFigure(value, decimals, false, loc);
}

QString withUnit(const QString& figure, const QString& unit) {
    return figure == kNoFigure ? figure : figure + unit;
}

QString formatGrouped(double value, const QLocale& loc) {
    return formatFloat(QStringLiteral(",0"), value, loc);
}

QString formatGeneral(double value, const QLocale& loc) {
    if (!std::isfinite(value)) return nonFinite(value);
    const DecimalDigits d = roundDecimal(value, kGeneralPrecision);
    if (d.isZero()) return QStringLiteral("0");
    const int exp = d.exponent - 1;  // as in d.ddd x 10^exp
    if (exp < -4 || exp >= kGeneralPrecision) return scientific(d, 0, loc);
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    const QString figure = fixedFigure(d, decimals, false, loc);
    return d.negative ? loc.negativeSign() + figure : figure;
}

namespace {

// Whether a number in C form that a double cannot hold lies past its largest value (else below
// its smallest): from the place of its first significant digit and its exponent.
bool pastLargest(const std::string& c) {
    const std::size_t e = c.find('e');
    const std::string mantissa = c.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return false;  // 0: never past either end
    // 1 for a first significant digit in the units, 0 for the tenths, -1 for the hundredths...
    long long place = first < point ? (long long)(point - first) : -(long long)(first - point) + 1;
    if (e != std::string::npos) {
        long long exponent = 0;
        const char* from = c.data() + e + 1;
        const auto res = std::from_chars(from, c.data() + c.size(), exponent);
        // An exponent past 64 bits decides alone.
        if (res.ec != std::errc()) return *from != '-';
        place += exponent;
    }
    return place > 0;
}

}  // namespace

bool parseFloat(const QString& text, double* out, const QLocale& loc) {
    return readFloat(text, out, loc) == NumberText::Number;
}

NumberText readFloat(const QString& text, double* out, const QLocale& loc) {
    const QString s = text.trimmed();
    const QString point = loc.decimalPoint();
    std::string c;  // the same number in C notation, for from_chars
    qsizetype i = 0;
    auto startsWith = [&](const QString& what) {
        return !what.isEmpty() && QStringView(s).mid(i).startsWith(what);
    };
    auto readSign = [&]() {
        if (i < s.size() && s[i] == QLatin1Char('+')) {
            ++i;
        } else if (i < s.size() && s[i] == QLatin1Char('-')) {
            c += '-';
            ++i;
        } else if (startsWith(loc.negativeSign())) {
            c += '-';
            i += loc.negativeSign().size();
        } else if (startsWith(loc.positiveSign())) {
            i += loc.positiveSign().size();
        }
    };
    auto readDigits = [&]() {
        int n = 0;
        while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            c += static_cast<char>(s[i].unicode());
            ++i;
            ++n;
        }
        return n;
    };

    readSign();
    int mantissaDigits = readDigits();
    if (startsWith(point)) {
        i += point.size();
        c += '.';
        mantissaDigits += readDigits();
    }
    if (mantissaDigits == 0) return NumberText::NotANumber;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        c += 'e';
        readSign();
        if (readDigits() == 0) return NumberText::NotANumber;
    }
    if (i != s.size()) return NumberText::NotANumber;

    double value = 0;
    const auto res = std::from_chars(c.data(), c.data() + c.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        return pastLargest(c) ? NumberText::TooLarge : NumberText::TooSmall;
    if (res.ec != std::errc() || res.ptr != c.data() + c.size() || !std::isfinite(value))
        return NumberText::NotANumber;
    if (out) *out = value;
    return NumberText::Number;
}

}  // namespace numfmt
