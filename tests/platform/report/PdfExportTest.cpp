/*
 * Checks PDF export, font mapping and printing of a prepared report. twoPages prepares a listing
 * page (labels, a variable cell and a rule) and a pie chart page. The tests write that document
 * with PdfExport::write and read it back with QPdfDocument to check page size, text, where text
 * sits, metadata and elision. Other tests show that an unwritable path throws, that reportFont's
 * size follows units per millimetre, and that ReportPrinter prints only the requested page range.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportPrinter.h"

using namespace rt;

namespace {

// Two pages: the listing page and a chart page.
PreparedDocument twoPages() {
    // headedPage supplies the header texts that the first test expects to find on page 1, besides
    // these memos.
    LayoutPage listing = headedPage("Composición de los rodeos");
    listing.objects.memos = {memo(0, 30, 50, 5.3, "Vacas con cría", HAlign::Right),
                             memo(50, 30, 21, 5.3, "[VACASCC]", HAlign::Right)};
    Rule r;
    r.line = QLineF(0, 36, 190, 36);
    listing.objects.rules = {r};
    LayoutPage charts = headedPage("Oferta forrajera");
    ChartView c;
    c.name = "Chart1";
    c.kind = ChartKind::Pie;
    c.rect = QRectF(18.7, 32.8, 158.8, 105.8);
    c.title = "Composición de la oferta";
    // The pie gets two slices with values 1 and 3.
    c.seriesAt(0).setData(QStringList{"Campo natural", "Avena"}, QVector<double>{1, 3});
    // Value marks put "Avena 3" into page 2's text.
    c.seriesAt(0).marks = ChartMarks::LabelValue;
    charts.objects.charts = {c};
    Layout l;
    l.title = "Composición de los rodeos";
    l.pages = {listing, charts};

    Report report;
    report.setLayout(l);
    // The non-ASCII value checks that accented letters reach the PDF's extractable text intact.
    report.setVariable("NOMBRE", "Modelo ñandú");
    report.setVariable("VACASCC", "1.234");
    report.setDefaultPdfName("Composicion de los rodeos");
    report.prepare();
    // The return type is a value, so the document outlives the local report that prepared it.
    return report.prepared();
}

// Only the author is set; the test reads it back from the PDF's metadata.
PdfExportSettings settings() {
    PdfExportSettings s;
    s.author = "https://www.ejemplo.com.ar";
    return s;
}

// A4 is 595.3 × 841.9 pt, that is 210 and 297 mm at 72 / 25.4 points per millimetre; 0.6 pt allows
// for rounding.
TEST(PdfExportTest, PagesOfTheReportSizeWithTheirTextAndTheDocumentInfo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    PdfExport::write(twoPages(), path, settings());

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        QSizeF pt = pdf.pagePointSize(p);
        EXPECT_NEAR(pt.width(), 595.3, 0.6);  // A4
        EXPECT_NEAR(pt.height(), 841.9, 0.6);
    }
    QString page1 = pdf.getAllText(0).text();
    for (const char* t :
         {"Tulve", "Composición de los rodeos", "Modelo ñandú", "Vacas con cría", "1.234"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(t))) << t << " in " << page1.toStdString();
    QString page2 = pdf.getAllText(1).text();
    EXPECT_TRUE(page2.contains("Composición de la oferta"));
    EXPECT_TRUE(page2.contains("Avena 3")) << page2.toStdString();  // a mark
    // The Creator is fixed by the exporter, while the Title comes from the layout's title.
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(), "Tulve");
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Author).toString(),
              "https://www.ejemplo.com.ar");
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
              "Composición de los rodeos");
}

TEST(PdfExportTest, TextSitsWhereThePagePutsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    PdfExport::write(twoPages(), path, settings());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    // "Tulve" is the top-left text: at the printable area's corner, 10 mm = 28.35 pt from
    // each paper edge, plus the memo's inner gap.
    QRectF box = pdf.getAllText(0).boundingRectangle();
    // The inner gap is 0.5 mm × 2.835 = 1.42 pt, and the text may sit up to 1 pt off that.
    EXPECT_NEAR(box.left(), 28.35 + 1.42, 1.0);
    // The top lies below the 10 mm margin and within 4 pt of it.
    EXPECT_GT(box.top(), 28.35);
    EXPECT_LT(box.top(), 28.35 + 4);
}

// Eliding happens only when drawing: the prepared text keeps the whole string, while the PDF shows
// its start, an ellipsis (U+2026), and ends before the box's right edge.
TEST(PdfExportTest, AnElidedMemoEndsInsideItsBox) {
    // A 30 mm box from the printable area's left edge: 40 mm = 113.4 pt from the paper's.
    LayoutPage page;
    page.objects.memos = {memo(0, 0, 30, 5, "Mejoramiento de pasturas del lote norte")};
    page.objects.memos[0].elide = true;
    Layout l;
    l.pages = {page};
    Report report;
    report.setLayout(l);
    report.prepare();
    EXPECT_EQ(report.prepared().pages[0].texts[0].text, "Mejoramiento de pasturas del lote norte");

    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    PdfExport::write(report.prepared(), path, settings());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    QPdfSelection all = pdf.getAllText(0);
    EXPECT_TRUE(all.text().startsWith("Mejoramiento")) << all.text().toStdString();
    EXPECT_TRUE(all.text().contains(QChar(0x2026))) << all.text().toStdString();
    EXPECT_LT(all.boundingRectangle().right(), 113.4);
}

// The error names the path that could not be written, so a user can tell which file failed.
TEST(PdfExportTest, AFileThatCannotBeWrittenFailsWithItsName) {
    QTemporaryDir dir;
    try {
        PdfExport::write(twoPages(), dir.filePath("no-folder/out.pdf"), settings());
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().contains("no-folder/out.pdf"));
    }
}

TEST(ReportFontTest, ArialPrintsAsLiberationSansAtItsPointSize) {
    // 96 / 25.4 units per millimetre is a 96 dpi screen; no device is passed.
    QFont f = reportFont(FontSpec{"Arial", 10}, 96 / 25.4, nullptr);  // 96 dpi, no device
    EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
    EXPECT_NEAR(f.pointSizeF(), 10, 1e-9);
    // At twice the units per millimetre on the same device, twice the size.
    EXPECT_NEAR(reportFont(FontSpec{"Arial", 10}, 2 * 96 / 25.4, nullptr).pointSizeF(), 20, 1e-9);
}

// Pages are numbered from 1: printing the range 2 to 2 yields a single page, the chart page with
// its heading.
TEST(ReportPrinterTest, PrintsTheChosenPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A high-resolution printer writing PDF lets the printed output be read back like an export.
    ASSERT_TRUE(ReportPrinter::print(twoPages(), printer, 2, 2));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.getAllText(0).text().contains("Oferta forrajera"));
}

}  // namespace
