#pragma once
#include <QRectF>
#include <QString>

#include "platform/report/FontSpec.h"

class QPainter;

// Draws text in box (device units, unitsPerMm of them a millimetre) as QPainter::drawText(box,
// flags, text) would in font, its glyphs and advances exactly as textmetrics measures them.
// The font engine sets glyphs at whole pixel sizes: at the device's own size a text fitted to
// 9.5 points comes out at 10 on a coarse screen, wider than the room the fitting gave it. So
// where the device's resolution is not the measuring one, the text is drawn in the measuring
// size and scaled to the device.
void drawReportText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                    const FontSpec& font, double unitsPerMm);
