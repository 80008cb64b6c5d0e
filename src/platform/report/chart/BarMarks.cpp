#include "platform/report/chart/BarMarks.h"

#include <algorithm>
#include <numeric>

#include "platform/report/chart/BoxIndex.h"
#include "platform/report/chart/ChartCanvas.h"

namespace {

class Placer {
public:
    Placer(ChartCanvas& canvas, const QVector<ChartBar>& bars, const QVector<BarMark>& marks,
           const QRectF& bounds, bool vertical)
        : cv_(canvas),
          bars_(bars),
          marks_(marks),
          bounds_(bounds),
          vertical_(vertical),
          index_(canvas.rect(), int(bars.size())) {
        for (int i = 0; i < bars_.size(); ++i) {
            barBounds_.append(bars_[i].outline.boundingRect());
            index_.insert(barBounds_[i], i);
        }
    }

    void place(const FontSpec& font);

private:
    QRectF boxAt(const BarMark& m, const QSizeF& sz) const;
    bool touchesOtherBar(const QRectF& box, int own) const;
    bool hasRoom(const QRectF& box, int bar, const FontSpec& f) const;
    int tryFont(const FontSpec& f, const QVector<int>& order, QVector<QRectF>& boxes);

    ChartCanvas& cv_;
    const QVector<ChartBar>& bars_;
    const QVector<BarMark>& marks_;
    QRectF bounds_;
    bool vertical_;
    QVector<QRectF> barBounds_;  // of each bar's outline
    BoxIndex index_;             // the bars filed by where they lie
};

// The box of a mark of size sz at its anchor.
QRectF Placer::boxAt(const BarMark& m, const QSizeF& sz) const {
    QRectF b(QPointF(), sz);
    if (vertical_) {
        b.moveLeft(m.anchor.x() - sz.width() / 2);
        m.outward ? b.moveBottom(m.anchor.y()) : b.moveTop(m.anchor.y());
    } else {
        b.moveTop(m.anchor.y() - sz.height() / 2);
        m.outward ? b.moveLeft(m.anchor.x()) : b.moveRight(m.anchor.x());
    }
    return b;
}

// Whether box, with its frame, touches a bar of another category than bars_[own]'s, of whatever
// series. The bars of one category stand side by side, so a mark may reach over its own bar's
// neighbours in the other series.
bool Placer::touchesOtherBar(const QRectF& box, int own) const {
    const double frame = cv_.mm(0.1);
    const QRectF grown = box.adjusted(-frame, -frame, frame, frame);
    const QPolygonF area(grown);
    return index_.any(grown, [&](int i) {
        const ChartBar& b = bars_[i];
        return b.point != bars_[own].point && barBounds_[i].intersects(grown) &&
               b.outline.intersects(area);
    });
}

// Whether a mark's box lies in the bounds, clear of other categories' bars and of the texts set.
bool Placer::hasRoom(const QRectF& box, int bar, const FontSpec& f) const {
    return bounds_.contains(box) && !touchesOtherBar(box, bar) && cv_.clear(box, f);
}

// Records the marks that have room in font f, in the order given, and their boxes; answers how
// many had room.
int Placer::tryFont(const FontSpec& f, const QVector<int>& order, QVector<QRectF>& boxes) {
    boxes.fill(QRectF(), marks_.size());
    int count = 0;
    const double hair = cv_.mm(1e-6);
    for (int i : order) {
        const BarMark& m = marks_[i];
        // A box no wider than the frame around the text, a hair smaller, lies inside the mark's
        // box: where it has no room the mark has none, and its text need not be measured.
        const QRectF least = boxAt(m, {cv_.mm(1.6), cv_.markBoxHeight(f, m.text)})
                                 .adjusted(hair, hair, -hair, -hair);
        if (!hasRoom(least, m.bar, f)) continue;
        const QRectF b = boxAt(m, cv_.markBoxSize(f, m.text));
        if (!hasRoom(b, m.bar, f)) continue;
        boxes[i] = b;
        cv_.record({b, m.text, f, ChartTextRole::Mark, m.bar});
        ++count;
    }
    return count;
}

void Placer::place(const FontSpec& font) {
    QVector<int> order(marks_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return marks_[a].magnitude > marks_[b].magnitude; });
    const qsizetype before = cv_.texts().size();
    QVector<QRectF> boxes, best;
    FontSpec bestFont = font;
    int bestCount = -1;
    for (double scale : ChartCanvas::kMarkScales) {
        const FontSpec f = textmetrics::scaled(font, scale);
        cv_.keepTexts(before);
        const int count = tryFont(f, order, boxes);
        if (count > bestCount) {
            bestCount = count;
            best = boxes;
            bestFont = f;
        }
        if (count == marks_.size()) break;
    }
    cv_.keepTexts(before);
    for (int i = 0; i < best.size(); ++i)
        if (!best[i].isNull()) cv_.markBox(best[i], bestFont, marks_[i].text, marks_[i].bar);
}

}  // namespace

void placeBarMarks(ChartCanvas& canvas, const QVector<ChartBar>& bars,
                   const QVector<BarMark>& marks, const QRectF& bounds, const FontSpec& font,
                   bool vertical) {
    Placer(canvas, bars, marks, bounds, vertical).place(font);
}
