#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/report/FontSpec.h"

// Texts measured in millimetres for laying out a page: the same on every device, so that what
// is worked out when a report is prepared holds on the screen, the printer and the PDF (the
// report fonts are drawn unhinted, their advances scale with their size).
namespace textmetrics {

// Device units a millimetre at which texts are measured: the PDF export's 1200 dots per inch.
// The font engine sets glyphs at whole pixel sizes, so the PDF comes out exactly as measured,
// and at this size the rounding stays far below what the eye sees.
inline constexpr double kUnitsPerMm = 1200 / 25.4;

// The widest of the text's lines ("\n" starts a line).
double width(const FontSpec& font, const QString& text);
// One line's height (ascent and descent), and how many lines a text holds.
double lineHeight(const FontSpec& font);
double ascent(const FontSpec& font);
int lineCount(const QString& text);
// Width and height of the text set on lines as they come, no wider than it is.
// The height of text's lines, in mm.
double height(const FontSpec& font, const QString& text);
QSizeF size(const FontSpec& font, const QString& text);
// The width of a blank: what keeps two texts apart.
double blank(const FontSpec& font);
// The text cut short to width, ending in "…" when cut.
QString elided(const FontSpec& font, const QString& text, double width);
// The text wrapped at blanks into lines no wider than width (a word wider than that is cut
// short); at most maxLines of them, the last one ending in "…" when text is left over.
QStringList wrapped(const FontSpec& font, const QString& text, double width, int maxLines);
// The size of the text wrapped to width as a painter wraps a memo's text.
QSizeF wrappedSize(const FontSpec& font, const QString& text, double width);

// The font drawn at share of its size.
FontSpec scaled(FontSpec font, double share);
// The largest share of font's size, up to the one given, at which text is no wider than
// width (fonts are set at whole pixel sizes, so widths do not shrink quite in proportion).
double shareWithin(const FontSpec& font, const QString& text, double width, double share);

}  // namespace textmetrics
