/*
 * Checks the numfmt formatting and parsing helpers under two locales at once, Spanish (Argentina)
 * and C, so each expectation shows both the separators and the layout that change with the locale.
 * Most tests are tables of cases walked in a loop, with SCOPED_TRACE naming the input of a failing
 * row. The cases pin down rounding half away from zero, the switch to scientific form, the dash
 * for figures single precision cannot hold, and which texts read as numbers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/format/NumberFormat.h"
#include "support/QStringPrint.h"

namespace {

// Spanish (Argentina): point for thousands, comma for decimals.
QLocale es() { return QLocale(QLocale::Spanish, QLocale::Argentina); }
// In the C locale a comma groups thousands and the point marks decimals, as in 1,500 and 0.70.
QLocale c() { return QLocale::c(); }

// es_AR writes money as "<symbol><nbsp><figure>" and a negative sum in parentheses; with the
// symbol empty the blank stays.
const QString kNbsp = QString(QChar(0x00A0));
// For example, formatC(2.5, 0, es()) is expected to equal esMoney("3"), a no-break space followed
// by 3.
QString esMoney(const QString& figure) { return kNbsp + figure; }
// A negative sum keeps the no-break space inside the parentheses, as -2.5 at no decimals expects.
QString esNegMoney(const QString& figure) { return "(" + kNbsp + figure + ")"; }

struct PatternCase {
    const char* pattern;
    double value;
    QString es;  // under Spanish (Argentina)
    QString c;   // under the C locale
};

TEST(NumberFormat, FormatFloatPatterns) {
    const PatternCase cases[] = {
        {",##0;; ", 1500, "1.500", "1,500"},
        {",##0;; ", 0, " ", " "},
        {",##0;; ", 0.4, " ", " "},  // rounds to zero: zero section
        {",##0;; ", 1234567.6, "1.234.568", "1,234,568"},
        {",##0;; ", 2.5, "3", "3"},
        {",##0;; ", -2.5, "-3", "-3"},
        {",##0;; ", -1500, "-1.500", "-1,500"},
        {",##0;; ", 181.74f, "182", "182"},
        {"0.0 %;;0.0 %", 85, "85,0 %", "85.0 %"},
        {"0.0 %;;0.0 %", 0, "0,0 %", "0.0 %"},
        {"0.0 %;;0.0 %", 0.25, "0,3 %", "0.3 %"},
        {"0.0 %;;0.0 %", -3.25, "-3,3 %", "-3.3 %"},
        {",##0 $/ha;;0 $/ha", 2500, "2.500 $/ha", "2,500 $/ha"},
        {",##0 $/ha;;0 $/ha", 0, "0 $/ha", "0 $/ha"},
        {",##0.# $/ha;;0 $/ha", 1500, "1.500 $/ha", "1,500 $/ha"},  // '#' decimal dropped
        {",##0.# $/ha;;0 $/ha", 1500.25, "1.500,3 $/ha", "1,500.3 $/ha"},
        {",##0.# $/ha;;0 $/ha", 0.04, "0 $/ha", "0 $/ha"},
        {"0.00;; ", 0.7, "0,70", "0.70"},
        {"0.00;; ", 0, " ", " "},
        {"0.00;; ", 1.005, "1,01", "1.01"},  // the double's 15 digits read 1.00500...
        {",##0.00;; ", 1234.5, "1.234,50", "1,234.50"},
        {"0;; ", 12, "12", "12"},
        {"0;; ", 0, " ", " "},
        {"0", 0, "0", "0"},
        {"0", -0.4, "0", "0"},
        {"0", 123456, "123456", "123456"},
        {"0.0", 0.25, "0,3", "0.3"},
        {"0.0", -0.25, "-0,3", "-0.3"},
        {"00.0", 5, "05,0", "05.0"},
        {"#.##", 0.5, ",5", ".5"},
        {"#", 0, "", ""},
        {",###", 1234.5, "1.235", "1,235"},
        {",###", -1234.5, "-1.235", "-1,235"},
        {"0.0;(0.0)", -2.25, "(2,3)", "(2.3)"},
        {"0;neg 0;cero", 0, "cero", "cero"},
        {"0;neg 0;cero", -7, "neg 7", "neg 7"},
        {",##0", 1e20, "1E20", "1E20"},
        {"", 2.5, "2,5", "2.5"},  // no pattern: general form
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.pattern) + " / " + std::to_string(k.value));
        EXPECT_EQ(numfmt::formatFloat(k.pattern, k.value, es()), k.es);
        EXPECT_EQ(numfmt::formatFloat(k.pattern, k.value, c()), k.c);
    }
}

struct ReportCase {
    double value;
    int decimals;
    QString es;
    QString c;
};

TEST(NumberFormat, FormatCurrencyStyle) {
    const ReportCase cases[] = {
        {2.5, 0, esMoney("3"), "3"},
        {-2.5, 0, esNegMoney("3"), "-3"},
        {-0.4, 0, esMoney("0"), "0"},  // rounds to zero: positive layout
        {0, 2, esMoney("0,00"), "0.00"},
        {1500.5, 2, esMoney("1.500,50"), "1,500.50"},
        {-1234.567, 1, esNegMoney("1.234,6"), "-1,234.6"},
        {0.0005, 3, esMoney("0,001"), "0.001"},
        {0.27397f, 2, esMoney("0,27"), "0.27"},
        {2.675f, 2, esMoney("2,67"), "2.67"},  // one rounding: the float is 2.67499995...
        {1234567.891, 2, esMoney("1.234.568,00"), "1,234,568.00"},  // 7 digits win
        {9999999, 0, esMoney("9.999.999"), "9,999,999"},
        {9999999.5, 0, "1E7", "1E7"},
        {10000000, 0, "1E7", "1E7"},
        {10000000, 3, "1E007", "1E007"},
        {12345678, 0, "1,234568E7", "1.234568E7"},
        {12345678, 2, "1,234568E07", "1.234568E07"},
        {-12345678, 0, "-1,234568E7", "-1.234568E7"},
        {123456789012.0, 1, "1,234568E11", "1.234568E11"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("C") + std::to_string(k.decimals) + " of " +
                     std::to_string(k.value));
        EXPECT_EQ(numfmt::formatC(k.value, k.decimals, es()), k.es);
        EXPECT_EQ(numfmt::formatC(k.value, k.decimals, c()), k.c);
    }
}

// formatF follows the same rounding, 7-digit limit and switch to scientific as formatC, but it
// never groups and writes a plain minus. A value that rounds to zero loses its sign, so -0.04 at 1
// decimal is 0,0.
TEST(NumberFormat, FormatFixed) {
    const ReportCase cases[] = {
        {0.25, 1, "0,3", "0.3"},
        {2.5, 0, "3", "3"},
        {-2.5, 0, "-3", "-3"},
        {-0.04, 1, "0,0", "0.0"},
        {0, 2, "0,00", "0.00"},
        {0.27397f, 2, "0,27", "0.27"},
        {2.675f, 2, "2,67", "2.67"},
        {33.333332f, 1, "33,3", "33.3"},
        {1234567, 0, "1234567", "1234567"},  // no grouping
        {1234567.891, 2, "1234568,00", "1234568.00"},
        {9999999, 0, "9999999", "9999999"},
        {10000000, 0, "1E7", "1E7"},
        {12345678, 2, "1,234568E07", "1.234568E07"},
        {-98765432.1f, 1, "-9,876543E7", "-9.876543E7"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("F") + std::to_string(k.decimals) + " of " +
                     std::to_string(k.value));
        EXPECT_EQ(numfmt::formatF(k.value, k.decimals, es()), k.es);
        EXPECT_EQ(numfmt::formatF(k.value, k.decimals, c()), k.c);
    }
}

// Quotients worked out in extended precision are read at 18 significant digits, then rounded
// half away from zero: an exact decimal half rounds up, where the double nearest to the same
// quotient lies below the half.
TEST(NumberFormat, ExtendedQuotientsRoundTheirDecimalHalfAway) {
    const struct {
        long double numerator, denominator;
        int decimals;
        QString c, f;           // Cn and Fn under Spanish (Argentina)
        QString throughDouble;  // Cn of the same quotient converted to double first
    } cases[] = {
        {531050, 247000, 1, esMoney("2,2"), "2,2", esMoney("2,1")},  // 2.15 $/kg
        {8975, 500, 1, esMoney("18,0"), "18,0", esMoney("17,9")},    // 17.95 $/ha
        {-8975, 500, 1, esNegMoney("18,0"), "-18,0", esNegMoney("17,9")},
        {15, 100, 1, esMoney("0,2"), "0,2", esMoney("0,1")},
        {435, 100, 1, esMoney("4,4"), "4,4", esMoney("4,3")},
        {1005, 1000, 2, esMoney("1,01"), "1,01", esMoney("1,00")},
        {1234565, 100, 1, esMoney("12.345,7"), "12345,7", esMoney("12.345,6")},
        {2345, 1000, 2, esMoney("2,35"), "2,35", esMoney("2,35")},  // the double is above
        // 7 significant digits win over the decimals, from the same 18-digit reading.
        {123456785, 100, 1, esMoney("1.234.568,0"), "1234568,0", esMoney("1.234.568,0")},
        // Digits past the 18th do not count; those up to it do.
        {2149999999999999999.0L, 1e18L, 1, esMoney("2,2"), "2,2", esMoney("2,1")},
        {214999999999999999.0L, 1e17L, 1, esMoney("2,1"), "2,1", esMoney("2,1")},
        {2149999999999999, 1e15L, 1, esMoney("2,1"), "2,1", esMoney("2,1")},
        {1e8L, 3, 0, "3,333333E7", "3,333333E7", "3,333333E7"},
        {0, 7, 2, esMoney("0,00"), "0,00", esMoney("0,00")},
        {-1, 20, 0, esMoney("0"), "0", esMoney("0")},
    };
    for (const auto& k : cases) {
        // Worked example: 8975/500 is 17.95. Read at 18 digits it is exactly a half and rounds to
        // 18,0, while the double nearest 17.95 lies below it and gives 17,9. For
        // 2149999999999999999/1e18, the 19th digit rounds the 18-digit reading up to 2.15, hence
        // 2,2. 214999999999999999/1e17 already has only 18 digits, stays under the half and gives
        // 2,1.
        const long double q = k.numerator / k.denominator;
        SCOPED_TRACE(std::to_string(double(k.numerator)) + " / " +
                     std::to_string(double(k.denominator)));
        EXPECT_EQ(numfmt::formatC(q, k.decimals, es()), k.c);
        EXPECT_EQ(numfmt::formatF(q, k.decimals, es()), k.f);
        EXPECT_EQ(numfmt::formatC(double(q), k.decimals, es()), k.throughDouble);
    }
    // Whole numbers, floats and doubles keep their own reading.
    EXPECT_EQ(numfmt::formatC(100, 1, es()), esMoney("100,0"));
    // 2.675f is stored as 2.67499995..., so it stays 2,67 even though an extended half would round
    // up. The double 2.15 likewise gives 2,1.
    EXPECT_EQ(numfmt::formatF(2.675f, 2, es()), "2,67");
    EXPECT_EQ(numfmt::formatF(2.15, 1, es()), "2,1");
}

struct ValueCase {
    double value;
    QString es;
    QString c;
};

// A report figure that single precision cannot hold (not a number, or at or past its largest
// value, where the calculations stop an overflow) reads as the dash; the largest figures below
// it keep their digits.
TEST(NumberFormat, ReportFiguresPastSinglePrecisionReadAsTheDash) {
    // The list covers magnitudes from FLT_MAX upward with both signs, a value past the range of a
    // double, the infinities and NaN; each expects the dash.
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double sinCifra[] = {FLT_MAX, -FLT_MAX, 1e39L, -1e300L, 1e4000L, inf, -inf, nan};
    for (long double v : sinCifra) {
        SCOPED_TRACE(double(v));
        EXPECT_EQ(numfmt::formatC(v, 0, es()), "—");
        EXPECT_EQ(numfmt::formatF(v, 2, es()), "—");
        // Only values a double can hold, or the non-finite ones, are converted and checked again;
        // 1e4000L would not fit in a double.
        if (std::fabs(v) <= DBL_MAX || !std::isfinite(v)) {
            EXPECT_EQ(numfmt::formatC(double(v), 1, es()), "—");
            EXPECT_EQ(numfmt::formatF(double(v), 0, es()), "—");
        }
    }
    // Just under FLT_MAX the digits stay: 3.4e38 gives 3,4E38, and the largest float below FLT_MAX
    // gives 3,402823E38. The smallest positive float rounds to 0,00.
    EXPECT_EQ(numfmt::formatF(3.4e38, 0, es()), "3,4E38");
    EXPECT_EQ(numfmt::formatC(-3.4e38L, 1, es()), "-3,4E38");
    EXPECT_EQ(numfmt::formatF(std::nextafter(FLT_MAX, 0.0f), 0, es()), "3,402823E38");
    EXPECT_EQ(numfmt::formatF(1.4e-45f, 2, es()), "0,00");
}

TEST(NumberFormat, FormatGrouped) {
    const ValueCase cases[] = {
        {181.74f, "182", "182"},
        {1500, "1.500", "1,500"},
        {999.5, "1.000", "1,000"},
        {1234567.5, "1.234.568", "1,234,568"},
        {-1500.4, "-1.500", "-1,500"},
        {-0.3, "0", "0"},
        {0, "0", "0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.value));
        EXPECT_EQ(numfmt::formatGrouped(k.value, es()), k.es);
        EXPECT_EQ(numfmt::formatGrouped(k.value, c()), k.c);
    }
}

// formatGeneral shows up to 15 significant digits: 2/3 ends in a rounded 7, and 0.1f shows the
// float's stored value. 123456789012345 still fits in 15 digits, but 1e15 needs 16 and goes
// scientific. At the small end, 0.0001 stays plain while 0.00001 becomes 1E-5, and negative zero
// reads 0.
TEST(NumberFormat, FormatGeneral) {
    const ValueCase cases[] = {
        {1.85, "1,85", "1.85"},
        {3, "3", "3"},
        {-2.5, "-2,5", "-2.5"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {1234567.25, "1234567,25", "1234567.25"},
        {1.0 / 3, "0,333333333333333", "0.333333333333333"},
        {2.0 / 3, "0,666666666666667", "0.666666666666667"},
        {0.1f, "0,100000001490116", "0.100000001490116"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E15", "1E15"},
        {-1.5e20, "-1,5E20", "-1.5E20"},
        {0.0001, "0,0001", "0.0001"},
        {0.00001, "1E-5", "1E-5"},
        {-2.5e-7, "-2,5E-7", "-2.5E-7"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.value));
        EXPECT_EQ(numfmt::formatGeneral(k.value, es()), k.es);
        EXPECT_EQ(numfmt::formatGeneral(k.value, c()), k.c);
    }
}

// parseFloat accepts only the locale's decimal separator and no grouping, so 1.000 fails under es
// but reads 1 under C. Blanks around the figure, a leading + and an exponent with digits are
// accepted; inf and 1e999 are refused.
TEST(NumberFormat, ParseFloat) {
    struct Case {
        const char* text;
        bool esOk;
        double esValue;
        bool cOk;
        double cValue;
    };
    const Case cases[] = {
        {"8,5", true, 8.5, false, 0},     {"8.5", false, 0, true, 8.5},
        {"12", true, 12, true, 12},       {"-3", true, -3, true, -3},
        {"+2,5", true, 2.5, false, 0},    {",5", true, 0.5, false, 0},
        {" 7 ", true, 7, true, 7},        {"1,5e3", true, 1500, false, 0},
        {"1E-2", true, 0.01, true, 0.01}, {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},      {"1,2,3", false, 0, false, 0},
        {"1.2.3", false, 0, false, 0},    {"1.000", false, 0, true, 1},  // no grouping accepted
        {"abc", false, 0, false, 0},      {"12a", false, 0, false, 0},
        {"-", false, 0, false, 0},        {",", false, 0, false, 0},
        {"e5", false, 0, false, 0},       {"1e", false, 0, false, 0},
        {"inf", false, 0, false, 0},      {"1e999", false, 0, false, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // v starts at -99 and is checked only when the parse succeeds.
        double v = -99;
        EXPECT_EQ(numfmt::parseFloat(k.text, &v, es()), k.esOk);
        if (k.esOk) {
            EXPECT_DOUBLE_EQ(v, k.esValue);
        }
        v = -99;
        EXPECT_EQ(numfmt::parseFloat(k.text, &v, c()), k.cOk);
        if (k.cOk) {
            EXPECT_DOUBLE_EQ(v, k.cValue);
        }
    }
}

// A number a double cannot hold is still a number: too large or too small, told apart from a
// text that is none; the others read as parseFloat reads them.
TEST(NumberFormat, ReadFloatTellsANumberPastADoubleFromNoNumber) {
    using numfmt::NumberText;
    // readFloat tells overflow from underflow. 12345e-330 is about 1.2e-326, below the smallest
    // double, while 100000e-328 is 1e-323 and can still be held; 0e-999 is zero whatever its
    // exponent.
    const struct {
        const char* text;
        NumberText read;
    } cases[] = {
        {"1e999", NumberText::TooLarge},
        {"-1E309", NumberText::TooLarge},
        {"1E99999999999999999999", NumberText::TooLarge},
        {"0,0001E-321", NumberText::TooSmall},
        {"-1e-400", NumberText::TooSmall},
        {"12345e-330", NumberText::TooSmall},
        {"1e-99999999999999999999", NumberText::TooSmall},
        {"100000e-328", NumberText::Number},  // among a double's smallest figures
        {"0e-999", NumberText::Number},
        {"1,5e3", NumberText::Number},
        {"1e", NumberText::NotANumber},
        {"inf", NumberText::NotANumber},
        {"12a", NumberText::NotANumber},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        double v = -99;
        EXPECT_EQ(numfmt::readFloat(k.text, &v, es()), k.read);
        // parseFloat succeeds exactly when readFloat reports Number; here it is given no place to
        // store the value.
        EXPECT_EQ(numfmt::parseFloat(k.text, nullptr, es()), k.read == NumberText::Number);
        // Any result other than Number leaves the output untouched.
        if (k.read != NumberText::Number) {
            EXPECT_EQ(v, -99);
        }
    }
}

// A value without figure shows the dash alone, without its unit.
TEST(NumberFormat, WithUnit) {
    // withUnit appends the unit right after the formatted text, including the leading no-break
    // space from formatC; plain text such as 0 takes the unit too.
    EXPECT_EQ(numfmt::withUnit(numfmt::formatC(12.5, 1, es()), "%"),
              QString::fromUtf8("\u00a012,5%"));
    EXPECT_EQ(numfmt::withUnit(numfmt::formatC(FLT_MAX, 1, es()), "%"), "—");
    EXPECT_EQ(numfmt::withUnit(numfmt::formatF(std::nanf(""), 0, es()), " kg/ha"), "—");
    EXPECT_EQ(numfmt::withUnit("0", " kg/ha"), "0 kg/ha");
}

}  // namespace
