#pragma once
#include <QRectF>
#include <QString>
#include <QVector>

#include "platform/report/FontSpec.h"
#include "platform/report/PreparedDocument.h"

// The rule that keeps the texts of a page apart. A text stays inside its box and a blank away
// from every text beside it on its line; one that would not is drawn smaller, and a label
// (see Memo::elide) no smaller than kLabelFloor of its size, below which it is cut short with
// "…". A figure is never cut: it is only drawn smaller. A text that has room is left as its
// memo says, and no text moves: it keeps the side (or centre) its alignment holds it by. The
// texts of one group (TextItem::fitGroup) end at one size, the smallest any of them needs, on
// every page their layout prepares.

// How small a label is drawn before it is cut, as a share of its size.
inline constexpr double kLabelFloor = 0.6;

// Fits the texts of the pages of one layout to their rooms, a group's texts alike on all of them.
// labels[p][i] tells whether pages[p].texts[i] may be cut.
void fitTexts(QVector<PreparedPage>& pages, const QVector<QVector<bool>>& labels);

// Where a prepared text's ink lies on the paper (mm): as the painter sets it in its box.
QRectF textInk(const TextItem& text);

// A text as drawn, for checking that none covers another: where it lies (a chart's mark with
// its frame) and in what font.
struct TextBox {
    QRectF rect;  // mm
    QString text;
    FontSpec font;
};

// Every text of the page: the memos' ink and the texts of its charts.
QVector<TextBox> textBoxes(const PreparedPage& page);
