#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/report/PagePainter.h"
#include "platform/report/TextFit.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/chart/ChartCanvas.h"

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

// Where the ink of the image lies across it (device units, left and right).
std::pair<int, int> inkSpan(const QImage& img) {
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 192) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    return {left, right};
}

// A figure the fitting drew smaller and labels at their memos' sizes, drawn by a page (a memo)
// and by a chart, on screens at the preview's zooms and on printers: the glyphs come out where
// they were measured, give or take a device pixel, so that texts the fitting kept a blank
// apart stay apart. The font engine sets glyphs at whole pixel sizes: 9.51 points drawn at a
// screen's own size at 75 % came out at 10, 5 % wider, into the label beside it.
TEST(PagePainterTest, TextsAreDrawnWhereTheyWereMeasuredOnEveryDevice) {
    const struct {
        double size;
        bool bold;
        const char* text;
    } texts[] = {{9.51, false, "6,733895E37"},
                 {10, true, "Vientres preñados"},
                 {11, true, "Producción de carne"},
                 {14, false, "Resultados Físicos"},
                 {8 * 0.6, false, "Vaq. repos. interna 16,2 %"}};
    const double screen = 96 / 25.4;
    const double unitsPerMm[] = {0.5 * screen, 0.75 * screen, screen,     1.25 * screen,
                                 1.5 * screen, 2 * screen,    8 * screen, 300 / 25.4,
                                 600 / 25.4,   1200 / 25.4};
    const QRectF rect(10, 2, 60, 6);  // mm, the text right-aligned in it
    for (double u : unitsPerMm)
        for (const auto& c : texts)
            for (bool chart : {false, true}) {
                const std::string what = std::string(c.text) + (chart ? " in a chart" : "") +
                                         " at " + std::to_string(u) + " units a mm";
                QImage img((QSizeF(80, 10) * u).toSize(), QImage::Format_RGB32);
                img.fill(Qt::white);
                QPainter p(&img);
                TextItem t;
                t.rect = rect;
                t.text = QString::fromUtf8(c.text);
                t.font.pointSize = c.size;
                t.font.bold = c.bold;
                t.align = HAlign::Right;
                QRectF measured;  // device units
                if (chart) {
                    const ChartView view;
                    ChartCanvas canvas(&p, view, view, QRectF(QPointF(), img.size()), u,
                                       QLocale::c());
                    canvas.text(QRectF(rect.topLeft() * u, rect.size() * u),
                                Qt::AlignRight | Qt::AlignVCenter, t.text, t.font,
                                ChartTextRole::Number);
                    measured = canvas.texts().constLast().box;
                } else {
                    PreparedPage page;
                    page.texts = {t};
                    PagePainter::paint(p, page, QPointF(0, 0), u);
                    const QRectF ink = textInk(t);
                    measured = QRectF(ink.topLeft() * u, ink.size() * u);
                }
                p.end();
                const auto [left, right] = inkSpan(img);
                EXPECT_GE(left, measured.left() - 1) << what;
                EXPECT_LE(right, measured.right() + 1) << what;
                EXPECT_GE(right - left, measured.width() * 0.95 - 2) << what;
            }
}

}  // namespace
