/*
 * Checks ReportPreview's buttons, page navigation, PDF export, text search, empty-document
 * handling and zoom. Most tests build a fresh three-page document through threePages and give the
 * preview a ScriptedDialogs in its context. Before an action, a test queues the dialog answers in
 * fileAnswers or inputAnswers, then reads back what was shown. currentPage counts from zero, while
 * the page spin box counts from one.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QPdfDocument>
#include <QSpinBox>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

using namespace rt;

namespace {

// Three pages; "Vacas" on pages 1 and 3.
PreparedDocument threePages() {
    // Each page gets the shared header plus one body memo, so a search for "vacas" has two hits,
    // on pages 0 and 2.
    Layout l;
    l.title = "Informe";
    for (const char* body : {"Vacas con cría", "Toros", "Vacas CUT"}) {
        LayoutPage p = headedPage("Informe");
        p.objects.memos = {memo(0, 30, 60, 5, body)};
        l.pages.append(p);
    }
    Report r;
    r.setLayout(l);
    // Export proposes this name, with ".pdf" added, in its save dialog.
    r.setDefaultPdfName("Composicion de los rodeos");
    r.prepare();
    return r.prepared();
}

QStringList buttonNames(const ReportPreview& preview) {
    QStringList names;
    // Sorting makes the comparison independent of the order in which the preview created its
    // buttons.
    for (QAbstractButton* b : preview.findChildren<QAbstractButton*>()) names << b->objectName();
    names.sort();
    return names;
}

// These six flags give nine buttons, because Navigator alone adds btnFirst, btnPrior, btnNext and
// btnLast.
const PreviewButtons kSix = PreviewButton::Print | PreviewButton::Export | PreviewButton::Zoom |
                            PreviewButton::Find | PreviewButton::PageSetup |
                            PreviewButton::Navigator;

TEST(PreviewTest, ExactlyTheButtonsOfItsOptions) {
    ScriptedDialogs dialogs;
    PreviewOptions options;
    options.buttons = kSix;
    ReportPreview preview(threePages(), options, {nullptr, &dialogs, {}});
    EXPECT_EQ(buttonNames(preview),
              (QStringList{"btnExport", "btnFind", "btnFirst", "btnLast", "btnNext", "btnPageSetup",
                           "btnPrint", "btnPrior", "btnZoom"}));
    EXPECT_EQ(preview.findChild<QAbstractButton*>("btnPrint")->text(), "Imprimir");
    EXPECT_EQ(preview.findChild<QAbstractButton*>("btnExport")->text(), "Exportar");
    EXPECT_EQ(preview.findChild<QAbstractButton*>("btnFind")->text(), "Buscar");
    EXPECT_EQ(preview.findChild<QAbstractButton*>("btnPageSetup")->text(), "Configurar página");
    EXPECT_TRUE(preview.isModal());
    EXPECT_EQ(preview.zoomPercent(), 100);

    // With only Print and Close asked for, no navigator, zoom or export buttons exist.
    options.buttons = PreviewButton::Print | PreviewButton::Close;
    ReportPreview fewer(threePages(), options, {nullptr, &dialogs, {}});
    EXPECT_EQ(buttonNames(fewer), (QStringList{"btnClose", "btnPrint"}));
}

TEST(PreviewTest, TheReportSetsTheButtonsBeforeShowing) {
    Report r;
    // Without setPreviewButtons, the report's set includes Close, which kSix lacks.
    EXPECT_TRUE(r.previewButtons().testFlag(PreviewButton::Close));  // the layout's larger set
    r.setPreviewButtons(kSix);
    EXPECT_EQ(r.layout().preview.buttons, kSix);
}

TEST(PreviewTest, NavigatorMovesBetweenPages) {
    ScriptedDialogs dialogs;
    ReportPreview preview(threePages(), PreviewOptions{}, {nullptr, &dialogs, {}});
    auto click = [&](const char* name) { preview.findChild<QAbstractButton*>(name)->click(); };
    auto* spin = preview.findChild<QSpinBox*>("spnPage");
    // Three pages give a spin box range ending at 3.
    EXPECT_EQ(spin->maximum(), 3);
    click("btnLast");
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(spin->value(), 3);
    // Next on the last page stays put instead of wrapping.
    click("btnNext");
    EXPECT_EQ(preview.currentPage(), 2);
    click("btnPrior");
    EXPECT_EQ(preview.currentPage(), 1);
    click("btnFirst");
    EXPECT_EQ(preview.currentPage(), 0);
    // Spin value 2 is the second page, index 1.
    spin->setValue(2);
    EXPECT_EQ(preview.currentPage(), 1);
}

TEST(PreviewTest, ExportProposesTheDefaultNameAndWritesThePdf) {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    PreviewContext context{nullptr, &dialogs, {}};
    context.pdf.author = "https://www.ejemplo.com.ar";
    ReportPreview preview(threePages(), PreviewOptions{}, context);

    // A nullopt answer cancels the save dialog, yet the dialog is still recorded as shown.
    dialogs.fileAnswers.push_back(std::nullopt);  // cancelled: nothing written
    preview.findChild<QAbstractButton*>("btnExport")->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "save");
    // The text holds the proposed file name, the filter and the default extension, separated by
    // bars.
    EXPECT_EQ(dialogs.shown[0].text, "|Composicion de los rodeos.pdf|Adobe PDF Files (*.pdf)|pdf");

    // The file lands at path + ".pdf", as the next checks show.
    const QString path = dir.filePath("informe");  // no extension typed
    dialogs.fileAnswers.push_back(path);
    preview.exportPdf();
    ASSERT_TRUE(QFileInfo::exists(path + ".pdf"));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path + ".pdf"), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 3);

    // The folder does not exist, so writing fails and a message naming the path is shown.
    dialogs.fileAnswers.push_back(dir.filePath("no-folder/x.pdf"));
    preview.exportPdf();
    EXPECT_EQ(dialogs.shown.back().kind, "message");
    EXPECT_TRUE(dialogs.lastText().contains("no-folder/x.pdf"));
}

TEST(PreviewTest, FindShowsThePageOfEachHitInTurn) {
    ScriptedDialogs dialogs;
    ReportPreview preview(threePages(), PreviewOptions{}, {nullptr, &dialogs, {}});
    // The lowercase query matches "Vacas", so search ignores case.
    dialogs.inputAnswers.push_back(QString("vacas"));
    preview.findChild<QAbstractButton*>("btnFind")->click();
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(preview.document().pages[0].texts[preview.highlightedText()].text, "Vacas con cría");
    // Searching for the same text again moves on from the highlighted hit to the next page with
    // one.
    dialogs.inputAnswers.push_back(QString("vacas"));  // the same text again: the next hit
    preview.find();
    EXPECT_EQ(preview.currentPage(), 2);
    // Past the last hit, the search wraps to the first.
    EXPECT_TRUE(preview.findText("vacas"));  // and round to the first
    EXPECT_EQ(preview.currentPage(), 0);

    dialogs.clear();
    // A miss shows one message and clears the highlight to -1.
    EXPECT_FALSE(preview.findText("caballos"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), "No se encontró el texto \"caballos\".");
    EXPECT_EQ(preview.highlightedText(), -1);
}

TEST(PreviewTest, AnEmptyDocumentShowsAndExportsNothing) {
    ScriptedDialogs dialogs;
    // With no pages, Next does nothing, and export shows a message instead of a save dialog.
    ReportPreview preview(PreparedDocument{}, PreviewOptions{}, {nullptr, &dialogs, {}});
    preview.findChild<QAbstractButton*>("btnNext")->click();
    preview.exportPdf();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.lastText(), "El informe no tiene páginas.");
}

TEST(PreviewTest, ZoomChangesTheDrawnPageSize) {
    ScriptedDialogs dialogs;
    PreviewOptions options;
    // The starting zoom comes from the options, not the default 100.
    options.zoomPercent = 50;
    ReportPreview preview(threePages(), options, {nullptr, &dialogs, {}});
    EXPECT_EQ(preview.zoomPercent(), 50);
    preview.setZoomPercent(200);
    EXPECT_EQ(preview.zoomPercent(), 200);
    // fitWholePage scales to the widget's size; at 1000 by 800, a page at 200% does not fit, so
    // the zoom drops.
    preview.resize(1000, 800);
    preview.fitWholePage();
    EXPECT_LT(preview.zoomPercent(), 200);
}

}  // namespace
