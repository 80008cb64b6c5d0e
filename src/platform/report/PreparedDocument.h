#pragma once
#include <QLineF>
#include <QLocale>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include "platform/report/ChartView.h"
#include "platform/report/FontSpec.h"
#include "platform/report/Layout.h"

// Prepared pages: what a report looks like once its variables and rows are in, as a display
// list in millimetres from the paper's top-left corner. One painter draws it for the preview,
// the printer and the PDF.

// A text in its box, as it is drawn: preparing fits every text to its room (TextFit.h), so its
// font may be smaller than its memo's.
struct TextItem {
    QRectF rect;  // mm
    QString text;
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    QColor color = Qt::black;
    bool elide = false;  // drawn cut short to its box, ending in "…"
    QString fitGroup;    // fitted to one size with the texts of its group (Memo::fitGroup)

    // Where the painter sets the text: the box less a gap at the sides and the top.
    QRectF inner() const { return rect.adjusted(kGapX, kGapY, -kGapX, 0); }
    static constexpr double kGapX = 0.5;   // mm
    static constexpr double kGapY = 0.25;  // mm
};

struct LineItem {
    QLineF line;        // mm
    double weight = 1;  // points
    QColor color = Qt::black;
};

struct ChartItem {
    QRectF rect;      // mm
    ChartView chart;  // a copy with the data it had when prepared
    QLocale locale;   // for the numbers of its marks and axes
};

struct PreparedPage {
    QSizeF paperSize{210, 297};  // mm, portrait
    Orientation orientation = Orientation::Portrait;
    QVector<ChartItem> charts;
    QVector<LineItem> lines;
    QVector<TextItem> texts;

    QSizeF size() const {
        return orientation == Orientation::Portrait ? paperSize : paperSize.transposed();
    }
    // The page's texts in reading order (top to bottom, then left to right), one a line.
    QString plainText() const;
};

struct FindHit {
    int page = 0;  // 0-based
    int text = 0;  // index into the page's texts
    bool operator==(const FindHit&) const = default;
};

// The pages of one previewed document. Several reports may prepare into it one after another.
class PreparedDocument {
public:
    QVector<PreparedPage> pages;
    QString title;           // of the last report prepared into it
    QString defaultPdfName;  // likewise: what the export proposes, without extension

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    void clear();

    // Text items holding what (case-insensitive by default), in page order and, within a page,
    // in reading order.
    QVector<FindHit> find(const QString& what, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
};
