#include "platform/report/TextFit.h"

#include <QHash>
#include <algorithm>

#include "platform/report/ChartPainter.h"
#include "platform/report/TextMetrics.h"

namespace {

// Where the ink of t lies when it is size large: as the painter sets it in its box.
QRectF inkAt(const TextItem& t, const QSizeF& size) {
    const QRectF inner = t.inner();
    const double x = t.align == HAlign::Right    ? inner.right() - size.width()
                     : t.align == HAlign::Center ? inner.center().x() - size.width() / 2
                                                 : inner.left();
    const double y = t.valign == VAlign::Bottom   ? inner.bottom() - size.height()
                     : t.valign == VAlign::Center ? inner.center().y() - size.height() / 2
                                                  : inner.top();
    return QRectF(QPointF(x, y), size);
}

// Kept free at a text's growing end, so that a device measuring a hair wider still fits.
constexpr double kSlack = 0.02;  // mm
// However crowded, a figure keeps this share of its size.
constexpr double kLeast = 0.05;

// One text's ink along its line as a function of its scale s: from left - s * growLeft to
// right + s * growRight. A text grows away from the side its alignment holds it by; a wrapped
// text does not grow sideways.
struct Span {
    int index = 0;
    double width = 0;  // of a one-line text at full size
    double left = 0, right = 0;
    double growLeft = 0, growRight = 0;
    double top = 0, bottom = 0;  // its ink's extent down the page at full size
    double centre = 0;           // of its box: which of two texts is on the left
    double blank = 0;
    double scale = 1;  // the largest share of its size that keeps it in its room
};

Span spanOf(const TextItem& t, int index) {
    Span s;
    s.index = index;
    const QRectF inner = t.inner();
    s.centre = t.rect.center().x();
    s.blank = textmetrics::blank(t.font);
    if (t.wordWrap) {
        const QRectF ink = textInk(t);
        s.top = ink.top();
        s.bottom = ink.bottom();
        s.left = ink.left();
        s.right = ink.right();
        return s;
    }
    // Measured once: the width places the ink and tells how much room the text needs.
    const double w = textmetrics::width(t.font, t.text);
    s.width = w;
    const QRectF ink = t.elide ? textInk(t) : inkAt(t, {w, textmetrics::height(t.font, t.text)});
    s.top = ink.top();
    s.bottom = ink.bottom();
    switch (t.align) {
        case HAlign::Left:
            s.left = s.right = inner.left();
            s.growRight = w;
            break;
        case HAlign::Right:
            s.left = s.right = inner.right();
            s.growLeft = w;
            break;
        case HAlign::Center:
            s.left = s.right = inner.center().x();
            s.growLeft = s.growRight = w / 2;
            break;
    }
    // The gap inside the box is kept on the side the text is held by; towards the other side
    // it may run up to the box's edge.
    const double room =
        (t.align == HAlign::Center ? t.rect.width() : inner.width() + TextItem::kGapX) - kSlack;
    if (w > room) s.scale = std::max(0.0, room) / w;
    return s;
}

// Keeps a blank between a, on the left, and b by making the one growing towards the other
// smaller, or both, sharing the room between them where each needs more than half of it.
void separate(Span& a, Span& b) {
    const double room = b.left - a.right - std::max(a.blank, b.blank) - kSlack;
    const double wa = a.growRight * a.scale, wb = b.growLeft * b.scale;
    if (wa + wb <= room) return;
    if (a.growRight == 0 && b.growLeft == 0) return;  // neither can give way
    const double free = std::max(0.0, room);
    if (a.growRight == 0) {
        b.scale = std::min(b.scale, free / b.growLeft);
    } else if (b.growLeft == 0) {
        a.scale = std::min(a.scale, free / a.growRight);
    } else if (wa <= free / 2) {
        b.scale = std::min(b.scale, (free - wa) / b.growLeft);
    } else if (wb <= free / 2) {
        a.scale = std::min(a.scale, (free - wb) / a.growRight);
    } else {
        a.scale = std::min(a.scale, free / 2 / a.growRight);
        b.scale = std::min(b.scale, free / 2 / b.growLeft);
    }
}

// A wrapped text smaller until its lines fit its box.
void fitWrapped(TextItem& t, bool label) {
    const QRectF inner = t.inner();
    auto fits = [&](double share) {
        const QSizeF s =
            textmetrics::wrappedSize(textmetrics::scaled(t.font, share), t.text, inner.width());
        return s.width() <= inner.width() + 1e-9 && s.height() <= inner.height() + 1e-9;
    };
    if (fits(1)) return;
    const double least = label ? kLabelFloor : kLeast;
    double share = 1;
    while (share - 0.05 >= least && !fits(share)) share -= 0.05;
    t.font = textmetrics::scaled(t.font, std::max(least, share));
}

// Where the baseline of a one-line text lies below its box's inner top.
double baseline(const TextItem& t, const FontSpec& f) {
    const double h = textmetrics::lineHeight(f), a = textmetrics::ascent(f);
    const double room = t.inner().height();
    switch (t.valign) {
        case VAlign::Top:
            break;
        case VAlign::Center:
            return (room - h) / 2 + a;
        case VAlign::Bottom:
            return room - h + a;
    }
    return a;
}

// Draws t in the smaller font full.scaled(share), on the line its full size would stand on:
// a smaller figure still reads as one of its row.
void shrink(TextItem& t, double share) {
    const FontSpec full = t.font;
    t.font = textmetrics::scaled(full, share);
    if (textmetrics::lineCount(t.text) == 1)
        t.rect.translate(0, baseline(t, full) - baseline(t, t.font));
}

// Draws every text of a group, on whichever page, at the smallest share of its memo's size that
// any of them was given: a smaller text still fits its room and keeps clear of the others.
void matchGroups(QVector<PreparedPage>& pages, const QVector<QVector<double>>& fullSizes) {
    QHash<QString, double> least;
    for (int p = 0; p < pages.size(); ++p)
        for (int i = 0; i < pages[p].texts.size(); ++i) {
            const TextItem& t = pages[p].texts[i];
            if (t.fitGroup.isEmpty() || t.text.isEmpty() || fullSizes[p][i] <= 0) continue;
            const double share = t.font.pointSize / fullSizes[p][i];
            least[t.fitGroup] = std::min(least.value(t.fitGroup, 1.0), share);
        }
    for (int p = 0; p < pages.size(); ++p)
        for (int i = 0; i < pages[p].texts.size(); ++i) {
            TextItem& t = pages[p].texts[i];
            if (t.fitGroup.isEmpty() || t.text.isEmpty() || fullSizes[p][i] <= 0) continue;
            const double size = fullSizes[p][i] * least.value(t.fitGroup);
            if (t.font.pointSize <= size) continue;
            if (t.wordWrap)
                t.font.pointSize = size;
            else
                shrink(t, size / t.font.pointSize);
        }
}

// Fits the texts of one page to their rooms, each text on its own.
void fitPage(QVector<TextItem>& texts, const QVector<bool>& label) {
    QVector<Span> spans;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].text.isEmpty()) continue;
        if (texts[i].wordWrap) fitWrapped(texts[i], label.value(i));
        spans.append(spanOf(texts[i], i));
    }
    // Texts whose ink shares a stretch of height are on one line.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.top < b.top; });
    for (int i = 0; i < spans.size(); ++i)
        for (int j = i + 1; j < spans.size() && spans[j].top < spans[i].bottom; ++j) {
            Span& a = spans[i].centre <= spans[j].centre ? spans[i] : spans[j];
            Span& b = &a == &spans[i] ? spans[j] : spans[i];
            separate(a, b);
        }

    for (const Span& s : spans) {
        if (s.scale >= 1) continue;
        TextItem& t = texts[s.index];
        if (!label.value(s.index) || s.scale >= kLabelFloor) {
            shrink(t, std::max(kLeast, textmetrics::shareWithin(t.font, t.text, s.width * s.scale,
                                                                s.scale)));
            continue;
        }
        // A label at its floor, cut short to the room it has: its box narrows to that room on
        // the side it grows towards.
        const double room = (s.growLeft + s.growRight) * s.scale;
        shrink(t, kLabelFloor);
        t.elide = true;
        const QRectF inner = t.inner();
        switch (t.align) {
            case HAlign::Left:
                t.rect.setRight(std::min(t.rect.right(), inner.left() + room + TextItem::kGapX));
                break;
            case HAlign::Right:
                t.rect.setLeft(std::max(t.rect.left(), inner.right() - room - TextItem::kGapX));
                break;
            case HAlign::Center: {
                const double half = room / 2 + TextItem::kGapX;
                const double c = t.rect.center().x();
                t.rect.setLeft(std::max(t.rect.left(), c - half));
                t.rect.setRight(std::min(t.rect.right(), c + half));
                break;
            }
        }
    }
}

}  // namespace

void fitTexts(QVector<PreparedPage>& pages, const QVector<QVector<bool>>& labels) {
    QVector<QVector<double>> fullSizes;
    fullSizes.reserve(pages.size());
    for (const PreparedPage& page : pages) {
        QVector<double> sizes;
        sizes.reserve(page.texts.size());
        for (const TextItem& t : page.texts) sizes.append(t.font.pointSize);
        fullSizes.append(sizes);
    }
    for (int p = 0; p < pages.size(); ++p) fitPage(pages[p].texts, labels.value(p));
    matchGroups(pages, fullSizes);
}

QRectF textInk(const TextItem& t) {
    const QRectF inner = t.inner();
    if (t.wordWrap) return inkAt(t, textmetrics::wrappedSize(t.font, t.text, inner.width()));
    const QString shown = t.elide ? textmetrics::elided(t.font, t.text, inner.width()) : t.text;
    return inkAt(t, textmetrics::size(t.font, shown));
}

QVector<TextBox> textBoxes(const PreparedPage& page) {
    QVector<TextBox> boxes;
    for (const TextItem& t : page.texts)
        if (!t.text.isEmpty()) boxes.append({textInk(t), t.text, t.font});
    for (const ChartItem& c : page.charts) boxes += ChartPainter::texts(c.chart, c.rect, c.locale);
    return boxes;
}
