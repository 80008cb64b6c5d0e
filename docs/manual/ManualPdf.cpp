// Renders the user manual, written in Markdown, into a PDF file: a cover, the table of contents
// and the numbered chapters on A4 pages with a running header and page numbers in the footer.
//
//   tulve-manual-pdf <manual.md> <Tulve.pdf>
//
// The first line of the source ("# title") is the manual's title; "##" opens a chapter and
// "###" a section, numbered here (1, 1.1, ...).
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Producto.h"

#ifndef TULVE_VERSION
#error "TULVE_VERSION must be defined by the build"
#endif

namespace {

// The PDF is drawn at 300 dots per inch. Every length below is given in millimetres and passes
// through mm() to become device dots; the margins leave the body as the A4 sheet less 22 mm on
// each side, 26 mm on top and 24 mm below.
constexpr int kDpi = 300;
constexpr double kPageWmm = 210.0;
constexpr double kPageHmm = 297.0;
constexpr double kLeftMm = 22.0;
constexpr double kRightMm = 22.0;
constexpr double kTopMm = 26.0;
constexpr double kBottomMm = 24.0;

const QColor kVerde(0x2e, 0x5e, 0x3a);
const QColor kVerdeClaro(0xe3, 0xee, 0xe1);
const QColor kGrisLinea(0xa8, 0xb0, 0xa8);
const QColor kGrisTexto(0x55, 0x5b, 0x55);
const QString kFamilia = QStringLiteral("Liberation Sans");

// Converts millimetres to device dots at kDpi, since 25.4 mm is one inch: mm(25.4) is 300, and the
// A4 width mm(210) is about 2480 dots.
double mm(double v) { return v * kDpi / 25.4; }

// A numbered heading collected by darFormatoBloques. pagina is filled in only after the layout has
// paginated the body, and it counts from the first body page, so the printed page number is
// primeraPaginaCuerpo + pagina.
struct Titulo {
    int nivel = 0;   // 2 chapter, 3 section
    QString numero;  // "3" or "3.2"
    QString texto;   // without the number
    QTextBlock bloque;
    int pagina = 0;  // page of the body (0-based)
};

QFont fuente(double pt, bool bold = false) {
    QFont f(kFamilia);
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// Replaces the whole format: the Markdown reader's relative heading size would override a
// point size merged on top of it.
void darFormatoCaracteres(QTextBlock b, const QTextCharFormat& cf) {
    // The selection runs from block start to block end so the format reaches every character;
    // setBlockCharFormat sets the block's own character format as well.
    QTextCursor c(b);
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.setCharFormat(cf);
    c.setBlockCharFormat(cf);
}

// Headings get their number and style; plain paragraphs are justified with some air.
std::vector<Titulo> darFormatoBloques(QTextDocument& doc) {
    // capitulo grows on each level-2 heading and resets seccion, so "###" headings number 1.1,
    // 1.2, then 2.1 after the next "##". A "###" before any "##" gets 0.1.
    std::vector<Titulo> titulos;
    int capitulo = 0, seccion = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        QTextCursor c(b);
        const int nivel = bf.headingLevel();
        // A level-1 heading left in the body is not numbered; it falls through to the
        // plain-paragraph branch below.
        if (nivel >= 2) {
            QString numero;
            if (nivel == 2) {
                numero = QString::number(++capitulo);
                seccion = 0;
            } else {
                numero = QStringLiteral("%1.%2").arg(capitulo).arg(++seccion);
            }
            // The text is stored before the number is inserted, so texto carries no number, and
            // the stored block handle still refers to this block after its text grows.
            titulos.push_back({nivel, numero, b.text().trimmed(), b, 0});
            QTextCharFormat cf;
            cf.setFontFamilies({kFamilia});
            cf.setFontPointSize(nivel == 2 ? 15.5 : 11.5);
            cf.setFontWeight(QFont::Bold);
            cf.setForeground(nivel == 2 ? kVerde : QColor(0x22, 0x22, 0x22));
            // The style goes on first, then the number is typed at the block start, giving "3.
            // Title" for a chapter and "3.2  Title" for a section.
            darFormatoCaracteres(b, cf);
            c.movePosition(QTextCursor::StartOfBlock);
            c.insertText(numero + (nivel == 2 ? QStringLiteral(".  ") : QStringLiteral("  ")));
            bf.setTopMargin(nivel == 2 ? 22 : 12);
            bf.setBottomMargin(nivel == 2 ? 8 : 4);
            bf.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
            c.setBlockFormat(bf);
        } else if (!c.currentTable() && !b.textList()) {
            bf.setAlignment(Qt::AlignJustify);
            bf.setTopMargin(3);
            bf.setBottomMargin(6);
            bf.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
            c.setBlockFormat(bf);
        } else if (b.textList()) {
            bf.setTopMargin(1);
            bf.setBottomMargin(3);
            bf.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
            c.setBlockFormat(bf);
        }
    }
    return titulos;
}

// Gives a table full body width, no outer border, and one header row, which Qt repeats at the top
// of each page the table spans.
void darFormatoTabla(QTextTable* t) {
    QTextTableFormat tf = t->format();
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    tf.setCellSpacing(0);
    tf.setCellPadding(3.5);
    tf.setHeaderRowCount(1);
    tf.setTopMargin(4);
    tf.setBottomMargin(10);
    t->setFormat(tf);
    for (int r = 0; r < t->rows(); ++r) {
        for (int col = 0; col < t->columns(); ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            // The cursor spans the cell from its first to its last position, so the merges below
            // reach every block of the cell. Because the formats are merged, not replaced, the
            // Markdown's own bold or italic survive.
            QTextCursor c = cell.firstCursorPosition();
            c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCharFormat cf;
            cf.setFontPointSize(9);
            // rules between the rows only, a stronger one under the heading row
            QTextTableCellFormat cellf = cell.format().toTableCellFormat();
            cellf.setBottomBorder(r == 0 ? 1.2 : 0.6);
            cellf.setBottomBorderBrush(r == 0 ? kVerde : kGrisLinea);
            cellf.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            if (r == 0) {
                cf.setFontWeight(QFont::Bold);
                cf.setForeground(kVerde);
                cellf.setBackground(kVerdeClaro);
            }
            cell.setFormat(cellf);
            c.mergeCharFormat(cf);
            QTextBlockFormat bf;
            bf.setAlignment(Qt::AlignLeft);
            bf.setLineHeight(110, QTextBlockFormat::ProportionalHeight);
            c.mergeBlockFormat(bf);
        }
    }
}

// Walks the frame tree depth-first, so a table inside another frame is styled too.
void darFormatoTablas(QTextFrame* frame) {
    for (QTextFrame* hijo : frame->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(hijo)) darFormatoTabla(t);
        darFormatoTablas(hijo);
    }
}

// Returns the document y of the block's first line: the layout's origin plus the first line's
// offset, or no offset when the block has no lines. Dividing it by the body height gives the body
// page; for example, y at 2.5 body heights is page 2.
double posicionBloque(const QTextBlock& b) {
    const QTextLayout* l = b.layout();
    return l->position().y() + (l->lineCount() > 0 ? l->lineAt(0).y() : 0.0);
}

// A heading left at the foot of a page moves to the next page, with the text it opens.
void evitarTitulosHuerfanos(QTextDocument& doc, double altoPagina) {
    // Each round finds the first heading that starts more than 15 mm below its page top yet leaves
    // under 32 mm beneath it, forces a break before it, relays out the whole document and starts
    // over, for at most 100 rounds. Example with a 247 mm body: a heading with its top at 230 mm
    // and its bottom at 236 mm has arriba 230 and libre 11, so it moves. Headings that already
    // break are skipped.
    const double espacioMinimo = mm(32);
    for (int vuelta = 0; vuelta < 100; ++vuelta) {
        bool cambio = false;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            QTextBlockFormat bf = b.blockFormat();
            if (bf.headingLevel() < 2 || bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QRectF r = doc.documentLayout()->blockBoundingRect(b);
            const double y = posicionBloque(b);
            const int pagina = int(std::floor(y / altoPagina));
            const double arriba = y - pagina * altoPagina;
            const double libre = (pagina + 1) * altoPagina - r.bottom();
            if (arriba > mm(15) && libre < espacioMinimo) {
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(bf);
                // the incremental relayout loses the text that follows a table: redo it all
                doc.markContentsDirty(0, doc.characterCount());
                cambio = true;
                break;
            }
        }
        if (!cambio) return;
    }
}

// Every block with text must have lines, or its text would be missing from the PDF.
bool todoMaquetado(QTextDocument& doc) {
    // documentSize() is called for its effect of finishing the layout before the line counts are
    // read.
    doc.documentLayout()->documentSize();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty() && (!b.layout() || b.layout()->lineCount() == 0)) return false;
    return true;
}

// Paints everything that is not body text: the cover, the contents, and each body page's header
// and footer, all through the one QPdfWriter. indice calls newPage itself when the contents
// overflow.
class Maquetador {
public:
    Maquetador(QPdfWriter& writer, QString titulo) : writer_(writer), titulo_(std::move(titulo)) {}

    void portada(QPainter& p) {
        const double w = mm(kPageWmm);
        p.fillRect(QRectF(0, 0, w, mm(16)), kVerde);
        p.fillRect(QRectF(0, mm(16), w, mm(2.2)), kVerdeClaro);

        p.setPen(kVerde);
        p.setFont(fuente(60, true));
        p.drawText(QRectF(mm(kLeftMm), mm(82), w - mm(2 * kLeftMm), mm(30)),
                   Qt::AlignLeft | Qt::AlignBottom, kTituloAplicacion);
        p.fillRect(QRectF(mm(kLeftMm), mm(116), mm(60), mm(1.6)), kVerde);
        p.setPen(QColor(0x22, 0x22, 0x22));
        p.setFont(fuente(24));
        p.drawText(QRectF(mm(kLeftMm), mm(122), w - mm(2 * kLeftMm), mm(14)),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Manual de uso"));
        p.setPen(kGrisTexto);
        p.setFont(fuente(13));
        p.drawText(QRectF(mm(kLeftMm), mm(140), w - mm(2 * kLeftMm), mm(24)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Planificación física y económica de establecimientos de cría "
                                  "vacuna"));

        p.setPen(kGrisLinea);
        p.drawLine(QPointF(mm(kLeftMm), mm(255)), QPointF(w - mm(kRightMm), mm(255)));
        p.setPen(QColor(0x22, 0x22, 0x22));
        p.setFont(fuente(11, true));
        p.drawText(QRectF(mm(kLeftMm), mm(259), mm(80), mm(7)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Versión " TULVE_VERSION));
        p.setFont(fuente(11));
        p.setPen(kVerde);
        p.drawText(QRectF(w - mm(kRightMm) - mm(100), mm(259), mm(100), mm(7)),
                   Qt::AlignRight | Qt::AlignVCenter, kDireccionWeb);
    }

    // Lines of the table of contents and how many pages they take.
    int paginasIndice(const std::vector<Titulo>& titulos) const {
        // The space counted on each page is the body height less the 18 mm under "Contenido": 247
        // − 18 = 229 mm. In that space 26 chapter lines at 8.6 mm (223.6 mm) fit, and a 27th opens
        // a second page. The count starts at one page even when there are no headings.
        const double disponible = mm(kPageHmm - kTopMm - kBottomMm) - mm(18);
        int paginas = 1;
        double y = 0;
        for (const Titulo& t : titulos) {
            const double alto = altoLineaIndice(t);
            if (y + alto > disponible) {
                ++paginas;
                y = 0;
            }
            y += alto;
        }
        return paginas;
    }

    void indice(QPainter& p, const std::vector<Titulo>& titulos, int primeraPaginaCuerpo,
                int totalPaginas) {
        const double x0 = mm(kLeftMm);
        const double ancho = mm(kPageWmm - kLeftMm - kRightMm);
        const double yMax = mm(kPageHmm - kBottomMm);
        // The contents start on PDF page 2, right after the cover. Each overflow closes its page
        // with the footer before newPage.
        int paginaPdf = 2;
        double y = mm(kTopMm);
        p.setPen(kVerde);
        p.setFont(fuente(18, true));
        p.drawText(QRectF(x0, y, ancho, mm(12)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Contenido"));
        y += mm(18);
        for (const Titulo& t : titulos) {
            const double alto = altoLineaIndice(t);
            if (y + alto > yMax) {
                pie(p, paginaPdf, totalPaginas);
                writer_.newPage();
                ++paginaPdf;
                y = mm(kTopMm);
            }
            const bool cap = t.nivel == 2;
            const QFont f = fuente(cap ? 11 : 10, cap);
            p.setFont(f);
            QFontMetricsF fm(f, p.device());
            const double sangria = cap ? 0 : mm(8);
            const double anchoNumero = cap ? mm(8) : mm(11);
            // With one contents page the body starts on PDF page 3, so a heading on body page 0
            // reads 3.
            const QString pagina = QString::number(primeraPaginaCuerpo + t.pagina);
            // The baseline sits at the bottom of the line's slot, above the descent and 1.2 mm of
            // air, so chapter and section lines of different heights stack without overlap.
            const double base = y + alto - fm.descent() - mm(1.2);
            p.setPen(cap ? kVerde : QColor(0x22, 0x22, 0x22));
            p.drawText(QPointF(x0 + sangria, base), t.numero);
            const double xTexto = x0 + sangria + anchoNumero;
            p.setPen(QColor(0x22, 0x22, 0x22));
            p.drawText(QPointF(xTexto, base), t.texto);
            const double anchoPagina = fm.horizontalAdvance(pagina);
            p.drawText(QPointF(x0 + ancho - anchoPagina, base), pagina);
            // dot leader between the title and its page number
            const double desde = xTexto + fm.horizontalAdvance(t.texto) + mm(2);
            const double hasta = x0 + ancho - anchoPagina - mm(2);
            p.setPen(QPen(kGrisLinea, mm(0.35), Qt::SolidLine, Qt::RoundCap));
            // Dots are laid from the page number leftwards every 1.6 mm, so they line up at the
            // right. A title that leaves no gap gets no dots.
            for (double x = hasta; x > desde; x -= mm(1.6)) p.drawPoint(QPointF(x, base));
            y += alto;
        }
        pie(p, paginaPdf, totalPaginas);
    }

    // Draws the header band from 12 to 18 mm, above the 26 mm body margin: the manual's title on
    // the left, the current chapter on the right, and a green rule at 19 mm.
    void encabezado(QPainter& p, const QString& capitulo) {
        const double x0 = mm(kLeftMm);
        const double ancho = mm(kPageWmm - kLeftMm - kRightMm);
        const QRectF r(x0, mm(12), ancho, mm(6));
        p.setFont(fuente(8.5));
        p.setPen(kGrisTexto);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, titulo_);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, capitulo);
        p.setPen(QPen(kVerde, mm(0.3)));
        p.drawLine(QPointF(x0, mm(19)), QPointF(x0 + ancho, mm(19)));
    }

    // Draws the footer 15 mm above the sheet's bottom, inside the 24 mm margin: program, version
    // and web domain on the left, and "Página n de total" on the right.
    void pie(QPainter& p, int pagina, int total) {
        const double x0 = mm(kLeftMm);
        const double ancho = mm(kPageWmm - kLeftMm - kRightMm);
        const double y = mm(kPageHmm - 15);
        p.setPen(QPen(kGrisLinea, mm(0.25)));
        p.drawLine(QPointF(x0, y), QPointF(x0 + ancho, y));
        const QRectF r(x0, y + mm(1.5), ancho, mm(6));
        p.setFont(fuente(8.5));
        p.setPen(kGrisTexto);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   kTituloAplicacion + QStringLiteral(" " TULVE_VERSION " - ") + kDominioWeb);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Página %1 de %2").arg(pagina).arg(total));
    }

private:
    // Both paginasIndice and indice place lines with these heights.
    double altoLineaIndice(const Titulo& t) const { return t.nivel == 2 ? mm(8.6) : mm(5.8); }

    QPdfWriter& writer_;
    QString titulo_;
};

int generar(const QString& origen, const QString& destino) {
    QFile f(origen);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(origen));
        return 1;
    }
    // When the first line is "# title", it is removed from the text and becomes the title. With no
    // newline at all, the whole text is the title and the body is empty. Otherwise the fixed title
    // is used and every line stays in the body.
    QString texto = QString::fromUtf8(f.readAll());
    QString titulo = QStringLiteral("Manual de uso de Tulve");
    if (texto.startsWith(QStringLiteral("# "))) {
        const qsizetype fin = texto.indexOf(QLatin1Char('\n'));
        titulo = texto.mid(2, fin < 0 ? -1 : fin - 2).trimmed();
        texto = fin < 0 ? QString() : texto.mid(fin + 1);
    }

    // The writer has no margins, so painter coordinates span the whole A4 sheet in 300 dpi dots
    // and every margin is drawn by hand.
    QPdfWriter writer(destino);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setCreator(kTituloAplicacion);
    writer.setTitle(titulo);

    const double anchoCuerpo = mm(kPageWmm - kLeftMm - kRightMm);
    const double altoCuerpo = mm(kPageHmm - kTopMm - kBottomMm);

    QTextDocument doc;
    // The layout measures fonts against the PDF device, so its line breaks match what is painted.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(fuente(10));
    doc.setDocumentMargin(0);
    doc.setMarkdown(texto, QTextDocument::MarkdownDialectGitHub);
    // Styling comes before setPageSize, so the pagination sees the final fonts and margins.
    std::vector<Titulo> titulos = darFormatoBloques(doc);
    darFormatoTablas(doc.rootFrame());
    doc.setPageSize(QSizeF(anchoCuerpo, altoCuerpo));
    evitarTitulosHuerfanos(doc, altoCuerpo);
    // Pages are read only after the orphan pass, because its breaks move headings to later pages.
    for (Titulo& t : titulos) t.pagina = int(std::floor(posicionBloque(t.bloque) / altoCuerpo));
    if (!todoMaquetado(doc)) {
        std::fprintf(stderr, "some text of %s was not laid out\n", qPrintable(origen));
        return 1;
    }

    Maquetador maq(writer, titulo);
    // Example: 40 body pages and 2 contents pages give primeraPaginaCuerpo 4 and total 43 (cover
    // 1, contents 2–3, body 4–43).
    const int paginasCuerpo = doc.pageCount();
    const int paginasIndice = maq.paginasIndice(titulos);
    const int primeraPaginaCuerpo = 2 + paginasIndice;
    const int total = 1 + paginasIndice + paginasCuerpo;

    QPainter p;
    if (!p.begin(&writer)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(destino));
        return 1;
    }
    p.setRenderHint(QPainter::Antialiasing);
    maq.portada(p);
    // indice draws on the page after the cover. The loop below opens a new page before each body
    // page.
    writer.newPage();
    maq.indice(p, titulos, primeraPaginaCuerpo, total);

    for (int pagina = 0; pagina < paginasCuerpo; ++pagina) {
        writer.newPage();
        // the chapter in force at the top of the page
        QString capitulo;
        for (const Titulo& t : titulos) {
            const double y = posicionBloque(t.bloque) - pagina * altoCuerpo;
            // A chapter holds for this page when it began on an earlier page, or on this one
            // within 20 mm of its top. The last such chapter wins, so one starting mid-page heads
            // only the following pages.
            if (t.nivel == 2 && (t.pagina < pagina || (t.pagina == pagina && y < mm(20))))
                capitulo = t.numero + ". " + t.texto;
        }
        maq.encabezado(p, capitulo);
        p.save();
        // The whole document is shifted up by pagina body heights and clipped to that page's band,
        // so each PDF page shows only its slice. ctx.clip lets the layout skip blocks outside the
        // band.
        p.translate(mm(kLeftMm), mm(kTopMm) - pagina * altoCuerpo);
        const QRectF recorte(0, pagina * altoCuerpo, anchoCuerpo, altoCuerpo);
        p.setClipRect(recorte);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = recorte;
        ctx.palette.setColor(QPalette::Text, QColor(0x1e, 0x1e, 0x1e));
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        maq.pie(p, primeraPaginaCuerpo + pagina, total);
    }
    p.end();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display, the offscreen platform still lets QGuiApplication start, which the fonts
    // and the PDF painting depend on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // a private runtime folder keeps Qt quiet when the build runs without a session
    QTemporaryDir runtime;
    // The folder is set only when the variable is missing. The QTemporaryDir lives until main
    // returns, so it lasts the whole run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tulve-manual-pdf <manual.md> <Tulve.pdf>\n");
        return 2;
    }
    return generar(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
}
