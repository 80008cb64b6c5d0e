/*
 * Builds the manual viewer window: a 41-pixel row of four page buttons and a page label above a
 * QPdfView that shows a QPdfDocument owned by the window. Each button computes a target page and
 * passes it to IrAPagina, which clamps it and jumps the view's page navigator. After loading, only
 * the navigator's currentPageChanged signal rewrites the label, so a scroll and a button press
 * refresh it the same way. MostrarManual shows the window before loading the file, so a failed
 * load leaves an empty window behind the error dialog.
 */
#include "app/manual/TFManual.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Producto.h"
#include "platform/dialogs/Dialogs.h"

namespace {

// With autoDefault off, a button that takes focus does not turn into an auto-default button.
QPushButton* botonDePagina(const QString& texto, QWidget* panel) {
    auto* b = new QPushButton(texto, panel);
    b->setFixedSize(75, 25);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Qt::Window keeps the viewer a top-level window even when it has a parent. With WA_DeleteOnClose,
// any pointer to it dangles once the user closes it.
TFManual::TFManual(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FManual"));
    setWindowTitle(kDominioWeb + QStringLiteral(" - ") + kTituloAplicacion +
                   QStringLiteral("  - Ayuda"));
    resize(1024, 720);

    auto* panel = new QFrame(this);
    panel->setFixedHeight(41);
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(8, 8, 8, 8);
    fila->setSpacing(4);
    Button1 = botonDePagina(QStringLiteral("Primera"), panel);
    Button2 = botonDePagina(QStringLiteral("Anterior"), panel);
    Button3 = botonDePagina(QStringLiteral("Siguiente"), panel);
    Button4 = botonDePagina(QStringLiteral("Ultima"), panel);
    lblPagina = new QLabel(panel);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setMinimumWidth(80);
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4)})
        fila->addWidget(w);
    fila->addSpacing(12);
    fila->addWidget(lblPagina);
    fila->addStretch();

    // The document is a child of the window, not of the view, so deleting the view does not delete
    // it.
    documento_ = new QPdfDocument(this);
    gtViewer = new QPdfView(this);
    gtViewer->setObjectName(QStringLiteral("gtViewer"));
    // Every page in one scrolling strip, so that scrolling also moves the current page.
    gtViewer->setPageMode(QPdfView::PageMode::MultiPage);
    gtViewer->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    QPalette gris = gtViewer->palette();
    gris.setColor(QPalette::Dark, QColor(128, 128, 128));
    gris.setColor(QPalette::Window, QColor(128, 128, 128));
    gtViewer->setPalette(gris);
    gtViewer->viewport()->setPalette(gris);
    gtViewer->setDocumentMargins(QMargins(12, 12, 12, 12));
    gtViewer->setPageSpacing(12);
    gtViewer->setDocument(documento_);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(panel);
    columna->addWidget(gtViewer, 1);

    connect(Button1, &QPushButton::clicked, this, &TFManual::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFManual::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFManual::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFManual::Button4Click);
    // The view's navigator, not the buttons, drives the label, so scrolling through the strip also
    // updates it.
    connect(gtViewer->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &TFManual::gtViewerCurrentPageChanged);
}

TFManual::~TFManual() {
    // The view goes before its document: a document closing under a live view makes the view
    // scroll and report a page change to this half-destroyed window.
    disconnect(gtViewer->pageNavigator(), nullptr, this, nullptr);
    // Once the view is deleted here it leaves the child list, and the QObject teardown that
    // follows deletes only the document.
    delete gtViewer;
}

// A path that is not a regular file is reported before any load is tried. A load error or a
// zero-page file closes the document so that PageCount reads 0, and then the buttons and the label
// slot do nothing.
bool TFManual::CargarManual(const QString& pdfPath, Dialogs& dialogs) {
    if (!QFileInfo(pdfPath).isFile()) {
        dialogs.message(QStringLiteral("Hay un error de instalación, no se encontró el archivo "
                                       "del manual de uso"),
                        QStringLiteral("Error"), Dialogs::Icon::Error);
        return false;
    }
    if (documento_->load(pdfPath) != QPdfDocument::Error::None || documento_->pageCount() == 0) {
        // A damaged file must not leave a blank window without a word.
        documento_->close();
        dialogs.message(QStringLiteral("No se puede leer el archivo del manual de uso: ") + pdfPath,
                        QStringLiteral("Error"), Dialogs::Icon::Error);
        return false;
    }
    // The first page's label is written here, for example "1 / 42" for a 42-page file.
    lblPagina->setText(QStringLiteral("1 / ") + QString::number(documento_->pageCount()));
    return true;
}

int TFManual::PageCount() const { return documento_->pageCount(); }

int TFManual::CurrentPage() const { return gtViewer->pageNavigator()->currentPage(); }

void TFManual::Button1Click() { IrAPagina(0); }

void TFManual::Button2Click() { IrAPagina(CurrentPage() - 1); }

void TFManual::Button3Click() { IrAPagina(CurrentPage() + 1); }

void TFManual::Button4Click() { IrAPagina(PageCount() - 1); }

// For example, with 10 pages at page 0, "Anterior" asks for -1, which qBound turns into 0; that
// equals the current page, so nothing happens. "Ultima" asks for 9. A jump keeps the current zoom
// and goes to the page's origin.
void TFManual::IrAPagina(int page) {
    const int paginas = PageCount();
    if (paginas == 0) return;
    page = qBound(0, page, paginas - 1);
    if (page == CurrentPage()) return;
    QPdfPageNavigator* nav = gtViewer->pageNavigator();
    nav->jump(page, QPointF(), nav->currentZoom());
}

// The navigator's page is 0-based and the label is 1-based: page 4 of 10 shows "5 / 10".
void TFManual::gtViewerCurrentPageChanged(int page) {
    if (PageCount() == 0) return;
    lblPagina->setText(QString::number(page + 1) + QStringLiteral(" / ") +
                       QString::number(PageCount()));
}

QString RutaManual() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Tulve.pdf");
}

// The result of CargarManual is dropped: after a failure the caller still gets the open, empty
// window.
TFManual* MostrarManual(QWidget* parent, Dialogs& dialogs, const QString& pdfPath) {
    auto* ventana = new TFManual(parent);
    ventana->showMaximized();
    ventana->CargarManual(pdfPath, dialogs);
    return ventana;
}
