/*
 * Drives the manual viewer window through its page buttons, its scroll bar and its failure paths.
 * SetUp writes a five-page A4 PDF into a temporary folder. abrir opens a viewer on a path through
 * MostrarManual, keeps a guarded pointer to it and waits for the asynchronous layout. TearDown
 * deletes each viewer still alive; one that freed itself on close is skipped because its QPointer
 * is null. Failures are read from the scripted dialogs instead of being shown.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/manual/TFManual.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/QStringPrint.h"

namespace {

// Page count of the test PDF; the counter labels read "n / 5" from it.
constexpr int kPaginas = 5;

class ManualViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        pdf_ = dir_.filePath(QStringLiteral("Tulve.pdf"));
        QPdfWriter writer(pdf_);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&writer);
        for (int i = 0; i < kPaginas; ++i) {
            // QPdfWriter starts on its first page, so a new page is added only from the second
            // loop on; five loops give five pages.
            if (i > 0) writer.newPage();
            p.drawText(QPointF(200, 400), QStringLiteral("Página %1").arg(i + 1));
        }
    }

    void TearDown() override {
        for (const QPointer<TFManual>& v : abiertas_)
            if (v) delete v.data();
    }

    TFManual* abrir(const QString& path) {
        TFManual* v = MostrarManual(nullptr, dialogs_, path);
        abiertas_.push_back(v);
        // the view lays its pages out and renders asynchronously
        QTest::qWait(50);
        return v;
    }

    // Clicks with a real mouse event and waits briefly so the view can scroll and update the
    // counter before the assertions.
    static void clic(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(20);
    }

    QTemporaryDir dir_;
    QString pdf_;
    ScriptedDialogs dialogs_;
    std::vector<QPointer<TFManual>> abiertas_;
};

TEST_F(ManualViewerTest, OpensMaximizedOnTheFirstPageWithItsCaption) {
    TFManual* v = abrir(pdf_);
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(v->lblPagina->text(), QStringLiteral("1 / 5"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("www.tulve.com.ar - Tulve  - Ayuda"));
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(v->gtViewer->zoomMode(), QPdfView::ZoomMode::FitToWidth);
}

TEST_F(ManualViewerTest, PageButtonsMoveTheViewAndTheCounterWithinTheDocument) {
    TFManual* v = abrir(pdf_);
    QScrollBar* barra = v->gtViewer->verticalScrollBar();
    struct Paso {
        QPushButton* boton;
        const char* etiqueta;
    };
    // Button1 to Button4 act as first, previous, next and last, as the expected labels show: next
    // from 1 gives 2 then 3, previous gives 2, last gives 5, first gives 1.
    const std::vector<Paso> pasos = {
        {v->Button2, "1 / 5"},  // "Anterior" on the first page stays there
        {v->Button3, "2 / 5"}, {v->Button3, "3 / 5"}, {v->Button2, "2 / 5"},
        {v->Button4, "5 / 5"}, {v->Button3, "5 / 5"},  // "Siguiente" on the last page
        {v->Button1, "1 / 5"},
    };
    for (size_t i = 0; i < pasos.size(); ++i) {
        const int antes = barra->value();
        const QString etiquetaAntes = v->lblPagina->text();
        clic(pasos[i].boton);
        const QString esperada = QString::fromUtf8(pasos[i].etiqueta);
        EXPECT_EQ(v->lblPagina->text(), esperada) << "step " << i;
        // CurrentPage is zero-based: the label "3 / 5" gives "3" as its first section, so
        // CurrentPage must be 2.
        EXPECT_EQ(v->CurrentPage() + 1, esperada.section(' ', 0, 0).toInt()) << "step " << i;
        // the view itself moves with the counter
        if (esperada != etiquetaAntes)
            EXPECT_NE(barra->value(), antes) << "step " << i;
        else
            EXPECT_EQ(barra->value(), antes) << "step " << i;
    }
}

TEST_F(ManualViewerTest, ScrollingTheViewUpdatesTheCounter) {
    TFManual* v = abrir(pdf_);
    QScrollBar* barra = v->gtViewer->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);

    clic(v->Button3);
    clic(v->Button3);
    // Records where page 3 starts by reaching it with two next clicks, then returns to page 1 so
    // the scrolling below starts from a known place.
    const int inicioPagina3 = barra->value();
    clic(v->Button1);
    ASSERT_EQ(v->lblPagina->text(), QStringLiteral("1 / 5"));

    // Ten pixels past the start of page 3 still lies on page 3, so the counter must follow the
    // scroll bar.
    barra->setValue(inicioPagina3 + 10);
    QTest::qWait(20);
    EXPECT_EQ(v->lblPagina->text(), QStringLiteral("3 / 5"));

    barra->setValue(barra->maximum());
    QTest::qWait(20);
    EXPECT_EQ(v->lblPagina->text(), QStringLiteral("5 / 5"));

    barra->setValue(0);
    QTest::qWait(20);
    EXPECT_EQ(v->lblPagina->text(), QStringLiteral("1 / 5"));
}

TEST_F(ManualViewerTest, EachCallOpensAnIndependentWindowThatFreesItselfOnClose) {
    TFManual* a = abrir(pdf_);
    TFManual* b = abrir(pdf_);
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());

    clic(b->Button4);
    EXPECT_EQ(b->lblPagina->text(), QStringLiteral("5 / 5"));
    EXPECT_EQ(a->lblPagina->text(), QStringLiteral("1 / 5"));

    QPointer<TFManual> cerrada(b);
    b->close();
    // Runs pending deferred deletes, so a viewer that frees itself on close is gone before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cerrada.isNull());
    EXPECT_TRUE(a->isVisible());
    clic(a->Button3);
    EXPECT_EQ(a->lblPagina->text(), QStringLiteral("2 / 5"));
}

TEST_F(ManualViewerTest, MissingManualIsReportedAndTheWindowStaysOpenAndEmpty) {
    TFManual* v = abrir(dir_.filePath(QStringLiteral("no-esta.pdf")));
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs_.shown[0].text,
              QStringLiteral("Hay un error de instalación, no se encontró el archivo del manual "
                             "de uso"));
    EXPECT_EQ(dialogs_.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs_.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(v->isVisible());
    // A missing file leaves zero pages; the next and last clicks must then leave the counter
    // blank.
    EXPECT_EQ(v->PageCount(), 0);
    clic(v->Button3);
    clic(v->Button4);
    EXPECT_EQ(v->lblPagina->text(), QString());
}

TEST_F(ManualViewerTest, UnreadableManualIsReported) {
    const QString roto = dir_.filePath(QStringLiteral("roto.pdf"));
    QFile f(roto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bytes that are not a PDF make loading fail, which must be reported with the message prefix
    // and leave zero pages.
    f.write("esto no es un PDF");
    f.close();
    TFManual* v = abrir(roto);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_TRUE(dialogs_.shown[0].text.startsWith(
        QStringLiteral("No se puede leer el archivo del manual de uso")));
    EXPECT_EQ(v->PageCount(), 0);
    EXPECT_EQ(v->lblPagina->text(), QString());
}

TEST(ManualPath, IsTulvePdfBesideTheExecutable) {
    EXPECT_EQ(RutaManual(), QCoreApplication::applicationDirPath() + QStringLiteral("/Tulve.pdf"));
}

}  // namespace
