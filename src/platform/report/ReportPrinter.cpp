/*
 * Prints a range of a prepared document's pages on a QPrinter, each page scaled to fit the paper
 * and centred on it, then drawn by PagePainter.
 */
#include "platform/report/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>

#include "platform/report/PagePainter.h"

namespace ReportPrinter {

bool print(const PreparedDocument& document, QPrinter& printer, int fromPage, int toPage) {
    if (document.pages.isEmpty()) return true;
    int first = fromPage > 0 ? fromPage : 1;
    // A toPage past the end stops at the last page: 9 on a 5-page document prints pages up to 5.
    int last = toPage > 0 ? std::min(toPage, document.pageCount()) : document.pageCount();
    if (first > last) return true;

    // The whole sheet, so that print, preview and PDF place everything alike.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int i = first; i <= last; ++i) {
        // Starting a new page only between pages keeps the first sheet from coming out blank.
        if (i > first) printer.newPage();
        const PreparedPage& page = document.pages[i - 1];
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF size = page.size();
        // The smaller ratio keeps the whole page on the paper: a 100 by 100 mm page on paper 1000
        // by 2000 units gives 10 units a millimetre and origin (0, 500).
        const double unitsPerMm =
            std::min(paper.width() / size.width(), paper.height() / size.height());
        const QPointF origin((paper.width() - size.width() * unitsPerMm) / 2,
                             (paper.height() - size.height() * unitsPerMm) / 2);
        PagePainter::paint(painter, page, origin, unitsPerMm);
    }
    painter.end();
    return true;
}

}  // namespace ReportPrinter
