/*
 * Shrinks a font until a text's advance fits a width, keeping the font's pixel or point unit.
 */
#include "platform/widgets/FontToFit.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

QFont scaled(const QFont& font, double s) {
    QFont f = font;
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * s))));
    else
        f.setPointSizeF(f.pointSizeF() * s);
    return f;
}

}  // namespace

QFont fontToFit(const QFont& font, const QString& text, double room, double smallest) {
    const double need = QFontMetricsF(font).horizontalAdvance(text);
    if (need <= room || need <= 0) return font;
    QFont f = font;
    // Text width is not quite proportional to the size: step down until it fits.
    for (double s = std::max(smallest, room / need); s >= smallest - 1e-9 && s > 1e-9; s -= 0.02) {
        f = scaled(font, s);
        if (QFontMetricsF(f).horizontalAdvance(text) <= room) break;
        if (f.pixelSize() == 1) break;
    }
    return f;
}
