/*
 * Tests ChartSeries input and mark texts, then renders charts with ChartPainter and inspects the
 * result in two ways. Pixel tests paint on white and count exact palette colours to check shares,
 * 3-D walls, bar direction and empty input. Layout tests pass a ChartPlacement to paint and check
 * the recorded rectangles of bars, marks, labels and title against each other. Images are sized at
 * 4 pixels per millimetre of the chart's rect, matching the scale passed to paint.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ReportTestSupport.h"
#include "platform/report/ChartPainter.h"
#include "platform/report/ReportError.h"

namespace {

const QLocale kEs(QLocale::Spanish, QLocale::Argentina);

// setData's string overload splits both texts at ";" and parses the values with the given locale;
// labels and values are kept as separate lists of their own lengths.
TEST(ChartSeriesTest, FixedDataFromTwoListsJoinedBySemicolons) {
    struct Case {
        const char* labels;
        const char* values;
        QStringList wantLabels;
        QVector<double> wantValues;
    };
    const Case cases[] = {
        {"Toros;Vacas", "3;12,5", {"Toros", "Vacas"}, {3, 12.5}},
        {"Toros;Vacas;", "3;-1250;", {"Toros", "Vacas"}, {3, -1250}},  // a trailing ";" adds none
        {"", "", {}, {}},
        {"Uno", "1;2", {"Uno"}, {1, 2}},  // as many points as values; the second unlabelled
    };
    for (const Case& c : cases) {
        ChartSeries s;
        s.setData(c.labels, c.values, kEs);
        EXPECT_EQ(s.labels, c.wantLabels) << c.labels;
        EXPECT_EQ(s.values, c.wantValues) << c.values;
    }
    ChartSeries s;
    s.setData("Uno", "1;2", kEs);
    EXPECT_EQ(s.pointCount(), 2);
    EXPECT_EQ(s.label(1), "");
    // A value that does not parse in the locale makes setData throw ReportError.
    EXPECT_THROW(s.setData("a", "1.5x", kEs), ReportError);
    EXPECT_EQ(s.values, (QVector<double>{1, 2}));  // unchanged by the failure
}

// Point 1 holds 3750 of a 5000 total, so its percent under "##0.0%" is 75,0%, and its value under
// "#,##0 ha" is "3.750 ha".
TEST(ChartSeriesTest, MarkTexts) {
    ChartSeries s;
    s.setData(QStringList{"Campo natural", "Avena"}, QVector<double>{1250, 3750});
    s.valueFormat = "#,##0 ha";
    s.percentFormat = "##0.0%";
    struct Case {
        ChartMarks marks;
        QString want;
    };
    const Case cases[] = {
        {ChartMarks::None, ""},
        {ChartMarks::Label, "Avena"},
        {ChartMarks::Value, "3.750 ha"},
        {ChartMarks::Percent, "75,0%"},
        {ChartMarks::LabelValue, "Avena 3.750 ha"},
        {ChartMarks::LabelPercent, "Avena 75,0%"},
    };
    for (const Case& c : cases) {
        s.marks = c.marks;
        EXPECT_EQ(ChartPainter::markText(s, 1, kEs), c.want);
    }
    s.marks = ChartMarks::LabelValue;
    // The fourth argument replaces the space between label and value, here with a line break.
    EXPECT_EQ(ChartPainter::markText(s, 0, kEs, '\n'), "Campo natural\n1.250 ha");
    // An index past the series' two points yields an empty text rather than failing.
    EXPECT_EQ(ChartPainter::markText(s, 5, kEs), "");
}

// Draws a chart on white at 4 pixels per mm.
QImage render(const ChartView& c) {
    // The 160 by 100 mm rect of chart() becomes a 640 by 400 pixel image.
    QImage img(int(c.rect.width() * 4), int(c.rect.height() * 4), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ChartPainter::paint(p, c, QRectF(0, 0, img.width(), img.height()), 4, kEs);
    return img;
}

// Counts pixels whose rgb equals the colour exactly, so antialiased edges are not counted; a null
// area means the whole image.
int countColor(const QImage& img, const QColor& c, QRect area = QRect()) {
    if (area.isNull()) area = img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) == c.rgb()) ++n;
    return n;
}

// One series labelled P0, P1 and so on, with one label per value.
ChartView chart(ChartKind kind, QVector<double> values) {
    ChartView c;
    c.kind = kind;
    c.rect = QRectF(0, 0, 160, 100);
    c.title = "Título";
    QStringList labels;
    for (int i = 0; i < values.size(); ++i) labels << QStringLiteral("P%1").arg(i);
    c.seriesAt(0).setData(labels, values);
    return c;
}

// Each of three points must show its palette colour on more than 50 pixels, for each kind, flat
// and 3-D.
TEST(ChartPainterTest, EveryPointGetsItsOwnColour) {
    for (ChartKind kind : {ChartKind::Pie, ChartKind::VerticalBars, ChartKind::HorizontalBars})
        for (bool d3 : {false, true}) {
            ChartView c = chart(kind, {30, 20, 50});
            c.view3D = d3;
            c.elevation = kind == ChartKind::Pie ? 315 : 345;
            QImage img = render(c);
            for (int i = 0; i < 3; ++i)
                EXPECT_GT(countColor(img, ChartPainter::paletteColor(i)), 50)
                    << "kind " << int(kind) << " 3D " << d3 << " point " << i;
        }
}

// Marks are turned off so no text covers slice pixels; with values 75 and 25, colour 0 should take
// 75% of the coloured pixels, within 0.02.
TEST(ChartPainterTest, PieSlicesFollowTheirShareAndTheThreeDViewShowsAWall) {
    ChartView c = chart(ChartKind::Pie, {75, 25});
    c.seriesAt(0).marks = ChartMarks::None;
    QImage flat = render(c);
    double a = countColor(flat, ChartPainter::paletteColor(0));
    double b = countColor(flat, ChartPainter::paletteColor(1));
    EXPECT_NEAR(a / (a + b), 0.75, 0.02);

    c.view3D = true;
    c.elevation = 315;
    QImage tilted = render(c);
    // In 3-D the slice's side is drawn in its colour darkened by 130, which never appears in the
    // flat pie.
    EXPECT_GT(countColor(tilted, ChartPainter::paletteColor(0).darker(130)), 100);
    EXPECT_EQ(countColor(flat, ChartPainter::paletteColor(0).darker(130)), 0);
}

// A title of a letter under 49 accents is cut at its box: nothing is drawn above the chart.
TEST(ChartPainterTest, GlyphsReachingPastTheBoxOfTheirTextAreCutThere) {
    // The title is "a" followed by 49 combining accents, whose glyphs stack far above the letter.
    ChartView c = chart(ChartKind::Pie, {75, 25});
    c.title = QStringLiteral("a") + QString(49, QChar(0x0301));
    const double porMm = 4;
    QImage img(int(160 * porMm), int(160 * porMm), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The chart is painted into a box starting 60 mm down, so rows above 240 pixels must stay
    // white.
    ChartPainter::paint(p, c, QRectF(0, 60 * porMm, 100 * porMm, 80 * porMm), porMm, kEs);
    // Ending the painter finishes drawing before pixels are read.
    p.end();
    int above = 0, title = 0;
    for (int y = 0; y < 70 * porMm; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) ++(y < 60 * porMm ? above : title);
    EXPECT_EQ(above, 0);
    EXPECT_GT(title, 10);
}

TEST(ChartPainterTest, NegativeBarsHangBelowTheZeroLine) {
    // With values 100 and -50, the two points get palette colours 0 and 1.
    ChartView c = chart(ChartKind::VerticalBars, {100, -50});
    c.seriesAt(0).marks = ChartMarks::None;
    QImage img = render(c);
    // Rows holding the first (positive) bar lie above those of the second (negative) one.
    auto rows = [&](const QColor& col) {
        // Starts with the top at the image height and the bottom at -1, so a colour that is absent
        // keeps bottom at -1, which the ASSERTs below reject.
        int top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == col.rgb()) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair(top, bottom);
    };
    auto [posTop, posBottom] = rows(ChartPainter::paletteColor(0));
    auto [negTop, negBottom] = rows(ChartPainter::paletteColor(1));
    ASSERT_GE(posBottom, 0);
    ASSERT_GE(negBottom, 0);
    // The positive bar must end where the negative one starts, with 2 pixels of slack at the zero
    // line.
    EXPECT_LE(posBottom, negTop + 2);
    // Bar heights follow the values: 100 against 50 gives a ratio of 2, within 0.15.
    EXPECT_NEAR(double(posBottom - posTop) / (negBottom - negTop), 2.0, 0.15);
}

TEST(ChartPainterTest, EmptyAndZeroSeriesDrawWithoutBars) {
    for (ChartKind kind : {ChartKind::Pie, ChartKind::VerticalBars, ChartKind::HorizontalBars}) {
        // Both an empty series and all-zero values must leave colour 0 undrawn.
        for (QVector<double> values : {QVector<double>{}, QVector<double>{0, 0}}) {
            QImage img = render(chart(kind, values));
            EXPECT_EQ(countColor(img, ChartPainter::paletteColor(0)), 0);
        }
        ChartView none = chart(kind, {});
        none.series.clear();
        // A chart with no series at all is only rendered, so it has to paint without failing.
        render(none);
    }
}

TEST(ChartPainterTest, TwoSeriesOfHorizontalBarsBothShow) {
    ChartView c = chart(ChartKind::HorizontalBars, {10, 20});
    ChartSeries& second = c.seriesAt(1);
    second.setData(QStringList{"P0", "P1"}, QVector<double>{5, 8});
    second.colorEachPoint = false;
    second.color = QColor(0, 0, 150);
    c.seriesAt(0).colorEachPoint = false;
    c.seriesAt(0).color = QColor(0, 200, 0);
    QImage img = render(c);
    EXPECT_GT(countColor(img, QColor(0, 200, 0)), 100);
    EXPECT_GT(countColor(img, QColor(0, 0, 150)), 100);
}

// The bars of a chart of the cost chart's size, painted at 4 units per mm.
QVector<ChartBar> paintedBars(ChartKind kind, int items, int series, bool view3D) {
    ChartView c;
    c.kind = kind;
    c.rect = QRectF(15.6, 145, 158.8, 105.8);
    c.title = "Composición del costo de producción";
    c.view3D = view3D;
    for (int s = 0; s < series; ++s) {
        QStringList labels;
        QVector<double> values;
        for (int i = 0; i < items; ++i) {
            labels << QStringLiteral("Insumo %1").arg(i);
            values << ((i * 37) % 11 + 1) * 500.0 / (s + 1);
        }
        c.seriesAt(s).setData(labels, values);
    }
    QImage img(635, 423, QImage::Format_RGB32);
    QPainter p(&img);
    ChartPlacement placed;
    ChartPainter::paint(p, c, img.rect(), 4, kEs, &placed);
    return placed.bars;
}

// However many the categories, a bar, with its top and side in 3-D, covers no bar of another
// category: the 3-D depth thins to the gap between them, and stays drawn.
TEST(ChartPainterTest, BarsOfManyCategoriesNeverCoverOneAnother) {
    for (ChartKind kind : {ChartKind::VerticalBars, ChartKind::HorizontalBars})
        for (int items : {7, 59, 500})
            for (int series : {1, 2})
                for (bool d3 : {false, true}) {
                    SCOPED_TRACE("kind " + std::to_string(int(kind)) + ", " +
                                 std::to_string(items) + " items, " + std::to_string(series) +
                                 " series, 3D " + std::to_string(d3));
                    const QVector<ChartBar> bars = paintedBars(kind, items, series, d3);
                    // Every point of every series must produce one bar, even at 500 categories.
                    ASSERT_EQ(bars.size(), items * series);
                    QVector<QRectF> boxes(items);  // of each category's bars
                    for (const ChartBar& b : bars) {
                        // Unites the outlines of all series' bars of a category into one box; an
                        // empty QRectF joined with a box gives that box.
                        boxes[b.point] |= b.outline.boundingRect();
                        if (!d3) continue;
                        // In 3-D, outline vertices 1 to 2 form the depth edge, which must go right
                        // and up (negative y); a positive length shows the depth was thinned to
                        // the gap, not dropped.
                        const QPointF depth = b.outline.value(2) - b.outline.value(1);
                        ASSERT_GT(depth.x(), 0);
                        ASSERT_LT(depth.y(), 0);
                    }
                    // No two categories' boxes may touch, whatever the count of categories.
                    for (int i = 0; i < items; ++i)
                        for (int j = i + 1; j < items; ++j)
                            ASSERT_FALSE(boxes[i].intersects(boxes[j]))
                                << "categories " << i << " and " << j;
                }
}

}  // namespace

namespace {

// Many items: no mark covers another, the title or the chart's edge, whatever the kind.
TEST(ChartPainterTest, MarksOfManyItemsNeitherOverlapNorLeaveTheChart) {
    struct Case {
        ChartKind kind;
        int items;
        int series;
        ChartMarks marks;
        int leastFlat, least3D;  // marks that must still be drawn
    };
    // A mark wider than its bar's slot stays only where no bar of a neighbouring category
    // stands in its way; in 3-D it sits over its bar's top, half a depth to the right, where
    // the neighbours' tops and sides stand too.
    const Case cases[] = {
        {ChartKind::Pie, 12, 1, ChartMarks::LabelPercent, 12, 12},
        {ChartKind::Pie, 55, 1, ChartMarks::LabelPercent, 30, 30},
        {ChartKind::VerticalBars, 12, 1, ChartMarks::LabelValue, 12, 4},
        {ChartKind::VerticalBars, 55, 1, ChartMarks::LabelValue, 15, 5},
        // Two marks would come too near the next bar's; they stay by their bars, so are left out.
        {ChartKind::HorizontalBars, 12, 2, ChartMarks::Value, 22, 22},
        {ChartKind::HorizontalBars, 55, 2, ChartMarks::LabelPercent, 24, 20},
        {ChartKind::VerticalBars, 55, 2, ChartMarks::Value, 24, 5},
    };
    for (const Case& c : cases)
        for (bool d3 : {false, true}) {
            ChartView v;
            v.kind = c.kind;
            v.rect = QRectF(0, 0, 180, 110);
            v.title = "Composición de los gastos directos de producción";
            v.leftAxisTitle = "Pesos";
            v.bottomAxisTitle = "Rubros";
            v.view3D = d3;
            v.elevation = c.kind == ChartKind::Pie ? 315 : 345;
            for (int s = 0; s < c.series; ++s) {
                QStringList labels;
                QVector<double> values;
                for (int i = 0; i < c.items; ++i) {
                    labels << QStringLiteral("Gasto número %1").arg(i);
                    // Each series uses the same pattern, scaled by s + 1, so the second series'
                    // bars are twice the first's.
                    values << ((i * 37) % 11 + 1) * 1000.5 * (s + 1);
                }
                v.seriesAt(s).setData(labels, values);
                v.seriesAt(s).marks = c.marks;
            }
            // 720 by 440 pixels is the 180 by 110 mm rect at the 4 per mm passed to paint.
            const QRectF page(0, 0, 720, 440);  // the chart fills its page
            QImage img(page.size().toSize(), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            ChartPlacement placed;
            ChartPainter::paint(p, v, page, 4, kEs, &placed);
            const std::string what = "kind " + std::to_string(int(c.kind)) + " items " +
                                     std::to_string(c.items) + " 3D " + std::to_string(d3);
            // Dropping overlapping marks is allowed, but no more than leaves the case's minimum.
            EXPECT_GE(placed.marks.size(), d3 ? c.least3D : c.leastFlat) << what;
            EXPECT_FALSE(placed.title.isEmpty()) << what;
            for (int i = 0; i < placed.marks.size(); ++i) {
                const QRectF& m = placed.marks[i];
                // Every placed mark must lie inside the page, clear of the title and of every
                // other mark; axis labels are checked the same way below.
                EXPECT_TRUE(page.contains(m)) << what << " mark " << i;
                EXPECT_FALSE(m.intersects(placed.title)) << what << " mark " << i;
                for (int j = i + 1; j < placed.marks.size(); ++j)
                    EXPECT_FALSE(m.intersects(placed.marks[j]))
                        << what << " marks " << i << ", " << j;
            }
            for (int i = 0; i < placed.labels.size(); ++i) {
                EXPECT_TRUE(page.contains(placed.labels[i])) << what << " label " << i;
                for (int j = i + 1; j < placed.labels.size(); ++j)
                    EXPECT_FALSE(placed.labels[i].intersects(placed.labels[j]))
                        << what << " labels " << i << ", " << j;
            }
            // Only bar charts have axis labels, so at least one must be placed there; a pie may
            // have none.
            if (c.kind != ChartKind::Pie) {
                EXPECT_GT(placed.labels.size(), 0) << what;
            }
        }
}

}  // namespace
