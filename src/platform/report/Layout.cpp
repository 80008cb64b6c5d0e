/*
 * Gives page geometry and finds chart views and memos across a layout's pages, visiting each
 * page's bands in one order: page header, fixed objects, body bands, then page footer.
 */
#include "platform/report/Layout.h"

QSizeF LayoutPage::size() const {
    // Paper is stored portrait and landscape swaps it, so 210×297 gives 297×210.
    return orientation == Orientation::Portrait ? paperSize : paperSize.transposed();
}

QRectF LayoutPage::printableRect() const {
    // With margins of 10 all round, a 210×297 portrait page gives the rect (10, 10, 190, 277).
    return QRectF(QPointF(0, 0), size()).marginsRemoved(margins);
}

namespace {
template <typename Fn>
void forEachBand(const LayoutPage& page, Fn fn) {
    fn(page.pageHeader);
    fn(page.objects);
    for (const Band& b : page.bands) fn(b);
    fn(page.pageFooter);
}
}  // namespace

const ChartView* Layout::findChart(const QString& name) const {
    const ChartView* found = nullptr;
    for (const LayoutPage& page : pages) {
        // The lambda cannot stop the walk, so the found test keeps the first match; the first page
        // holding the name wins.
        forEachBand(page, [&](const Band& band) {
            for (const ChartView& c : band.charts)
                if (!found && c.name == name) found = &c;
        });
        if (found) break;
    }
    return found;
}

ChartView* Layout::findChart(const QString& name) {
    return const_cast<ChartView*>(std::as_const(*this).findChart(name));
}

const Memo* Layout::findMemo(const QString& name) const {
    const Memo* found = nullptr;
    for (const LayoutPage& page : pages) {
        forEachBand(page, [&](const Band& band) {
            for (const Memo& m : band.memos)
                if (!found && m.name == name) found = &m;
        });
        if (found) break;
    }
    return found;
}

QVector<ChartView*> Layout::charts() {
    QVector<ChartView*> all;
    for (LayoutPage& page : pages) {
        QVector<Band*> bands{&page.pageHeader, &page.objects};
        for (Band& b : page.bands) bands.append(&b);
        bands.append(&page.pageFooter);
        for (Band* band : bands)
            for (ChartView& c : band->charts) all.append(&c);
    }
    return all;
}
