#pragma once
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

// Where the marks of a pie go: in a column on each side of the pie, clear of it and of one
// another, each joined to its slice by a leader line that crosses no mark. Device units.

// The pie as drawn: its top face, an ellipse, and the wall below it in a 3-D view.
struct PieShape {
    QPointF centre;  // of the top face
    double rx = 0, ry = 0;
    double depth = 0;  // of the wall

    // The point at `degrees` (counter-clockwise from three o'clock) `out` beyond the top face's
    // rim (out scaled as the face is), lowered by `down`.
    QPointF at(double degrees, double out, double down) const;
    // The top face and the wall as one area.
    QPainterPath outline() const;
    // How far the pie, grown by `out` all round as `at` grows it, reaches to either side of its
    // centre at any height from y0 to y1; 0 where it reaches none of them.
    double halfWidth(double y0, double y1, double out) const;
};

// A slice's mark: where its leader starts (on the slice) and bends (beyond the rim), its side,
// the size of its slice, its height and where its middle stands.
struct PieMark {
    int point = 0;
    QPointF edge, elbow;
    bool right = true;
    double value = 0;
    double height = 0;
    double y = 0;
};

// Whether the marks of each side, a gap apart, fit between top and bottom.
bool pieColumnsFit(const QVector<PieMark>& marks, double top, double bottom, double gap);

// The marks stacked on each side between top and bottom, a gap apart, each as near the height
// of its elbow as the others let it; where a side's marks do not all fit, the smallest slices'
// are left out until the rest do.
QVector<PieMark> stackPieMarks(QVector<PieMark> marks, double top, double bottom, double gap);

// Where a mark's box begins on the side of the pie, `air` beyond its elbow. Hugging the pie, it
// keeps `air` from the pie at the box's own heights; otherwise every mark of a side stands in
// one column `air` beyond the pie's widest point grown by `reach` (where the elbows lie), and
// no leader can reach another mark.
double pieMarkEdge(const PieShape& pie, const PieMark& mark, double reach, double air, bool hug);

// Whether a segment passes through the inside of a box (touching its edge is not crossing).
bool crosses(const QLineF& segment, const QRectF& box);

// Whether a leader (leaders[i], of boxes[i]) crosses any other box, or any of others.
bool leadersCross(const QVector<QPolygonF>& leaders, const QVector<QRectF>& boxes,
                  const QVector<QRectF>& others);
