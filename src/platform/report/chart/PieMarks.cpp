/*
 * Lays out a pie's marks. PieShape gives points on the rim, the filled outline and how wide the
 * pie reaches at a band of heights. Marks are split by side (right into sides[0], left into
 * sides[1]), trimmed to the largest slices a column can hold, then pushed apart in a downward and
 * an upward pass. pieMarkEdge sets each box's x either against the pie's curve or in one column
 * per side, and crosses and leadersCross test leader segments against boxes so that the caller can
 * choose between those two layouts.
 */
#include "platform/report/chart/PieMarks.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// The height of a column of marks a gap apart.
double columnHeight(const QVector<PieMark>& side, qsizetype count, double gap) {
    double total = 0;
    for (qsizetype i = 0; i < count; ++i) total += side[i].height + gap;
    // n marks have n-1 gaps, so one gap is taken off the sum: heights 10 and 12 with gap 2 give 12
    // + 14 - 2 = 24; a count of 0 gives 0.
    return count > 0 ? total - gap : 0;
}

// The marks of one side that fit, the largest slices' first; in no particular order.
QVector<PieMark> largestThatFit(QVector<PieMark> side, double room, double gap) {
    // Sorted by value, largest first; the stable sort keeps marks of equal value in the order they
    // came in.
    std::stable_sort(side.begin(), side.end(),
                     [](const PieMark& a, const PieMark& b) { return a.value > b.value; });
    qsizetype kept = 0;
    double used = 0;
    for (; kept < side.size(); ++kept) {
        used += side[kept].height + (kept > 0 ? gap : 0);
        // The loop stops at the first mark that overflows, and no smaller mark after it is tried:
        // with room 30, heights of 10 and gap 2, used runs 10, 22, 34, so kept is 2.
        if (used > room) break;
    }
    side.resize(kept);
    return side;
}

// Pushes the marks of a side, top to bottom, apart: down below the one above, then up above
// the one below where the column runs past the bottom, never above the top.
void stack(QVector<PieMark>& side, double top, double bottom, double gap) {
    std::stable_sort(side.begin(), side.end(),
                     [](const PieMark& a, const PieMark& b) { return a.y < b.y; });
    // Downward pass: each mark's top sits at least a gap below the previous mark's bottom, and the
    // first mark's top is no higher than top; with top 0 and height 10, least is 5.
    for (qsizetype i = 0; i < side.size(); ++i) {
        const double h2 = side[i].height / 2;
        const double least = i == 0 ? top + h2 : side[i - 1].y + side[i - 1].height / 2 + gap + h2;
        side[i].y = std::max(side[i].y, least);
    }
    // Upward pass, from the bottom mark. Because largestThatFit left a column no taller than
    // bottom - top, the bounds from this pass never fall below the downward pass's bounds, so no
    // mark ends above top. For an empty side the loop starts at -1 and does not run.
    for (qsizetype i = side.size() - 1; i >= 0; --i) {
        const double h2 = side[i].height / 2;
        const double most =
            i == side.size() - 1 ? bottom - h2 : side[i + 1].y - side[i + 1].height / 2 - gap - h2;
        side[i].y = std::min(side[i].y, most);
    }
}

}  // namespace

QPointF PieShape::at(double degrees, double out, double down) const {
    const double a = qDegreesToRadians(degrees);
    // A zero rx gives a ratio of 1, which avoids dividing by zero. Scaling out by the ratio keeps
    // the grown rim the same shape as the face; y is subtracted because screen y grows downwards.
    const double ratio = rx > 0 ? ry / rx : 1;
    return {centre.x() + (rx + out) * std::cos(a),
            centre.y() - (ry + out * ratio) * std::sin(a) + down};
}

QPainterPath PieShape::outline() const {
    const QRectF top(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    QPainterPath path;
    // Winding fill makes the overlapping ellipses and rectangle fill as one area instead of
    // cancelling where they overlap.
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(top);
    if (depth > 0) {
        path.addEllipse(top.translated(0, depth));
        path.addRect(QRectF(top.left(), centre.y(), top.width(), depth));
    }
    return path;
}

double PieShape::halfWidth(double y0, double y1, double out) const {
    const double ratio = rx > 0 ? ry / rx : 1;
    const double grownX = rx + out, grownY = ry + out * ratio;
    // Between the top face's middle and the wall's foot the pie is as wide as it gets.
    const double upper = centre.y(), lower = centre.y() + depth;
    // A band that overlaps the span from the face's middle to the wall's foot gets the full grown
    // width.
    if (y1 >= upper && y0 <= lower) return grownX;
    const double d = y1 < upper ? upper - y1 : y0 - lower;
    if (d >= grownY) return 0;
    // Outside that span, d is the band's distance from the nearer end, and the ellipse gives x =
    // a·sqrt(1 - (d/b)²): with rx 100, ry 50 and d 30, the result is 100·sqrt(0.64) = 80.
    return grownX * std::sqrt(1 - (d / grownY) * (d / grownY));
}

bool pieColumnsFit(const QVector<PieMark>& marks, double top, double bottom, double gap) {
    QVector<PieMark> sides[2];
    for (const PieMark& m : marks) sides[m.right ? 0 : 1].append(m);
    for (const QVector<PieMark>& side : sides)
        if (columnHeight(side, side.size(), gap) > bottom - top) return false;
    return true;
}

QVector<PieMark> stackPieMarks(QVector<PieMark> marks, double top, double bottom, double gap) {
    QVector<PieMark> sides[2];
    for (const PieMark& m : marks) sides[m.right ? 0 : 1].append(m);
    QVector<PieMark> out;
    for (QVector<PieMark>& side : sides) {
        side = largestThatFit(side, bottom - top, gap);
        stack(side, top, bottom, gap);
        out += side;
    }
    return out;
}

double pieMarkEdge(const PieShape& pie, const PieMark& mark, double reach, double air, bool hug) {
    const double top = mark.y - mark.height / 2 - air, bottom = mark.y + mark.height / 2 + air;
    // The band is widened by air above and below the box; the column case uses rx + reach.
    const double half = hug ? pie.halfWidth(top, bottom, 0) : pie.rx + reach;
    const double cx = pie.centre.x();
    // Whichever lies farther out, the elbow or the pie's side, wins: with cx 200, rx 80, reach 10
    // and no hugging, a right mark starts at max(elbow.x, 290) + air.
    return mark.right ? std::max(mark.elbow.x(), cx + half) + air
                      : std::min(mark.elbow.x(), cx - half) - air;
}

bool crosses(const QLineF& segment, const QRectF& box) {
    // The stretch of the segment within the box (Liang-Barsky), then whether it gets inside.
    const QPointF p = segment.p1(), d = segment.p2() - segment.p1();
    double t0 = 0, t1 = 1;
    const double q[4][2] = {{-d.x(), p.x() - box.left()},
                            {d.x(), box.right() - p.x()},
                            {-d.y(), p.y() - box.top()},
                            {d.y(), box.bottom() - p.y()}};
    // Each edge pair narrows [t0, t1]; a segment parallel to an edge with negative room lies
    // wholly outside it.
    for (const auto& [along, room] : q) {
        if (along == 0) {
            if (room < 0) return false;
            continue;
        }
        const double t = room / along;
        if (along < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The clipped stretch's midpoint must lie strictly inside, so a segment that only touches an
    // edge or a corner does not count.
    const QPointF mid = p + d * ((t0 + t1) / 2);
    return mid.x() > box.left() && mid.x() < box.right() && mid.y() > box.top() &&
           mid.y() < box.bottom();
}

bool leadersCross(const QVector<QPolygonF>& leaders, const QVector<QRectF>& boxes,
                  const QVector<QRectF>& others) {
    for (qsizetype i = 0; i < leaders.size(); ++i)
        for (qsizetype k = 0; k + 1 < leaders[i].size(); ++k) {
            const QLineF segment(leaders[i][k], leaders[i][k + 1]);
            for (qsizetype j = 0; j < boxes.size(); ++j)
                if (j != i && crosses(segment, boxes[j])) return true;
            for (const QRectF& o : others)
                if (crosses(segment, o)) return true;
        }
    return false;
}
