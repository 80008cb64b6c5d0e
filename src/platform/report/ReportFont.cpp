#include "platform/report/ReportFont.h"

#include <QFontDatabase>
#include <QHash>
#include <QPaintDevice>

QString resolvedFontFamily(const QString& family) {
    static QHash<QString, QString> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd()) return *it;

    static const QHash<QString, QString> standIns = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    QString resolved = family;
    if (!QFontDatabase::hasFamily(family)) {
        QString standIn = standIns.value(family.toLower());
        if (!standIn.isEmpty() && QFontDatabase::hasFamily(standIn)) resolved = standIn;
    }
    cache.insert(family, resolved);
    return resolved;
}

QFont reportFont(const FontSpec& spec, double unitsPerMm, const QPaintDevice* device) {
    QFont font(resolvedFontFamily(spec.family));
    // A point is 25.4/72 mm; Qt turns point sizes into device units by the device's own dpi.
    const double dpi = device ? device->logicalDpiY() : 96.0;
    font.setPointSizeF(std::max(0.1, spec.pointSize * 25.4 * unitsPerMm / dpi));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Same glyph advances on screen, printer and PDF, so that columns line up alike.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
