// The rule that keeps the texts of a prepared page apart.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/report/Report.h"
#include "platform/report/TextFit.h"
#include "platform/report/TextMetrics.h"

using namespace rt;

namespace {

// One line of memos, prepared; the page's texts in the memos' order.
QVector<TextItem> prepareLine(const QVector<Memo>& memos,
                              const QMap<QString, QString>& variables = {}) {
    LayoutPage page;
    page.objects.memos = memos;
    Layout l;
    l.pages = {page};
    Report r;
    r.setLayout(l);
    for (auto it = variables.begin(); it != variables.end(); ++it)
        r.setVariable(it.key(), it.value());
    r.prepare();
    return r.prepared().pages[0].texts;
}

double baselineOf(const TextItem& t) { return t.inner().top() + textmetrics::ascent(t.font); }

TEST(TextFitTest, ATextRunningIntoAnotherIsDrawnSmallerAndNeverCutUnlessALabel) {
    struct Case {
        const char* what;
        QVector<Memo> memos;
        QMap<QString, QString> variables;
        QVector<bool> smaller;  // per memo: drawn smaller than its memo says
        QVector<bool> cut;      // per memo: cut short with "…"
    };
    Memo desc = memo(0, 0, 30, 5.3, "[DESC]");
    desc.elide = true;  // a variable that is a label
    const Case cases[] = {
        // The row label's box reaches into the figure's: the figure gives way, the label
        // keeps its place and size.
        {"figure into its row label",
         {memo(0, 0, 25, 5.3, "Vacas", HAlign::Right),
          memo(23.5, 0, 21.2, 5.3, "[NETOVACAS]", HAlign::Right)},
         {{"NETOVACAS", "8,992166E8"}},
         {false, true},
         {false, false}},
        // A figure wider than its box: smaller, and inside its box.
        {"price wider than its box",
         {memo(75.4, 0, 21.2, 5.3, "[TKG]", HAlign::Right),
          memo(98.7, 0, 21.7, 5.3, "[PRECIO]", HAlign::Right)},
         {{"TKG", "17.300"}, {"PRECIO", "1500000 $/cab"}},
         {false, true},
         {false, false}},
        // Far too wide: a label stops at its floor and is cut, a figure is only made smaller.
        {"label past its floor",
         {memo(0, 0, 30, 5.3, "Mejoramiento de pasturas del lote norte")},
         {},
         {true},
         {true}},
        {"variable label past its floor",
         {desc},
         {{"DESC", "Suplemento mineral para las vacas de cría"}},
         {true},
         {true}},
        {"figure past the floor",
         {memo(0, 0, 12, 5.3, "[PRECIO]", HAlign::Right)},
         {{"PRECIO", "123456789012345 $/cab"}},
         {true},
         {false}},
        // A left-aligned label and a right-aligned figure growing towards each other share.
        {"both growing",
         {memo(0, 0, 60, 5.3, "Insumo veterinario número 12"),
          memo(20, 0, 40, 5.3, "[IMPORTE]", HAlign::Right)},
         {{"IMPORTE", "-1,234568E-12 $/kg/ha"}},
         {true, true},
         {false, false}},
        // Room enough: left exactly as the memos say.
        {"room enough",
         {memo(0, 0, 25, 5.3, "Vacas", HAlign::Right),
          memo(23.5, 0, 21.2, 5.3, "[NETOVACAS]", HAlign::Right), memo(45, 0, 30, 5.3, "kg/ha")},
         {{"NETOVACAS", "8.992.166"}},
         {false, false, false},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QVector<TextItem> texts = prepareLine(c.memos, c.variables);
        ASSERT_EQ(texts.size(), c.memos.size());
        for (int i = 0; i < texts.size(); ++i) {
            const TextItem& t = texts[i];
            const Memo& m = c.memos[i];
            EXPECT_EQ(t.font.pointSize < m.font.pointSize, c.smaller[i]) << i;
            EXPECT_EQ(t.elide, c.cut[i]) << i;
            // The prepared text stays whole; a cut label is cut where it is drawn.
            EXPECT_FALSE(t.text.contains(QChar(0x2026))) << i;
            if (!c.smaller[i]) {
                EXPECT_EQ(t.rect, m.rect.translated(10, 10)) << i;
                EXPECT_EQ(t.font, m.font) << i;
            }
            // A label no smaller than its floor; a smaller text on its full size's baseline.
            if (c.cut[i]) {
                EXPECT_NEAR(t.font.pointSize, m.font.pointSize * kLabelFloor, 1e-9);
            }
            TextItem unfitted = t;
            unfitted.font = m.font;
            unfitted.rect = m.rect.translated(10, 10);
            EXPECT_NEAR(baselineOf(t), baselineOf(unfitted), 1e-6) << i;
            // Inside its box, and a blank away from the others.
            const QRectF ink = textInk(t);
            EXPECT_GE(ink.left(), m.rect.left() + 10 - 1e-6) << i;
            EXPECT_LE(ink.right(), m.rect.right() + 10 + 1e-6) << i;
            for (int j = i + 1; j < texts.size(); ++j) {
                const QRectF other = textInk(texts[j]);
                const double gap = std::max(other.left() - ink.right(), ink.left() - other.right());
                EXPECT_GE(gap, textmetrics::blank(m.font) - 1e-6) << i << " and " << j;
            }
        }
    }
}

TEST(TextFitTest, TextsOnOtherLinesDoNotMakeRoomForEachOther) {
    const QVector<TextItem> texts =
        prepareLine({memo(0, 0, 25, 5.3, "Vacas", HAlign::Right),
                     memo(20, 7.4, 21.2, 5.3, "8,992166E8", HAlign::Right)});
    EXPECT_DOUBLE_EQ(texts[1].font.pointSize, 10);
}

// Headings of one group end at one size on every page of their layout, however much room each
// page gives them; a text of no group, and a layout prepared after, keep their own size.
TEST(TextFitTest, AGroupEndsAtOneSizeOnEveryPageOfItsLayout) {
    auto heading = [](double width) {
        Memo m = memo(0, 0, width, 5.3, "[NOMBRE]", HAlign::Right, true);
        m.fitGroup = "modelos";
        return m;
    };
    LayoutPage narrow, wide;
    narrow.objects.memos = {heading(30)};
    wide.objects.memos = {heading(60), memo(0, 10, 30, 5.3, "[NOMBRE]", HAlign::Right)};
    Layout two;
    two.pages = {narrow, wide};
    Layout after;
    after.pages = {wide};
    Report r;
    r.setVariable("NOMBRE", "Invernada de novillos del norte");
    r.setLayout(two);
    r.prepare();
    r.setLayout(after);
    r.prepare(true);
    const QVector<PreparedPage>& pages = r.prepared().pages;
    ASSERT_EQ(pages.size(), 3);
    const double least = pages[0].texts[0].font.pointSize;
    EXPECT_LT(least, 10);  // too wide for 30 mm
    EXPECT_DOUBLE_EQ(pages[1].texts[0].font.pointSize, least);
    EXPECT_LE(textInk(pages[1].texts[0]).width(), 30);
    EXPECT_LT(pages[1].texts[1].font.pointSize, 10);  // alone in 30 mm, of no group
    EXPECT_DOUBLE_EQ(pages[2].texts[0].font.pointSize, 10);
}

}  // namespace
