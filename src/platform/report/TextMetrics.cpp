/*
 * Measures text in millimetres using font metrics taken at the fixed measuring resolution on a
 * small off-screen image, so the figures are the same whatever device the text is later drawn on.
 * Metrics are cached by font, and the last font used is kept aside for runs in one font. Wrapping
 * and the search for a fitting size both build on the single-line width.
 */
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <optional>

#include "platform/report/ReportFont.h"

namespace {

QFontMetricsF lookUp(QHash<QString, QFontMetricsF>& cache, const FontSpec& spec,
                     const QImage& device) {
    // The key holds each FontSpec field used here, with the size at 12 significant digits so that
    // fitted sizes differing slightly get their own entry.
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(spec.family)
                            .arg(spec.pointSize, 0, 'g', 12)
                            .arg(int(spec.bold))
                            .arg(int(spec.italic))
                            .arg(int(spec.underline));
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    // Past 512 entries the whole cache is dropped rather than one entry evicted; the font asked
    // for is then added afresh.
    if (cache.size() > 512) cache.clear();  // fitted sizes vary; keep the cache small
    return *cache.insert(
        key, QFontMetricsF(reportFont(spec, textmetrics::kUnitsPerMm, &device), &device));
}

// A copy: a later look-up may grow or clear the cache.
QFontMetricsF metrics(const FontSpec& spec) {
    static const QImage device(4, 4, QImage::Format_RGB32);
    static QHash<QString, QFontMetricsF> cache;
    // Texts are mostly measured in runs of one font: the last one answers without a key.
    static FontSpec lastSpec;
    static std::optional<QFontMetricsF> last;
    // On the first call last is empty, so the cache is always consulted.
    if (last && spec == lastSpec) return *last;
    lastSpec = spec;
    last = lookUp(cache, spec, device);
    return *last;
}

}  // namespace

namespace textmetrics {

double width(const FontSpec& font, const QString& text) {
    const QFontMetricsF fm = metrics(font);
    if (!text.contains(QLatin1Char('\n'))) return fm.horizontalAdvance(text) / kUnitsPerMm;
    double w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w / kUnitsPerMm;
}

double lineHeight(const FontSpec& font) { return metrics(font).height() / kUnitsPerMm; }

double ascent(const FontSpec& font) { return metrics(font).ascent() / kUnitsPerMm; }

int lineCount(const QString& text) { return int(text.count(QLatin1Char('\n'))) + 1; }

double height(const FontSpec& font, const QString& text) {
    return lineHeight(font) * lineCount(text);
}

QSizeF size(const FontSpec& font, const QString& text) {
    return {width(font, text), height(font, text)};
}

double blank(const FontSpec& font) {
    return metrics(font).horizontalAdvance(QLatin1Char(' ')) / kUnitsPerMm;
}

QString elided(const FontSpec& font, const QString& text, double w) {
    return metrics(font).elidedText(text, Qt::ElideRight, std::max(0.0, w) * kUnitsPerMm);
}

QStringList wrapped(const FontSpec& font, const QString& text, double w, int maxLines) {
    QStringList lines;
    QString line;
    for (const QString& word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word always starts an empty line, even one wider than w; the pass below cuts such a
        // line short.
        if (line.isEmpty() || width(font, next) <= w) {
            line = next;
            continue;
        }
        lines << line;
        line = word;
    }
    if (!line.isEmpty()) lines << line;
    if (maxLines > 0 && lines.size() > maxLines) {
        // What is left over ends the last line: a line broke only where the next word did not
        // fit, so the joined rest is too wide and comes out cut short.
        QStringList kept = lines.mid(0, maxLines);
        kept.last() = elided(font, lines.mid(maxLines - 1).join(QLatin1Char(' ')), w);
        lines = kept;
    }
    for (QString& l : lines)
        if (width(font, l) > w) l = elided(font, l, w);
    return lines;
}

QSizeF wrappedSize(const FontSpec& font, const QString& text, double w) {
    // A height of 1e9 leaves the wrap unbounded downward, so the size counts every wrapped line.
    const QRectF r = metrics(font).boundingRect(QRectF(0, 0, w * kUnitsPerMm, 1e9),
                                                Qt::AlignLeft | Qt::TextWordWrap, text);
    return r.size() / kUnitsPerMm;
}

FontSpec scaled(FontSpec font, double share) {
    font.pointSize *= share;
    return font;
}

double shareWithin(const FontSpec& font, const QString& text, double w, double share) {
    for (int i = 0; i < 8; ++i) {
        const double actual = width(scaled(font, share), text);
        if (actual <= w) break;
        // Each step shrinks the share by the width's overshoot, a hair more than the ratio: 12 mm
        // wanted in 10 gives share times 0.8333 times 0.9999. The share from the eighth step is
        // returned without being measured.
        share *= w / actual * (1 - 1e-4);
    }
    return share;
}

}  // namespace textmetrics
