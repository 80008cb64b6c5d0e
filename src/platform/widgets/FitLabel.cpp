#include "platform/widgets/FitLabel.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

namespace {
constexpr double kSmallest = 0.5;  // of the label's own font
}

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

QSize FitLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth(), QLabel::minimumSizeHint().height()};
}

QFont FitLabel::fittedFont() const {
    QFont f = font();
    const double room = contentsRect().width() - 2 * margin();
    const double need = QFontMetricsF(f).horizontalAdvance(text());
    if (need <= room || need <= 0) return f;
    const double scale = std::max(kSmallest, room / need);
    // Text width is not quite proportional to the size: step down until it fits.
    for (double s = scale; s >= kSmallest - 1e-9; s -= 0.02) {
        QFont g = font();
        if (g.pixelSize() > 0)
            g.setPixelSize(std::max(1, int(std::floor(g.pixelSize() * s))));
        else
            g.setPointSizeF(g.pointSizeF() * s);
        f = g;
        if (QFontMetricsF(g).horizontalAdvance(text()) <= room) break;
    }
    return f;
}

QString FitLabel::fittedText() const {
    const int room = contentsRect().width() - 2 * margin();
    return QFontMetrics(fittedFont()).elidedText(text(), Qt::ElideRight, std::max(0, room));
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    p.setFont(fittedFont());
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          fittedText(), foregroundRole());
}
