// Where a chart's texts go: thinned axis numbers, marks that stay by their bars, and the same
// layout whether the chart is drawn or only laid out.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "platform/report/ChartPainter.h"
#include "platform/report/TextMetrics.h"

namespace {

const QLocale kEs(QLocale::Spanish, QLocale::Argentina);

// A chart of a cost listing's kind: long labels, marks with units.
ChartView crowded(ChartKind kind, int items, int series, bool view3D, double top) {
    ChartView v;
    v.kind = kind;
    v.rect = QRectF(15.6, 145, 158.8, 105.8);
    v.title = "Composición del costo de producción";
    v.bottomAxisTitle = "$";
    v.view3D = view3D;
    v.elevation = kind == ChartKind::Pie ? 315 : 345;
    for (int s = 0; s < series; ++s) {
        QStringList labels;
        QVector<double> values;
        for (int i = 0; i < items; ++i) {
            labels << QStringLiteral("Suplemento mineral del lote %1").arg(i);
            values << top * ((i * 37) % 11 + 1) / 11 / (s + 1);
        }
        ChartSeries& se = v.seriesAt(s);
        se.setData(labels, values);
        se.marks = ChartMarks::Value;
        se.valueFormat = s == 0 ? "#,##0 $/cab." : "#,##0 $/ha";
    }
    return v;
}

// No two texts of the chart on one line within a blank of each other, none outside the chart.
void expectApart(const QVector<TextBox>& texts, const QRectF& chart, const std::string& what) {
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(chart.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(texts[i].rect))
            << what << ": " << texts[i].text.toStdString();
        for (int j = i + 1; j < texts.size(); ++j) {
            const QRectF &a = texts[i].rect, &b = texts[j].rect;
            if (a.top() >= b.bottom() || b.top() >= a.bottom()) continue;
            const double gap = std::max(b.left() - a.right(), a.left() - b.right());
            const double blank =
                std::min(textmetrics::blank(texts[i].font), textmetrics::blank(texts[j].font));
            EXPECT_GE(gap, blank - 1e-6) << what << ": " << texts[i].text.toStdString() << " and "
                                         << texts[j].text.toStdString();
        }
    }
}

QVector<TextBox> numbers(const QVector<TextBox>& texts) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]+$"));
    QVector<TextBox> out;
    for (const TextBox& t : texts)
        if (number.match(t.text).hasMatch()) out << t;
    return out;
}

TEST(ChartTextsTest, AxisNumbersAreThinnedUntilEachHasRoom) {
    struct Case {
        ChartKind kind;
        int items;
        int series;
        double top;  // largest value
    };
    // Values up to 17,500 make steps of 2,500 and five-digit numbers.
    const Case cases[] = {
        {ChartKind::HorizontalBars, 55, 2, 17000}, {ChartKind::HorizontalBars, 12, 2, 17000},
        {ChartKind::HorizontalBars, 12, 1, 1.7e9}, {ChartKind::VerticalBars, 55, 1, 17000},
        {ChartKind::VerticalBars, 7, 1, 1.7e9},
    };
    for (const Case& c : cases)
        for (bool d3 : {false, true}) {
            const ChartView v = crowded(c.kind, c.items, c.series, d3, c.top);
            const std::string what = "kind " + std::to_string(int(c.kind)) + ", " +
                                     std::to_string(c.items) + " items, 3D " + std::to_string(d3);
            const QVector<TextBox> texts = ChartPainter::texts(v, v.rect, kEs);
            expectApart(texts, v.rect, what);
            EXPECT_GE(numbers(texts).size(), 3) << what;
        }
}

// A mark sits right beyond its own bar's end or is left out: bars of one length have their
// marks all in one row, however many of them do not fit.
TEST(ChartTextsTest, AMarkThatCannotSitBesideItsBarIsLeftOut) {
    for (ChartKind kind : {ChartKind::VerticalBars, ChartKind::HorizontalBars})
        for (bool d3 : {false, true}) {
            ChartView v;
            v.kind = kind;
            v.rect = QRectF(0, 0, 120, 80);
            v.view3D = d3;
            QStringList labels;
            QVector<double> values;
            for (int i = 0; i < 30; ++i) {
                labels << QStringLiteral("Rubro %1").arg(i);
                values << 12345;
            }
            v.seriesAt(0).setData(labels, values);
            v.seriesAt(0).valueFormat = "#,##0 $/ha";
            const std::string what =
                "kind " + std::to_string(int(kind)) + ", 3D " + std::to_string(d3);
            const QVector<TextBox> texts = ChartPainter::texts(v, v.rect, kEs);
            expectApart(texts, v.rect, what);
            QVector<QRectF> marks;
            for (const TextBox& t : texts)
                if (t.text.endsWith("$/ha")) marks << t.rect;
            ASSERT_GE(marks.size(), 2) << what;
            EXPECT_LT(marks.size(), 30) << what;
            for (const QRectF& m : marks) {
                if (kind == ChartKind::VerticalBars)
                    EXPECT_NEAR(m.bottom(), marks[0].bottom(), 1e-9) << what;
                else
                    EXPECT_NEAR(m.left(), marks[0].left(), 1e-9) << what;
            }
        }
}

// A bar's mark never touches a bar of another category, of its own series or another, flat or
// in 3-D (top and side included): it is left out instead, the longest bars' marks first served.
// It may reach over its own bar's neighbours in the other series.
TEST(ChartTextsTest, AMarkNeverCoversTheBarsOfAnotherCategory) {
    struct Case {
        ChartKind kind;
        int items;
        int series;
    };
    const Case cases[] = {
        {ChartKind::VerticalBars, 12, 1},   {ChartKind::VerticalBars, 55, 1},
        {ChartKind::VerticalBars, 12, 2},   {ChartKind::HorizontalBars, 12, 1},
        {ChartKind::HorizontalBars, 12, 2}, {ChartKind::HorizontalBars, 55, 2},
    };
    const double perMm = 4;
    for (const Case& c : cases)
        for (bool d3 : {false, true}) {
            const ChartView v = crowded(c.kind, c.items, c.series, d3, 17000);
            const std::string what = "kind " + std::to_string(int(c.kind)) + ", " +
                                     std::to_string(c.items) + " items, " +
                                     std::to_string(c.series) + " series, 3D " + std::to_string(d3);
            QImage img(int(v.rect.width() * perMm), int(v.rect.height() * perMm),
                       QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            ChartPlacement placed;
            ChartPainter::paint(p, v, QRectF(QPointF(), v.rect.size() * perMm), perMm, kEs,
                                &placed);
            p.end();
            ASSERT_EQ(placed.bars.size(), c.items * c.series) << what;
            ASSERT_EQ(placed.markBars.size(), placed.marks.size()) << what;
            ASSERT_FALSE(placed.marks.isEmpty()) << what;

            // The longest bar's mark is shown (the bars are all of one thickness).
            auto area = [&](int j) {
                const QRectF r = placed.bars[j].outline.boundingRect();
                return r.width() * r.height();
            };
            int longest = 0;
            for (int j = 0; j < placed.bars.size(); ++j)
                if (area(j) > area(longest)) longest = j;
            EXPECT_TRUE(placed.markBars.contains(longest)) << what;

            for (int i = 0; i < placed.marks.size(); ++i) {
                const int own = placed.markBars[i];
                ASSERT_GE(own, 0) << what;
                const QPolygonF mark(placed.marks[i]);
                for (int j = 0; j < placed.bars.size(); ++j)
                    EXPECT_TRUE(placed.bars[j].point == placed.bars[own].point ||
                                !placed.bars[j].outline.intersects(mark))
                        << what << ": the mark of bar " << placed.bars[own].point << " of series "
                        << placed.bars[own].series << " covers bar " << placed.bars[j].point
                        << " of series " << placed.bars[j].series;
            }

            // The outlines are what is drawn: every pixel of a bar's front, top or side lies
            // inside its bar's outline (where the colours tell the bars apart).
            if (c.series != 1 || c.items > 15) continue;
            for (int j = 0; j < placed.bars.size(); ++j) {
                const QColor front = ChartPainter::paletteColor(placed.bars[j].point);
                const QRgb faces[] = {front.rgb(), front.lighter(125).rgb(),
                                      front.darker(125).rgb()};
                const QRectF near = placed.bars[j].outline.boundingRect().adjusted(-1, -1, 1, 1);
                int inside = 0, outside = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) {
                        if (!std::count(std::begin(faces), std::end(faces), img.pixel(x, y)))
                            continue;
                        // The pixel, or a pixel beside it, within the outline.
                        const QRectF around(x - 0.5, y - 0.5, 2, 2);
                        const bool in = near.intersects(around) &&
                                        placed.bars[j].outline.intersects(QPolygonF(around));
                        ++(in ? inside : outside);
                    }
                EXPECT_GT(inside, 20) << what << ", bar " << j;
                EXPECT_EQ(outside, 0) << what << ", bar " << j;
            }
        }
}

// A pie's mark cut so short that only "…" is left is not drawn; one with room for a letter
// or more keeps them.
TEST(ChartTextsTest, APieMarkCutToAnEllipsisAloneIsLeftOut) {
    const QStringList labels{"Suplemento mineral", "Sanidad", "Personal del campo", "Fletes"};
    const QString ellipsis(QChar(0x2026));
    int shown = 0, cut = 0;
    for (ChartMarks marks : {ChartMarks::Label, ChartMarks::LabelPercent})
        for (double w = 12; w <= 40; w += 1)
            for (bool d3 : {false, true}) {
                ChartView v;
                v.kind = ChartKind::Pie;
                v.rect = QRectF(0, 0, w, 40);
                v.view3D = d3;
                v.elevation = 315;
                v.seriesAt(0).setData(labels, QVector<double>{40, 25, 20, 15});
                v.seriesAt(0).marks = marks;
                const std::string what = "marks " + std::to_string(int(marks)) + ", " +
                                         std::to_string(w) + " mm, 3D " + std::to_string(d3);
                const QVector<TextBox> texts = ChartPainter::texts(v, v.rect, kEs);
                expectApart(texts, v.rect, what);
                for (const TextBox& t : texts) {
                    ++shown;
                    // The label's part: before the percentage, without the "…".
                    QString label = t.text.section(QLatin1Char(' '), 0, -2);
                    if (marks == ChartMarks::Label || label.isEmpty()) label = t.text;
                    if (label.endsWith(ellipsis)) {
                        ++cut;
                        label.chop(1);
                    }
                    EXPECT_FALSE(label.trimmed().isEmpty())
                        << what << ": \"" << t.text.toStdString() << "\"";
                    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                            [&](const QString& l) { return l.startsWith(label); }))
                        << what << ": \"" << t.text.toStdString() << "\"";
                }
            }
    EXPECT_GT(shown, 100);
    EXPECT_GT(cut, 20);
}

// The texts a chart is laid out with are where it draws them, at any scale.
TEST(ChartTextsTest, TheLayoutIsWhereThePainterDraws) {
    for (ChartKind kind : {ChartKind::Pie, ChartKind::VerticalBars, ChartKind::HorizontalBars}) {
        ChartView v = crowded(kind, 20, kind == ChartKind::HorizontalBars ? 2 : 1, true, 17000);
        v.seriesAt(0).marks = kind == ChartKind::Pie ? ChartMarks::LabelPercent : ChartMarks::Value;
        const QVector<TextBox> laid = ChartPainter::texts(v, v.rect, kEs);
        for (double perMm : {3.78, 10.0}) {
            QImage img(int(210 * perMm), int(297 * perMm), QImage::Format_RGB32);
            QPainter p(&img);
            ChartPlacement placed;
            const QRectF device(v.rect.topLeft() * perMm, v.rect.size() * perMm);
            ChartPainter::paint(p, v, device, perMm, kEs, &placed);
            auto scaled = [&](const QRectF& mm) {
                return QRectF(mm.topLeft() * perMm, mm.size() * perMm);
            };
            ASSERT_FALSE(placed.marks.isEmpty());
            QVector<QRectF> drawn = placed.marks + placed.labels;
            drawn << placed.title;
            for (const QRectF& d : drawn) {
                bool found = false;
                for (const TextBox& t : laid) {
                    const QRectF s = scaled(t.rect);
                    found = found || (std::abs(s.left() - d.left()) < 1e-6 &&
                                      std::abs(s.top() - d.top()) < 1e-6 &&
                                      std::abs(s.width() - d.width()) < 1e-6 &&
                                      std::abs(s.height() - d.height()) < 1e-6);
                }
                EXPECT_TRUE(found) << int(kind) << " at " << perMm;
            }
        }
    }
}

}  // namespace
