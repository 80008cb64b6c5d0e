#pragma once
#include <QString>

// A font as a layout names it; sizes in points. The painter resolves the family to an installed
// face with the same metrics (Arial prints as Liberation Sans).
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};
