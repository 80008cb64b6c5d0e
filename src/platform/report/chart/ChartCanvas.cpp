/*
 * Paints and records the texts, frames and legend of a chart. It converts millimetre measures to
 * device units and paints only when a painter is present. Every text, mark and title is appended
 * to placed_ before or without painting, so clear() and the mark placing see the same boxes
 * whether the chart is drawn or only laid out.
 */
#include "platform/report/chart/ChartCanvas.h"

#include <QPainter>
#include <algorithm>

#include "platform/report/ChartPainter.h"
#include "platform/report/ReportText.h"

namespace {
const QColor kMarkFill(255, 255, 225);
const QColor kMarkFrame(128, 128, 128);
}  // namespace

// Callers draw only through the returned pointer, so a layout-only canvas skips the shapes while
// its texts are still recorded.
QPainter* ChartCanvas::with(const QPen& pen, const QBrush& brush) {
    if (p_) {
        p_->setPen(pen);
        p_->setBrush(brush);
    }
    return p_;
}

// A wrapped text is measured at the box width in millimetres and scaled back; with no alignment
// flag the ink sits at the box's left or top.
QRectF ChartCanvas::inkIn(const QRectF& box, int flags, const FontSpec& f, const QString& s) const {
    const QSizeF sz = (flags & Qt::TextWordWrap)
                          ? textmetrics::wrappedSize(f, s, box.width() / u_) * u_
                          : size(f, s);
    const double x = (flags & Qt::AlignRight)     ? box.right() - sz.width()
                     : (flags & Qt::AlignHCenter) ? box.center().x() - sz.width() / 2
                                                  : box.left();
    const double y = (flags & Qt::AlignBottom)    ? box.bottom() - sz.height()
                     : (flags & Qt::AlignVCenter) ? box.center().y() - sz.height() / 2
                                                  : box.top();
    return QRectF(QPointF(x, y), sz);
}

void ChartCanvas::paintText(const QRectF& box, int flags, const QString& s, const FontSpec& f) {
    if (!p_) return;
    p_->save();
    // Glyphs stacked high or deep (a letter under many accents) are cut at the box, lest they
    // cover the texts around it.
    p_->setClipRect(box.adjusted(-rect_.width(), 0, rect_.width(), 0), Qt::IntersectClip);
    p_->setPen(Qt::black);
    drawReportText(*p_, box, flags | Qt::TextDontClip, s, f, u_);
    p_->restore();
}

void ChartCanvas::text(const QRectF& box, int flags, const QString& s, const FontSpec& f,
                       ChartTextRole role) {
    // Recorded before painting, so the record is kept even when p_ is null.
    placed_.append({inkIn(box, flags, f, s), s, f, role});
    paintText(box, flags, s, f);
}

void ChartCanvas::turnedText(const QPointF& centre, const QString& s, const FontSpec& f,
                             ChartTextRole role) {
    const double th = lineHeight(f), tw = width(f, s);
    // The recorded box swaps width and height, since the text stands turned.
    placed_.append({QRectF(centre.x() - th / 2, centre.y() - tw / 2, th, tw), s, f, role});
    if (!p_) return;
    p_->save();
    p_->translate(centre);
    p_->rotate(-90);
    paintText(QRectF(-tw / 2 - mm(1), -th / 2, tw + mm(2), th), Qt::AlignCenter, s, f);
    p_->restore();
}

bool ChartCanvas::clear(const QRectF& box, const FontSpec& f) const {
    // Each side grows by one blank; any overlap with a recorded box fails. E.g. a blank of 1 mm
    // rejects a text 0.5 mm away.
    const double g = blank(f);
    const QRectF grown = box.adjusted(-g, -g, g, g);
    for (const ChartText& t : placed_)
        if (grown.intersects(t.box)) return false;
    return true;
}

QSizeF ChartCanvas::markBoxSize(const FontSpec& f, const QString& s) const {
    // 1.6 mm across and 0.8 mm up frame the text; the height needs no width measuring, which
    // Placer uses for its cheap first check.
    return {width(f, s) + mm(1.6), markBoxHeight(f, s)};
}

double ChartCanvas::markBoxHeight(const FontSpec& f, const QString& s) const {
    return textmetrics::height(f, s) * u_ + mm(0.8);
}

void ChartCanvas::markBox(const QRectF& box, const FontSpec& f, const QString& s, int bar,
                          const QPolygonF& leader) {
    if (QPainter* p = with(QPen(kMarkFrame, mm(0.1)), kMarkFill)) p->drawRect(box);
    placed_.append({box, s, f, ChartTextRole::Mark, bar, leader});
    paintText(box, Qt::AlignCenter, s, f);
}

QColor ChartCanvas::pointColor(const ChartSeries& s, int index, int point) {
    // The index-th series lightens the palette colour by 35 per cent per index: series 2 gives
    // lighter(170).
    if (s.colorEachPoint) return ChartPainter::paletteColor(point).lighter(100 + 35 * index);
    return s.color.isValid() ? s.color : ChartPainter::paletteColor(index);
}

QRectF ChartCanvas::drawTitle(QRectF plot) {
    if (c_.title.isEmpty()) return plot;
    // The title wraps to the plot width; the plot then starts 2 mm below it.
    const double h =
        textmetrics::wrappedSize(c_.titleFont, c_.title, plot.width() / u_).height() * u_;
    const QRectF titleBox(plot.left(), plot.top(), plot.width(), h);
    text(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, c_.title, c_.titleFont,
         ChartTextRole::Title);
    plot.setTop(titleBox.bottom() + mm(2));
    return plot;
}

QRectF ChartCanvas::drawLegend(QRectF plot) {
    QStringList names;
    QVector<QColor> colors;
    // A lone pie series, or one coloured per point, lists its points; any other chart lists its
    // series.
    if (c_.series.size() == 1 && (c_.kind == ChartKind::Pie || c_.series[0].colorEachPoint)) {
        const ChartSeries& s = c_.series[0];
        for (int i = 0; i < s.pointCount(); ++i) {
            names << s.label(i);
            colors << pointColor(s, 0, i);
        }
    } else {
        for (int i = 0; i < c_.series.size(); ++i) {
            names << c_.series[i].title;
            colors << pointColor(c_.series[i], i, 0);
        }
    }
    if (names.isEmpty()) return plot;
    const FontSpec& f = kSmallFont;
    const double lineH = lineHeight(f) * 1.2;
    double w = 0;
    for (const QString& n : names) w = std::max(w, width(f, n));
    const double boxW = w + mm(7), boxH = lineH * names.size() + mm(2);
    // The box stands at the plot's right edge, centred up and down.
    const QRectF box(plot.right() - boxW, plot.center().y() - boxH / 2, boxW, boxH);
    if (QPainter* p = with(QPen(kMarkFrame, mm(0.1)), Qt::white)) p->drawRect(box);
    for (int i = 0; i < names.size(); ++i) {
        const double y = box.top() + mm(1) + i * lineH;
        if (QPainter* p = with(QPen(colors[i].darker(150), mm(0.1)), colors[i]))
            p->drawRect(QRectF(box.left() + mm(1.5), y + lineH / 2 - mm(1.2), mm(2.4), mm(2.4)));
        text(QRectF(box.left() + mm(5), y, w + mm(1), lineH), Qt::AlignLeft | Qt::AlignVCenter,
             names[i], f, ChartTextRole::Legend);
    }
    // The plot ends 3 mm left of the legend.
    plot.setRight(box.left() - mm(3));
    return plot;
}
