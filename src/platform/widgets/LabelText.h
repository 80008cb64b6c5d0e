#pragma once
#include <QLabel>

// Sets a label's text only when it changes. Qt asks the layouts up to the window again at every
// setText, the same text included, and a tab widget on the way repaints whole: a recalculation
// that rewrote every indicator with its own figures repainted the window.
inline void setLabelText(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}
