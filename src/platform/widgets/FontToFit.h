#pragma once
#include <QFont>
#include <QString>

// The font, no larger than font, in which text fits room pixels: its size steps down until the
// text fits, but not below smallest (a share of font's size), where the text may still not fit.
// A smallest of 0 shrinks as far as the text needs, down to one pixel.
QFont fontToFit(const QFont& font, const QString& text, double room, double smallest);
