#pragma once
#include <QLocale>
#include <QString>
#include <concepts>

#include "platform/format/Precision.h"

// Number texts of the program. Every routine takes the locale whose separators it prints
// (default: the process's default QLocale). Halves round away from zero.
namespace numfmt {

// Display/edit pattern language: up to three sections "pos;neg;zero"; "0" digit always shown,
// "#" digit when significant, "," in the integer part asks for grouping, "." the decimal point,
// any other character printed as it stands.
QString formatFloat(const QString& pattern, double value, const QLocale& loc = QLocale());

// What a figure that single precision cannot hold (precision::Desbordado) reads: the report
// formats Cn and Fn give it for such a value, and the program's own labels use it too.
inline const QString kNoFigure = QStringLiteral("—");

// A figure followed by its unit ("%", " kg/ha"); the dash alone, without the unit.
QString withUnit(const QString& figure, const QString& unit);

// Report format Cn: grouped, n decimals, no currency symbol.
QString formatC(double value, int decimals, const QLocale& loc = QLocale());
// Report format Fn: fixed, n decimals, at 7 significant digits, no grouping (exponent form
// from 10,000,000 on). Both carry the figures of single-precision results: a value that single
// precision cannot hold reads kNoFigure.
QString formatF(double value, int decimals, const QLocale& loc = QLocale());
// The same for an extended value (a quotient worked out in long double): read at 18
// significant digits first, never through double, so that an exact decimal half stays a half.
QString formatC(long double value, int decimals, const QLocale& loc = QLocale());
QString formatF(long double value, int decimals, const QLocale& loc = QLocale());
// Whole numbers: exactly as a double.
template <std::integral I>
QString formatC(I value, int decimals, const QLocale& loc = QLocale()) {
    return formatC(static_cast<double>(value), decimals, loc);
}
template <std::integral I>
QString formatF(I value, int decimals, const QLocale& loc = QLocale()) {
    return formatF(static_cast<double>(value), decimals, loc);
}
// The number rounded to a whole number, with the locale's thousands separator.
QString formatGrouped(double value, const QLocale& loc = QLocale());
// General form: shortest text at 15 significant digits, locale decimal separator.
QString formatGeneral(double value, const QLocale& loc = QLocale());

// Reads a number written with the locale's decimal separator (no grouping); false when the
// text is not a number, or one past what a double holds.
bool parseFloat(const QString& text, double* out, const QLocale& loc = QLocale());

// What readFloat made of a text: a number it read, no number, or a number written past a
// double's largest value or so near 0 that a double reads it as 0.
enum class NumberText { Number, NotANumber, TooLarge, TooSmall };
// parseFloat, telling a number a double cannot hold from a text that is no number.
NumberText readFloat(const QString& text, double* out, const QLocale& loc = QLocale());

}  // namespace numfmt
