/*
 * Draws report text so that its glyphs match what textmetrics measured, whatever the device's
 * resolution.
 */
#include "platform/report/ReportText.h"

#include <QPainter>

#include "platform/report/ReportFont.h"
#include "platform/report/TextMetrics.h"

void drawReportText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                    const FontSpec& font, double unitsPerMm) {
    const double scale = unitsPerMm / textmetrics::kUnitsPerMm;
    if (scale == 1) {
        painter.setFont(reportFont(font, unitsPerMm, painter.device()));
        painter.drawText(box, flags, text);
        return;
    }
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    painter.setFont(reportFont(font, textmetrics::kUnitsPerMm, painter.device()));
    // Dividing by scale keeps the box's extent on the device: at scale 0.5, a box 236 units wide
    // becomes 472 scaled units.
    painter.drawText(QRectF(QPointF(), box.size() / scale), flags, text);
    painter.restore();
}
