#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/report/PagePainter.h"

namespace {

// Columns of the image (0 .. width) that hold ink.
QVector<int> inkedColumns(const QImage& img) {
    QVector<int> cols;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                cols << x;
                break;
            }
    return cols;
}

// A price such as "950000 $/cab" in a right-aligned figure cell a little too narrow for it:
// its first digit must not be cut off (a reader would take it for "50000 $/cab").
TEST(PagePainterTest, AOneLineTextWiderThanItsBoxRunsPastItsEdgeUncut) {
    PreparedPage page;
    TextItem t;
    t.rect = QRectF(40, 2, 12, 5.3);  // mm
    t.text = "950000 $/cab";
    t.align = HAlign::Right;
    page.texts = {t};

    const double porMm = 10;
    QImage img(700, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PagePainter::paint(p, page, QPointF(0, 0), porMm);
    p.end();

    const QVector<int> ink = inkedColumns(img);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.first(), 40 * porMm);  // it starts before the box does
    EXPECT_LE(ink.last(), 52 * porMm);   // and still ends at the box's right edge
}

}  // namespace
