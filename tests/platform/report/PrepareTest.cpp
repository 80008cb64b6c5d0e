/*
 * Checks how Report::prepare turns layouts into prepared pages. Fixed objects are shifted by the
 * margins, and variables and the date replace bracketed names. Data bands are laid out row by row
 * over memory datasets, with page breaks and repeated page headers. Several layouts can be
 * appended into one document, and the prepared text can be searched without regard to case. The
 * fixtures PrepareTest and DataBandTest set the layout, date, locale, datasets and variables in
 * SetUp, so each test only adds rows or variables before preparing.
 */
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/report/LayoutPreparer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

using namespace rt;

namespace {

// One fixed page: header, a label and a right-aligned cell, a rule.
Layout listingLayout() {
    // headedPage supplies the header texts that come before "Toros" in the expected text list,
    // including the title and the NOMBRE variable.
    LayoutPage page = headedPage("Composición de los rodeos");
    page.objects.memos = {memo(0, 30, 50, 5.3, "Toros", HAlign::Right),
                          memo(50, 30, 21, 5.3, "[TOROS]", HAlign::Right),
                          memo(0, 40, 190, 6, "Cría", HAlign::Left, true)};
    // The frame's bottom edge gives the 1.5-weight line; the rule below gives the 0.5 one.
    page.objects.memos[2].frame.bottom = true;
    page.objects.memos[2].frame.weight = 1.5;
    Rule rule;
    rule.line = QLineF(0, 50, 190, 50);
    rule.weight = 0.5;
    page.objects.rules = {rule};
    Layout l;
    l.title = "Composición de los rodeos";
    l.pages = {page};
    return l;
}

class PrepareTest : public ::testing::Test {
protected:
    void SetUp() override {
        report.setLayout(listingLayout());
        report.setDate(QDate(2024, 3, 5));
        // This locale gives the day-first date expected among the header texts.
        report.setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
    Report report{"frTest"};
};

TEST_F(PrepareTest, VariablesAndDateLandAtTheirPlacesInsideTheMargins) {
    report.setVariable("NOMBRE", "Modelo base");
    report.setVariable("TOROS", "12");
    report.prepare();

    ASSERT_EQ(report.prepared().pageCount(), 1);
    const PreparedPage& page = report.prepared().pages[0];
    EXPECT_EQ(page.size(), QSizeF(210, 297));
    EXPECT_EQ(texts(page), (QStringList{"Tulve", "05/03/2024", "Composición de los rodeos",
                                        "Modelo base", "Toros", "12", "Cría"}));
    const TextItem* cell = findText(page, "12");
    ASSERT_TRUE(cell);
    // Layout position (50, 30) plus the 10 mm margins gives (60, 40).
    EXPECT_EQ(cell->rect, QRectF(60, 40, 21, 5.3));  // 10 mm margins
    EXPECT_EQ(cell->align, HAlign::Right);
    EXPECT_TRUE(report.unknownNames().isEmpty());

    // The frame's bottom line and the rule, both at their weights.
    ASSERT_EQ(page.lines.size(), 2);
    // The rule comes first, at layout y 50 + 10 = 60; the frame line follows at the memo's bottom,
    // 40 + 6 + 10 = 56.
    EXPECT_EQ(page.lines[0].line, QLineF(10, 60, 200, 60));
    EXPECT_DOUBLE_EQ(page.lines[0].weight, 0.5);
    EXPECT_EQ(page.lines[1].line, QLineF(10, 56, 200, 56));
    EXPECT_DOUBLE_EQ(page.lines[1].weight, 1.5);
}

// Variables persist between prepares. A report whose variables were never set prints nothing for
// them and lists their names in unknownNames.
TEST_F(PrepareTest, VariablesKeepTheirTextAcrossRunsAndUnsetOnesPrintEmpty) {
    report.setVariable("TOROS", "12");
    report.prepare();
    report.setVariable("NOMBRE", "Otro");
    report.prepare();  // TOROS not set again: still 12
    const PreparedPage& page = report.prepared().pages[0];
    // Preparing without an argument replaces the previous run's page rather than appending to it.
    EXPECT_EQ(report.prepared().pageCount(), 1);  // in place of the first run's page
    EXPECT_TRUE(findText(page, "12"));
    EXPECT_TRUE(findText(page, "Otro"));

    Report fresh;
    fresh.setLayout(listingLayout());
    fresh.prepare();
    EXPECT_EQ(fresh.unknownNames(), (QStringList{"NOMBRE", "TOROS"}));
    EXPECT_FALSE(findText(fresh.prepared().pages[0], "12"));
}

TEST_F(PrepareTest, MixedTextAndSeveralNamesInOneMemo) {
    Layout l = listingLayout();
    l.pages[0].objects.memos = {memo(0, 30, 100, 5, "Total: [A] kg de [B] [A]")};
    report.setLayout(l);
    report.setVariable("A", "3");
    // A used twice gives its value both times, and B's value keeps its brackets because inserted
    // text is not scanned again.
    report.setVariable("B", "x[y]");  // a value is not expanded again
    report.prepare();
    EXPECT_TRUE(findText(report.prepared().pages[0], "Total: 3 kg de x[y] 3"));
}

// The same date comes out day-first for Argentine Spanish and month-first for US English, with
// four-digit years in both.
TEST(ReportDate, ShortDateWithFourDigitYear) {
    EXPECT_EQ(reportDateText(QDate(2024, 3, 5), QLocale(QLocale::Spanish, QLocale::Argentina)),
              "05/03/2024");
    EXPECT_EQ(reportDateText(QDate(2024, 3, 5), QLocale(QLocale::English, QLocale::UnitedStates)),
              "03/05/2024");
}

// --- Data bands over a memory dataset.

// Page header with column headings; a heading, rows and a total per block.
Layout costLayout() {
    // The page header is 30 mm tall, so the body starts at 10 + 30 = 40 mm.
    LayoutPage page = headedPage("Detalle de costos");
    page.pageHeader.height = 30;
    page.pageHeader.memos.append(memo(0, 22, 50, 5, "Concepto", HAlign::Left, true));
    // Two blocks, each made of a heading band, a data band bound by name to a dataset, and a
    // footer band.
    page.bands = {
        band(BandKind::DataHeader, 8, {memo(0, 1, 190, 6, "Directos", HAlign::Left, true)}),
        band(BandKind::Data, 5,
             {memo(0, 0, 50, 5, "[Desc]"), memo(55, 0, 22, 5, "[Importe]", HAlign::Right)},
             "Costos"),
        band(BandKind::DataFooter, 6,
             {memo(0, 0, 50, 5, "Total egresos [TOTDIR]", HAlign::Left, true)}),
        band(BandKind::DataHeader, 8, {memo(0, 1, 190, 6, "Amortizaciones", HAlign::Left, true)}),
        band(BandKind::Data, 5, {memo(0, 0, 50, 5, "[Desc]")}, "Amort"),
        band(BandKind::DataFooter, 6, {memo(0, 0, 50, 5, "Total costos", HAlign::Left, true)}),
    };
    // With a 6 mm footer the body ends at 297 - 10 - 6 = 281 mm.
    page.pageFooter.height = 6;
    page.pageFooter.memos = {memo(150, 0, 40, 5, "Página [Page]", HAlign::Right)};
    Layout l;
    l.title = "Detalle de costos";
    l.pages = {page};
    return l;
}

class DataBandTest : public ::testing::Test {
protected:
    void SetUp() override {
        report.setLayout(costLayout());
        report.setDataSet("Costos", &costs);
        report.setDataSet("Amort", &amort);
        report.setVariable("TOTDIR", "999");
        // The second block starts with no rows; tests that need it fill it again.
        fill(amort, {"Desc"}, {});
    }
    // Row i is "Item i" with amount i × 10, so with three rows the last amount is 30.
    void fillCosts(int n) {
        QList<QStringList> rows;
        for (int i = 1; i <= n; ++i)
            rows.append({QStringLiteral("Item %1").arg(i), QString::number(i * 10)});
        fill(costs, {"Desc", "Importe"}, rows);
    }
    Report report;
    MemoryDataSet costs{"costs"};
    MemoryDataSet amort{"amort"};
};

TEST_F(DataBandTest, RowsFollowEachOtherUnderTheHeaderAndShowTheirFields) {
    fillCosts(3);
    report.prepare();
    ASSERT_EQ(report.prepared().pageCount(), 1);
    const PreparedPage& page = report.prepared().pages[0];
    // Body starts below the 30 mm page header at 10 + 30 = 40 mm; block heading is 8 mm.
    const TextItem* first = findText(page, "Item 1");
    const TextItem* third = findText(page, "Item 3");
    ASSERT_TRUE(first && third);
    // The first row sits at 40 + 8 = 48 mm and the third at 48 + 2 × 5 = 58 mm.
    EXPECT_DOUBLE_EQ(first->rect.top(), 48);
    EXPECT_DOUBLE_EQ(third->rect.top(), 58);
    EXPECT_TRUE(findText(page, "30"));
    EXPECT_TRUE(findText(page, "Total egresos 999"));
    // The total follows the three rows: 48 + 3 × 5 = 63 mm.
    EXPECT_DOUBLE_EQ(findText(page, "Total egresos 999")->rect.top(), 63);
    // The empty block prints neither heading nor footer.
    EXPECT_FALSE(findText(page, "Amortizaciones"));
    EXPECT_FALSE(findText(page, "Total costos"));
}

TEST_F(DataBandTest, NoRowsNoHeadingNorTotalsButThePageHeaderStays) {
    fillCosts(0);
    report.prepare();
    ASSERT_EQ(report.prepared().pageCount(), 1);
    // After the first three header texts, only the column heading and the page number remain:
    // neither block prints a heading, row or total.
    EXPECT_EQ(texts(report.prepared().pages[0]).mid(3), (QStringList{"Concepto", "Página 1"}));
}

// (281 - 48) / 5 = 46.6, so 46 rows fit on page 1 and rows 47 to 60 continue on page 2.
TEST_F(DataBandTest, GrowsOverTwoPagesRepeatingThePageHeader) {
    // Body 40..281 mm (footer 6 mm): after the 8 mm heading, 46 rows of 5 mm fit on page 1.
    fillCosts(60);
    fill(amort, {"Desc"}, {{"Pastura"}});
    report.setVariable("NOMBRE", "M");
    report.prepare();

    const PreparedDocument& doc = report.prepared();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(findText(doc.pages[0], "Item 46"));
    EXPECT_FALSE(findText(doc.pages[0], "Item 47"));
    const TextItem* next = findText(doc.pages[1], "Item 47");
    ASSERT_TRUE(next);
    // The block heading is not repeated before the continued rows.
    EXPECT_DOUBLE_EQ(next->rect.top(), 40);  // right below the repeated page header
    for (const PreparedPage& p : doc.pages) {
        EXPECT_TRUE(findText(p, "Concepto"));
        EXPECT_TRUE(findText(p, "M"));
    }
    EXPECT_TRUE(findText(doc.pages[0], "Página 1"));
    EXPECT_TRUE(findText(doc.pages[1], "Página 2"));
    EXPECT_TRUE(findText(doc.pages[1], "Total egresos 999"));
    EXPECT_TRUE(findText(doc.pages[1], "Amortizaciones"));
    EXPECT_TRUE(findText(doc.pages[1], "Pastura"));
    EXPECT_TRUE(findText(doc.pages[1], "Total costos"));
    // No text of the body runs into the page footer.
    for (const PreparedPage& p : doc.pages)
        for (const TextItem& t : p.texts)
            if (!t.text.startsWith("Página")) {
                // Each body text ends at or above the 281 mm body limit, with 1e-9 allowed for
                // floating-point error.
                EXPECT_LE(t.rect.bottom(), 281.0 + 1e-9) << t.text.toStdString();
            }
}

TEST_F(DataBandTest, AHeadingIsNotLeftAloneAtThePageFoot) {
    // 45 rows end at 273 mm and the total at 279: the next block's heading (8 mm) would fit
    // before the 281 mm limit, but not with its first row (5 mm), so both go to page 2.
    fillCosts(45);
    fill(amort, {"Desc"}, {{"Pastura"}});
    report.prepare();
    const PreparedDocument& doc = report.prepared();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(findText(doc.pages[0], "Total egresos 999"));
    EXPECT_FALSE(findText(doc.pages[0], "Amortizaciones"));
    // On page 2 the heading band starts at the 40 mm body top, and its memo sits 1 mm into the
    // band: 41.
    EXPECT_DOUBLE_EQ(findText(doc.pages[1], "Amortizaciones")->rect.top(), 41);
}

// Once a dataset a band needs is unset, both appending and starting over throw, and the document
// from the earlier successful run stays as it was.
TEST_F(DataBandTest, AMissingDatasetFailsAndLeavesTheEarlierPages) {
    fillCosts(2);
    report.prepare();
    report.setDataSet("Amort", nullptr);
    EXPECT_THROW(report.prepare(true), ReportError);
    EXPECT_THROW(report.prepare(false), ReportError);
    EXPECT_EQ(report.prepared().pageCount(), 1);
}

// A closed dataset gives its block no rows, so that block's heading is left out.
TEST_F(DataBandTest, RowsOfAClosedDatasetCountAsNone) {
    MemoryDataSet closed("closed");
    report.setDataSet("Costos", &closed);
    report.prepare();
    EXPECT_FALSE(findText(report.prepared().pages[0], "Directos"));
}

// --- Several layouts into one document.

TEST(AppendTest, TwoLayoutsInOrderAndAFirstPartDiscardsTheEarlierRun) {
    // prepare(false) starts a new document and prepare(true) appends to it, so the second pass
    // yields three pages, not six.
    Layout a = listingLayout();
    Layout b;
    b.title = "Segundo";
    LayoutPage p1 = headedPage("Segundo p1"), p2 = headedPage("Segundo p2");
    p2.margins.setRight(8);
    p1.pageFooter.height = 5;
    p1.pageFooter.memos = {memo(0, 0, 20, 5, "[Page]")};
    b.pages = {p1, p2};

    Report complete("frCompleto");
    for (int run = 0; run < 2; ++run) {
        complete.setLayout(a);
        complete.setVariable("NOMBRE", "Uno");
        complete.setDefaultPdfName("Primero");
        complete.prepare(false);
        complete.setLayout(b);
        complete.setVariable("NOMBRE", "Dos");
        complete.setDefaultPdfName("Grafico Resultados economicos");
        complete.prepare(true);
    }
    const PreparedDocument& doc = complete.prepared();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(findText(doc.pages[0], "Composición de los rodeos"));
    EXPECT_TRUE(findText(doc.pages[0], "Uno"));  // prepared before the variable changed
    EXPECT_TRUE(findText(doc.pages[1], "Segundo p1"));
    // The page number counts the page prepared earlier in the same document.
    EXPECT_TRUE(findText(doc.pages[1], "2"));  // page number counts the earlier part
    EXPECT_TRUE(findText(doc.pages[2], "Dos"));
    // The default PDF name and the title come from the last layout prepared.
    EXPECT_EQ(doc.defaultPdfName, "Grafico Resultados economicos");
    EXPECT_EQ(doc.title, "Segundo");

    // The same through one document that several reports append to.
    Report r1, r2;
    r1.setLayout(a);
    r2.setLayout(b);
    // prepareInto appends each report's pages to a document the caller owns: 1 + 2 = 3 pages.
    PreparedDocument shared;
    r1.prepareInto(shared);
    r2.prepareInto(shared);
    EXPECT_EQ(shared.pageCount(), 3);
    EXPECT_TRUE(findText(shared.pages[2], "Segundo p2"));
}

// Each hit gives a page index and an index into that page's texts. Search ignores case unless told
// otherwise, and an empty needle finds nothing.
TEST(FindTest, HitsInPageOrderCaseInsensitive) {
    Layout l = listingLayout();
    LayoutPage second = headedPage("Otra página");
    second.objects.memos = {memo(0, 40, 50, 5, "TOROS en venta")};
    l.pages.append(second);
    Report r;
    r.setLayout(l);
    r.setVariable("TOROS", "7");
    r.prepare();
    const PreparedDocument& doc = r.prepared();
    QVector<FindHit> hits = doc.find("toros");
    // One hit is the label on page 0 and one is the memo on page 1; the variable's value "7" does
    // not match.
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].page, 0);
    EXPECT_EQ(doc.pages[0].texts[hits[0].text].text, "Toros");
    EXPECT_EQ(hits[1].page, 1);
    EXPECT_TRUE(doc.find("toros", Qt::CaseSensitive).isEmpty());
    EXPECT_TRUE(doc.find("inexistente").isEmpty());
    EXPECT_TRUE(doc.find("").isEmpty());
}

}  // namespace
