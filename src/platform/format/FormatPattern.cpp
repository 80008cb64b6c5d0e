#include <QStringList>
#include <cmath>
#include <string>

#include "platform/format/DecimalDigits.h"
#include "platform/format/NumberFormat.h"

namespace numfmt {
namespace {

using detail::DecimalDigits;

constexpr int kPatternPrecision = 15;

bool isDigitMark(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// What one section of a pattern asks for.
struct Section {
    QString text;
    qsizetype point = -1;  // index of the decimal point, -1 without one
    int intMarks = 0;      // digit marks before the point
    int forcedInt = 0;     // integer digits always shown (from the first '0' on)
    int decMarks = 0;      // digit marks after the point
    int forcedDec = 0;     // decimals always shown (up to the last '0')
    bool grouped = false;

    explicit Section(const QString& s) : text(s) {
        point = s.indexOf(QLatin1Char('.'));
        const qsizetype intEnd = point < 0 ? s.size() : point;
        bool seenZero = false;
        for (qsizetype i = 0; i < intEnd; ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char(',')) grouped = true;
            if (!isDigitMark(c)) continue;
            ++intMarks;
            if (c == QLatin1Char('0')) seenZero = true;
            if (seenZero) ++forcedInt;
        }
        if (point >= 0) {
            for (qsizetype i = point + 1; i < s.size(); ++i) {
                if (!isDigitMark(s[i])) continue;
                ++decMarks;
                if (s[i] == QLatin1Char('0')) forcedDec = decMarks;
            }
        }
    }

    // Writes |d| (already rounded to decMarks decimals) into the section.
    QString apply(const DecimalDigits& d, const QLocale& loc) const {
        std::string digits = d.integerDigits();
        if (static_cast<int>(digits.size()) < forcedInt)
            digits.insert(0, forcedInt - digits.size(), '0');
        const int len = static_cast<int>(digits.size());
        const int extra = len - intMarks;  // digits more than the marks go to the first mark

        std::string frac = d.fractionDigits(decMarks);
        while (static_cast<int>(frac.size()) > forcedDec && frac.back() == '0') frac.pop_back();

        QString out;
        auto emitInteger = [&](int from, int to) {
            for (int p = std::max(from, 0); p < to && p < len; ++p) {
                out += QLatin1Char(digits[p]);
                const int left = len - 1 - p;
                if (grouped && left > 0 && left % 3 == 0) out += loc.groupSeparator();
            }
        };
        int mark = 0;
        int decimal = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool inInteger = point < 0 || i < point;
            if (i == point) {
                if (intMarks == 0) emitInteger(0, len);
                if (!frac.empty()) out += loc.decimalPoint();
            } else if (inInteger && isDigitMark(c)) {
                // Mark `mark` shows digit mark+extra; the first one also takes the excess.
                emitInteger(mark == 0 ? 0 : mark + extra, mark + extra + 1);
                ++mark;
            } else if (inInteger && c == QLatin1Char(',')) {
                // grouping request, not printed
            } else if (!inInteger && isDigitMark(c)) {
                if (decimal < static_cast<int>(frac.size())) out += QLatin1Char(frac[decimal]);
                ++decimal;
            } else {
                out += c;
            }
        }
        return out;
    }
};

}  // namespace

QString formatFloat(const QString& pattern, double value, const QLocale& loc) {
    if (pattern.isEmpty() || !std::isfinite(value)) return formatGeneral(value, loc);
    const QStringList parts = pattern.split(QLatin1Char(';'));
    const Section positive(parts[0]);

    DecimalDigits d = detail::roundDecimal(value, kPatternPrecision, positive.decMarks);
    if (d.exponent > 18) return formatGeneral(value, loc);  // beyond what the pattern can hold

    if (d.isZero()) {
        if (parts.size() > 2 && !parts[2].isEmpty()) return Section(parts[2]).apply(d, loc);
        return positive.apply(d, loc);
    }
    if (!d.negative) return positive.apply(d, loc);
    if (parts.size() > 1 && !parts[1].isEmpty()) {
        const Section negative(parts[1]);
        d = detail::roundDecimal(value, kPatternPrecision, negative.decMarks);
        return negative.apply(d, loc);
    }
    return loc.negativeSign() + positive.apply(d, loc);
}

}  // namespace numfmt
