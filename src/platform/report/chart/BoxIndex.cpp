#include "platform/report/chart/BoxIndex.h"

#include <algorithm>
#include <cmath>

namespace {
// Cells along a side: about one box a cell, never so many that the empty ones cost more than
// the look-ups save.
int cellsAlong(int count) { return std::clamp(int(std::ceil(std::sqrt(double(count)))), 1, 512); }

int cellOf(double v, double start, double length, int cells) {
    const double at = (v - start) / length * cells;
    if (!(at > 0)) return 0;  // before the area, or not a number
    return at >= cells ? cells - 1 : int(at);
}
}  // namespace

BoxIndex::BoxIndex(const QRectF& area, int count)
    : area_(area.normalized()), columns_(cellsAlong(count)), rows_(cellsAlong(count)) {
    cells_.resize(size_t(columns_) * size_t(rows_));
}

int BoxIndex::column(double x) const { return cellOf(x, area_.left(), area_.width(), columns_); }

int BoxIndex::row(double y) const { return cellOf(y, area_.top(), area_.height(), rows_); }

void BoxIndex::insert(const QRectF& box, int id) {
    const int x0 = column(box.left()), x1 = column(box.right());
    const int y0 = row(box.top()), y1 = row(box.bottom());
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells_[size_t(y * columns_ + x)].push_back(id);
}
