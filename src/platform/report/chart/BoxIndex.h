#pragma once
#include <QRectF>
#include <vector>

// Boxes filed by the cells of a grid laid over an area, so that the boxes near a given one are
// found without looking at every box: a chart of thousands of bars checks each mark against the
// few bars around it. A box that reaches past the area is filed in the cells at its edge.
class BoxIndex {
public:
    // An area to hold about `count` boxes.
    BoxIndex(const QRectF& area, int count);

    void insert(const QRectF& box, int id);

    // Calls near(id) for the boxes filed in the cells that box covers (some more than once), and
    // stops at the first call that answers true; answers whether one did.
    template <class Near>
    bool any(const QRectF& box, Near near) const {
        const int x0 = column(box.left()), x1 = column(box.right());
        const int y0 = row(box.top()), y1 = row(box.bottom());
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int id : cells_[size_t(y * columns_ + x)])
                    if (near(id)) return true;
        return false;
    }

private:
    int column(double x) const;
    int row(double y) const;

    QRectF area_;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;
};
