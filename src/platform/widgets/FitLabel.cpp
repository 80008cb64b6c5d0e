/*
 * Draws a single-line label whose text shrinks to fit the present width; when eliding, it stops at
 * half size and cuts the rest with an ellipsis. Each paint derives fittedFont and fittedText from
 * room().
 */
#include "platform/widgets/FitLabel.h"

#include <QPainter>
#include <QStyle>

#include "platform/widgets/FontToFit.h"

namespace {
constexpr double kSmallest = 0.5;  // of the label's own font
}

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // The ignored horizontal policy lets layouts give any width, however long the text.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

QSize FitLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth(), QLabel::minimumSizeHint().height()};
}

void FitLabel::setElides(bool elides) {
    if (elides_ == elides) return;
    elides_ = elides;
    update();
}

// The margin counts on both sides, matching the rectangle paintEvent draws into.
double FitLabel::room() const { return contentsRect().width() - 2 * margin(); }

QFont FitLabel::fittedFont() const {
    return fontToFit(font(), text(), room(), elides_ ? kSmallest : 0);
}

QString FitLabel::fittedText() const {
    if (!elides_) return text();
    const int width = int(room());
    return QFontMetrics(fittedFont()).elidedText(text(), Qt::ElideRight, std::max(0, width));
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    p.setFont(fittedFont());
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          fittedText(), foregroundRole());
}
