/*
 * Orders a page's texts for reading, top to bottom and then left to right, and uses that order
 * both to join the texts into a page's plain text and to scan every page for a search string.
 * Clearing a document empties its pages, title and PDF name together.
 */
#include "platform/report/PreparedDocument.h"

#include <algorithm>
#include <numeric>

namespace {
// Indexes of the texts in reading order; rows whose tops differ by less than 1 mm count as
// one line.
QVector<int> readingOrder(const QVector<TextItem>& texts) {
    QVector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QRectF& ra = texts[a].rect;
        const QRectF& rb = texts[b].rect;
        // Tops 0.6 mm apart count as one row, so the one further left comes first; tops 1.2 mm
        // apart are ordered by top alone.
        if (std::abs(ra.top() - rb.top()) >= 1.0) return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    return order;
}
}  // namespace

QString PreparedPage::plainText() const {
    QStringList textLines;
    for (int i : readingOrder(texts))
        if (!texts[i].text.isEmpty()) textLines.append(texts[i].text);
    return textLines.join(QLatin1Char('\n'));
}

void PreparedDocument::clear() {
    pages.clear();
    title.clear();
    defaultPdfName.clear();
}

QVector<FindHit> PreparedDocument::find(const QString& what, Qt::CaseSensitivity cs) const {
    QVector<FindHit> hits;
    // An empty search string yields no hits rather than every text.
    if (what.isEmpty()) return hits;
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<TextItem>& texts = pages[p].texts;
        for (int i : readingOrder(texts))
            if (texts[i].text.contains(what, cs)) hits.append({p, i});
    }
    return hits;
}
