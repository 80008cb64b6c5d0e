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

constexpr double kPorMm = 10;

// The text drawn alone on a white image of size pixels, kPorMm pixels a millimetre.
QImage drawn(const TextItem& t, QSize size) {
    PreparedPage page;
    page.texts = {t};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PagePainter::paint(p, page, QPointF(0, 0), kPorMm);
    p.end();
    return img;
}

// A price such as "950000 $/cab" in a right-aligned figure cell a little too narrow for it:
// its first digit must not be cut off (a reader would take it for "50000 $/cab").
TEST(PagePainterTest, AOneLineTextWiderThanItsBoxRunsPastItsEdgeUncut) {
    TextItem t;
    t.rect = QRectF(40, 2, 12, 5.3);  // mm
    t.text = "950000 $/cab";
    t.align = HAlign::Right;

    const QVector<int> ink = inkedColumns(drawn(t, QSize(700, 100)));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.first(), 40 * kPorMm);  // it starts before the box does
    EXPECT_LE(ink.last(), 52 * kPorMm);   // and still ends at the box's right edge
}

// A letter under 49 combining accents (a valid model name) stacks its marks far above its line,
// or below it: they are cut at the text's box instead of covering the lines around it.
TEST(PagePainterTest, GlyphsReachingPastTheTopOrBottomOfTheBoxAreCutThere) {
    const struct {
        char16_t accent;
        VAlign valign;
        bool wrapped;
    } cases[] = {{0x0301, VAlign::Top, false},   {0x0301, VAlign::Bottom, false},
                 {0x0323, VAlign::Top, false},   {0x0323, VAlign::Bottom, false},
                 {0x0301, VAlign::Bottom, true}, {0x0323, VAlign::Top, true}};
    for (const auto& c : cases) {
        TextItem t;
        t.rect = QRectF(5, 20, 60, 5);  // mm
        t.text = QStringLiteral("a") + QString(49, QChar(c.accent));
        t.valign = c.valign;
        t.wordWrap = c.wrapped;
        const QImage img = drawn(t, QSize(700, 500));

        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 200)
                    ++(y >= 20 * kPorMm - 1 && y <= 25 * kPorMm ? inside : outside);
        const std::string what = std::to_string(int(c.accent)) + " " +
                                 std::to_string(int(c.valign)) + " " + std::to_string(c.wrapped);
        EXPECT_GT(inside, 50) << what;
        EXPECT_EQ(outside, 0) << what;
    }
}

}  // namespace
