// Where a chart's texts go: thinned axis numbers, marks that stay by their bars, and the same
// layout whether the chart is drawn or only laid out.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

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
