#include "platform/report/PagePainter.h"

#include <QPainter>
#include <algorithm>

#include "platform/report/ChartPainter.h"
#include "platform/report/ReportText.h"
#include "platform/report/TextMetrics.h"

namespace {

int alignmentFlags(const TextItem& t) {
    int flags = 0;
    switch (t.align) {
        case HAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case HAlign::Center:
            flags |= Qt::AlignHCenter;
            break;
        case HAlign::Right:
            flags |= Qt::AlignRight;
            break;
    }
    switch (t.valign) {
        case VAlign::Top:
            flags |= Qt::AlignTop;
            break;
        case VAlign::Center:
            flags |= Qt::AlignVCenter;
            break;
        case VAlign::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    // One line runs past its box as its alignment says, never cut: a clipped figure would
    // read as another number.
    flags |= t.wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextDontClip);
    return flags;
}

// Whether the text holds a combining mark, which stacks on the letter before it.
bool conMarcas(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isMark(); });
}

}  // namespace

namespace PagePainter {

void paint(QPainter& painter, const PreparedPage& page, QPointF origin, double unitsPerMm,
           int highlightText) {
    auto toDevice = [&](const QRectF& mm) {
        return QRectF(origin + mm.topLeft() * unitsPerMm, mm.size() * unitsPerMm);
    };
    const double wide = page.size().width() * unitsPerMm;  // a line's room past its box
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    for (const ChartItem& c : page.charts)
        ChartPainter::paint(painter, c.chart, toDevice(c.rect), unitsPerMm, c.locale);

    for (const LineItem& l : page.lines) {
        QPen pen(l.color, l.weight * 25.4 / 72.0 * unitsPerMm, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(
            QLineF(origin + l.line.p1() * unitsPerMm, origin + l.line.p2() * unitsPerMm));
    }

    for (int i = 0; i < page.texts.size(); ++i) {
        const TextItem& t = page.texts[i];
        QRectF box = toDevice(t.rect);
        if (i == highlightText) painter.fillRect(box, QColor(255, 226, 120));
        if (t.text.isEmpty()) continue;
        const QRectF inner = toDevice(t.inner());
        painter.setPen(t.color);
        const QString text = t.elide && !t.wordWrap
                                 ? textmetrics::elided(t.font, t.text, t.inner().width())
                                 : t.text;
        auto draw = [&] {
            drawReportText(painter, inner, alignmentFlags(t), text, t.font, unitsPerMm);
        };
        // Glyphs stacked high or deep (a letter under many accents) are cut at the box, lest
        // they cover the lines around it; one line may still run past the sides of its box.
        // One line of other glyphs stays within its box, and is drawn without a clip of its own.
        if (!t.wordWrap && textmetrics::lineHeight(t.font) <= t.inner().height() &&
            !conMarcas(text)) {
            draw();
            continue;
        }
        const double past = t.wordWrap ? 0 : wide;
        painter.save();
        painter.setClipRect(box.adjusted(-past, 0, past, 0), Qt::IntersectClip);
        draw();
        painter.restore();
    }
    painter.restore();
}

}  // namespace PagePainter
