/*
 * Shows one prepared page at a time on a scrollable desk and offers printing, PDF export, zoom,
 * search and page navigation over the preview's own copy of the document. The constructor builds
 * the button bar the options ask for, the page keys and the scroll area. Every change of page,
 * zoom or search hit ends in refresh, which hands the current page, scale and highlighted text to
 * the page view and resyncs the page box and the zoom label. The printer and the fallback dialogs
 * are made on first use and kept for the dialog's lifetime.
 */
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs/Dialogs.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPrinter.h"

// The current page on a grey desk, at the preview's zoom.
class PreviewPageView : public QWidget {
public:
    // Added twice to the widget's size and subtracted twice from the room applyFit measures.
    static constexpr int kDesk = 16;  // pixels around the page

    explicit PreviewPageView(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Fixes the widget to the scaled page plus the desk so the scroll area scrolls it; at 96 dpi
    // and zoom 1 an A4 portrait page is 794 × 1123 pixels, so the widget is 826 × 1155.
    void show(const PreparedPage* page, double zoom, int highlight) {
        page_ = page;
        zoom_ = zoom;
        highlight_ = highlight;
        QSize s = pageSizePx();
        setFixedSize(s.width() + 2 * kDesk, s.height() + 2 * kDesk);
        update();
    }
    // Zoom 1 is true size: a millimetre takes logicalDpiX/25.4 pixels, about 3.78 at 96 dpi.
    double unitsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }
    QSize pageSizePx() const {
        if (!page_) return {0, 0};
        return (page_->size() * unitsPerMm()).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The opaque-paint attribute stops Qt from erasing first, so the whole widget is filled
        // with the desk colour here.
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (!page_) return;
        QRect paper(QPoint(kDesk, kDesk), pageSizePx());
        // A dark rectangle offset 3 pixels down and right, drawn before the paper, shows as its
        // shadow.
        p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        PagePainter::paint(p, *page_, paper.topLeft(), unitsPerMm(), highlight_);
    }

private:
    const PreparedPage* page_ = nullptr;
    double zoom_ = 1;
    int highlight_ = -1;
};

ReportPreview::ReportPreview(const PreparedDocument& document, const PreviewOptions& options,
                             const PreviewContext& context)
    : QDialog(context.parent),
      document_(document),
      options_(options),
      context_(context),
      zoom_(options.zoomPercent > 0 ? options.zoomPercent : 100) {
    setWindowTitle(document_.title.isEmpty()
                       ? QStringLiteral("Vista previa")
                       : QStringLiteral("Vista previa - %1").arg(document_.title));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // The bar and keys come before the scroll area, but refresh must run last because it draws
    // through view_; it copes with a bar that has no page box or zoom button.
    buildButtonBar();
    addPageKeys();

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PreviewPageView(scroll_);
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(scroll_, 1);
    resize(900, 700);
    refresh();
}

// The buttons the options name, in their fixed order.
void ReportPreview::buildButtonBar() {
    bar_ = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(4, 4, 4, 4);
    barLayout->setSpacing(8);
    // Buttons land on the bar in the order of these calls, whatever the flags; the closing stretch
    // keeps them packed at one end.
    const PreviewButtons b = options_.buttons;

    if (b.testFlag(PreviewButton::Print)) {
        auto* btn = addButton("btnPrint", QStringLiteral("Imprimir"),
                              QStringLiteral("Imprimir el informe"), QStyle::SP_FileIcon);
        connect(btn, &QToolButton::clicked, this, &ReportPreview::print);
    }
    if (b.testFlag(PreviewButton::Export)) {
        auto* btn =
            addButton("btnExport", QStringLiteral("Exportar"),
                      QStringLiteral("Exportar el informe a PDF"), QStyle::SP_DialogSaveButton);
        connect(btn, &QToolButton::clicked, this, &ReportPreview::exportPdf);
    }
    if (b.testFlag(PreviewButton::Zoom)) addZoomButton();
    if (b.testFlag(PreviewButton::Find)) addFindButton();
    if (b.testFlag(PreviewButton::PageSetup)) {
        auto* btn = addButton("btnPageSetup", QStringLiteral("Configurar página"),
                              QStringLiteral("Papel y orientación de la impresión"),
                              QStyle::SP_FileDialogDetailedView);
        connect(btn, &QToolButton::clicked, this, &ReportPreview::pageSetup);
    }
    if (b.testFlag(PreviewButton::Navigator)) addNavigator();
    if (b.testFlag(PreviewButton::Close)) {
        auto* btn =
            addButton("btnClose", QStringLiteral("Cerrar"),
                      QStringLiteral("Cerrar la vista previa"), QStyle::SP_DialogCloseButton);
        // Close accepts, so exec then answers QDialog::Accepted.
        connect(btn, &QToolButton::clicked, this, &QDialog::accept);
    }
    barLayout->addStretch(1);
}

void ReportPreview::addZoomButton() {
    // Passing -1 gives this button no icon; refresh later replaces its text with the zoom, such as
    // "Zoom 75 %".
    zoomButton_ = addButton("btnZoom", QStringLiteral("Zoom"),
                            QStringLiteral("Cambiar el tamaño de la vista"), -1);
    auto* menu = new QMenu(zoomButton_);
    for (int pct : {50, 75, 100, 150, 200})
        menu->addAction(QStringLiteral("%1 %").arg(pct), this,
                        [this, pct] { setZoomPercent(pct); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Ancho de página"), this, &ReportPreview::fitPageWidth);
    menu->addAction(QStringLiteral("Página entera"), this, &ReportPreview::fitWholePage);
    zoomButton_->setMenu(menu);
    // InstantPopup opens the menu on a plain click, since the button has no action of its own.
    zoomButton_->setPopupMode(QToolButton::InstantPopup);
}

void ReportPreview::addFindButton() {
    auto* btn = addButton("btnFind", QStringLiteral("Buscar"),
                          QStringLiteral("Buscar un texto en el informe (F3: siguiente)"),
                          QStyle::SP_FileDialogContentsView);
    connect(btn, &QToolButton::clicked, this, &ReportPreview::find);
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence::FindNext);
    // F3 opens the input box while nothing has been searched yet, and otherwise steps to the next
    // hit of the last text.
    connect(next, &QAction::triggered, this, [this] {
        if (findText_.isEmpty())
            find();
        else
            findText(findText_);
    });
    addAction(next);
}

// First, prior, the page number and count, next, last.
void ReportPreview::addNavigator() {
    // The cast holds because buildButtonBar gave the bar a QHBoxLayout.
    auto* barLayout = static_cast<QHBoxLayout*>(bar_->layout());
    barLayout->addSpacing(12);
    // Each target maps the current page to the wanted one; goToPage clamps it, so Prior on the
    // first page or Next on the last does nothing.
    auto nav = [&](const char* name, const QString& tip, QStyle::StandardPixmap icon, auto target) {
        QToolButton* btn = addButton(name, QString(), tip, icon);
        btn->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(btn, &QToolButton::clicked, this, [this, target] { goToPage(target(page_)); });
    };
    // Taken once, as the preview's copy never changes; for an empty document it is -1, and
    // goToPage then returns at once.
    const int last = document_.pageCount() - 1;
    nav("btnFirst", QStringLiteral("Primera página"), QStyle::SP_MediaSkipBackward,
        [](int) { return 0; });
    nav("btnPrior", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward,
        [](int p) { return p - 1; });
    pageBox_ = new QSpinBox(bar_);
    pageBox_->setObjectName("spnPage");
    pageBox_->setToolTip(QStringLiteral("Número de página"));
    // An empty document gets the range 0 to 0; otherwise the box shows 1-based numbers up to the
    // page count.
    pageBox_->setRange(document_.isEmpty() ? 0 : 1, std::max(0, last + 1));
    // The box reports a number only when typing ends, so typing 12 does not first jump to page 1.
    pageBox_->setKeyboardTracking(false);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    barLayout->addWidget(pageBox_);
    pageCountLabel_ = new QLabel(QStringLiteral("de %1").arg(document_.pageCount()), bar_);
    barLayout->addWidget(pageCountLabel_);
    nav("btnNext", QStringLiteral("Página siguiente"), QStyle::SP_MediaSeekForward,
        [](int p) { return p + 1; });
    nav("btnLast", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward,
        [last](int) { return last; });
}

// Page keys work whatever the buttons.
void ReportPreview::addPageKeys() {
    // Each shortcut is an action of the dialog, so it works whether or not the navigator is shown.
    auto key = [this](QKeySequence seq, auto target) {
        auto* a = new QAction(this);
        a->setShortcut(seq);
        connect(a, &QAction::triggered, this, [this, target] { goToPage(target(page_)); });
        addAction(a);
    };
    key(QKeySequence(Qt::Key_PageDown), [](int p) { return p + 1; });
    key(QKeySequence(Qt::Key_PageUp), [](int p) { return p - 1; });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [](int) { return 0; });
    // The count is read when the key is pressed.
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this](int) { return document_.pageCount() - 1; });
}

ReportPreview::~ReportPreview() = default;

QToolButton* ReportPreview::addButton(const QString& name, const QString& text, const QString& tip,
                                      int icon) {
    auto* btn = new QToolButton(bar_);
    btn->setObjectName(name);
    btn->setText(text);
    btn->setToolTip(tip);
    // A negative icon means none; any other value is a QStyle standard pixmap.
    if (icon >= 0) btn->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    btn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn->setAutoRaise(true);
    bar_->layout()->addWidget(btn);
    return btn;
}

int ReportPreview::exec() {
    // Set before QDialog::exec shows the window, so it opens maximised.
    if (options_.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    return QDialog::exec();
}

Dialogs& ReportPreview::dialogs() {
    // The context's dialogs win when given; otherwise one set of real dialogs, parented to this
    // preview, is made once and kept.
    if (context_.dialogs) return *context_.dialogs;
    if (!ownDialogs_) ownDialogs_ = std::make_unique<QtDialogs>(this);
    return *ownDialogs_;
}

QPrinter& ReportPreview::printer() {
    // Made when first needed: asking for the default printer can take a moment.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!document_.isEmpty()) {
            const PreparedPage& first = document_.pages.first();
            // The first page's paper and orientation set up the printer; FuzzyMatch picks a named
            // size when the paper is close to one.
            printer_->setPageSize(QPageSize(first.paperSize, QPageSize::Millimeter, QString(),
                                            QPageSize::FuzzyMatch));
            printer_->setPageOrientation(first.orientation == Orientation::Portrait
                                             ? QPageLayout::Portrait
                                             : QPageLayout::Landscape);
        }
        printer_->setDocName(document_.title);
        // Full-page mode puts the origin at the paper's corner, where the pages' millimetre
        // coordinates start.
        printer_->setFullPage(true);
    }
    return *printer_;
}

int ReportPreview::highlightedText() const {
    // No hit, an out-of-range index or a hit on another page all give -1, so the page is drawn
    // without a highlight.
    if (hit_ < 0 || hit_ >= hits_.size() || hits_[hit_].page != page_) return -1;
    return hits_[hit_].text;
}

void ReportPreview::refresh() {
    // An empty document shows the desk alone; otherwise page_ is expected to be a valid index, as
    // goToPage's clamp and findText's hits keep it.
    const PreparedPage* page = document_.isEmpty() ? nullptr : &document_.pages[page_];
    view_->show(page, zoom_ / 100.0, highlightedText());
    if (pageBox_) {
        // Blocked so that setting the box does not emit valueChanged and call goToPage back.
        QSignalBlocker block(pageBox_);
        pageBox_->setValue(page_ + 1);
    }
    if (zoomButton_) zoomButton_->setText(QStringLiteral("Zoom %1 %").arg(zoom_));
}

void ReportPreview::goToPage(int page) {
    if (document_.isEmpty()) return;
    // Asking for index 5 in a three-page document shows index 2.
    page = std::clamp(page, 0, document_.pageCount() - 1);
    // The same page is not redrawn and keeps its scroll position; a new page starts at its top.
    if (page == page_) return;
    page_ = page;
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoomPercent(int percent) {
    // A chosen percentage ends any fit, so later resizes leave the zoom alone; values outside 10
    // to 800 are clamped.
    fit_ = Fit::None;
    zoom_ = std::clamp(percent, 10, 800);
    refresh();
}

void ReportPreview::fitPageWidth() {
    fit_ = Fit::Width;
    applyFit();
}

void ReportPreview::fitWholePage() {
    fit_ = Fit::Page;
    applyFit();
}

void ReportPreview::applyFit() {
    if (fit_ == Fit::None || document_.isEmpty()) return;
    // The fit is measured on the current page's size.
    const QSizeF mm = document_.pages[page_].size();
    const double perMmAt100 = logicalDpiX() / 25.4;
    const QSize room =
        scroll_->viewport()->size() - QSize(2 * PreviewPageView::kDesk, 2 * PreviewPageView::kDesk);
    // At 96 dpi an A4 portrait page is about 794 × 1123 pixels at 100 %; with 836 × 588 pixels of
    // room, byWidth is 1.05 and byHeight 0.52, so page width gives 105 % and whole page 52 %,
    // truncated to whole percent.
    double byWidth = room.width() / (mm.width() * perMmAt100);
    double byHeight = room.height() / (mm.height() * perMmAt100);
    double f = fit_ == Fit::Width ? byWidth : std::min(byWidth, byHeight);
    zoom_ = std::clamp(int(f * 100), 10, 800);
    refresh();
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A fit is recomputed at every resize so it follows the window; with no fit this does nothing.
    applyFit();
}

void ReportPreview::print() {
    if (document_.isEmpty()) return;
    // The dialog edits the same printer that page setup changed and that the pages are then
    // printed on.
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, document_.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted) return;
    // Any range other than a page range or the current page leaves both at 0 when they reach
    // ReportPrinter.
    int from = 0, to = 0;
    switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange:
            from = dialog.fromPage();
            to = dialog.toPage();
            break;
        case QAbstractPrintDialog::CurrentPage:
            // The dialog's numbers are 1-based, so the current index is shifted by one.
            from = to = page_ + 1;
            break;
        default:
            break;
    }
    if (!ReportPrinter::print(document_, printer(), from, to))
        dialogs().message(QStringLiteral("No se pudo imprimir el informe."),
                          QStringLiteral("Imprimir"), Dialogs::Icon::Error);
}

void ReportPreview::pageSetup() {
    // Changes stay on the kept printer, so they apply to the next print from this preview.
    QPageSetupDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("Configurar página"));
    dialog.exec();
}

void ReportPreview::exportPdf() {
    const PdfExportSettings& pdf = context_.pdf;
    const QString caption = QStringLiteral("Exportar a PDF");
    if (document_.isEmpty()) {
        dialogs().message(QStringLiteral("El informe no tiene páginas."), caption,
                          Dialogs::Icon::Information);
        return;
    }
    // The default PDF name, else the title, plus the extension: "Summary" is proposed as
    // "Summary.pdf".
    QString name = document_.defaultPdfName.isEmpty() ? document_.title : document_.defaultPdfName;
    std::optional<QString> path =
        dialogs().saveFileName(caption, QString(), name + QLatin1Char('.') + pdf.extension,
                               pdf.fileFilter(), pdf.extension);
    if (!path || path->isEmpty()) return;
    QString file = *path;
    // An extension is added only when the name has no suffix at all: "report" becomes
    // "report.pdf", while "report.v2" is kept as it is.
    if (QFileInfo(file).suffix().isEmpty()) file += QLatin1Char('.') + pdf.extension;
    try {
        // Only ReportError is caught and its text shown; any other exception leaves this slot.
        PdfExport::write(document_, file, pdf);
    } catch (const ReportError& e) {
        dialogs().message(e.text(), caption, Dialogs::Icon::Error);
    }
}

void ReportPreview::find() {
    // The box starts with the last searched text; cancelling or an empty answer does nothing.
    std::optional<QString> what = dialogs().inputQuery(
        QStringLiteral("Buscar"), QStringLiteral("Texto a buscar:"), findText_);
    if (!what || what->isEmpty()) return;
    findText(*what);
}

bool ReportPreview::findText(const QString& what) {
    // Hits are recomputed for a new text or after a search that found none; hit_ goes back to -1
    // so the step below lands on the first hit.
    if (what != findText_ || hits_.isEmpty()) {
        findText_ = what;
        hits_ = document_.find(what);
        hit_ = -1;
    }
    if (hits_.isEmpty()) {
        // Run before the message so the page is redrawn without a highlight, since hit_ is -1
        // here.
        refresh();
        dialogs().message(QStringLiteral("No se encontró el texto \"%1\".").arg(what),
                          QStringLiteral("Buscar"), Dialogs::Icon::Information);
        return false;
    }
    // Steps round the hits in order: with three hits, hit_ goes -1, 0, 1, 2, 0.
    hit_ = (hit_ + 1) % int(hits_.size());
    // Set directly rather than through goToPage, so the scroll position is kept.
    page_ = hits_[hit_].page;
    refresh();
    return true;
}
