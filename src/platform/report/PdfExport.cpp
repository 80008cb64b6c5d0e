/*
 * Renders a prepared document to PDF bytes by drawing each page through PagePainter into a
 * QPdfWriter that writes to memory. Every page gets its own paper size and orientation, with no
 * margins. An incremental update then adds an info dictionary with title, author, creator,
 * producer and creation date. write stores the bytes with QSaveFile, so the target file is
 * replaced only when everything was written.
 */
#include "platform/report/PdfExport.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

QString PdfExportSettings::fileFilter() const {
    // Example: description "Docs" and extension "pdf" give "Docs (*.pdf)".
    return QStringLiteral("%1 (*.%2)").arg(description, extension);
}

namespace {

QPageLayout pageLayout(const PreparedPage& page) {
    // FuzzyMatch lets a size close to a standard paper take that paper's name. Zero margins put
    // the painter's origin at the paper corner, where PagePainter expects the page's millimetre
    // coordinates to start.
    QPageSize size(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    QPageLayout::Orientation o =
        page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    return QPageLayout(size, o, QMarginsF(0, 0, 0, 0));
}

// A PDF text string: UTF-16 with its byte-order mark, in hex so that nothing needs escaping.
QByteArray pdfText(const QString& s) {
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : s) {
        // High byte first. "A" (0x0041) thus ends up as <FEFF0041>.
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// Qt's writer has no author field: an incremental update appends a new document-info
// dictionary that replaces the one Qt wrote.
bool appendInfo(QByteArray& pdf, const PreparedDocument& doc, const PdfExportSettings& s) {
    // The patterns search only the last 2048 bytes read as Latin-1, where the last trailer and
    // startxref sit. The match must reach the end of the file.
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    const QString tail = QString::fromLatin1(pdf.right(2048));
    QRegularExpressionMatch x = startXref.match(tail);
    qsizetype trailerAt = tail.lastIndexOf(QLatin1String("trailer"));
    // Nothing has been appended yet, so a false return leaves the bytes exactly as Qt wrote them.
    if (!x.hasMatch() || trailerAt < 0) return false;
    const QString trailer = tail.mid(trailerAt);
    QRegularExpressionMatch r = root.match(trailer), n = size.match(trailer);
    if (!r.hasMatch() || !n.hasMatch()) return false;

    // The old /Size is the first unused object number. /Size 12 makes the dictionary object 12 and
    // the new /Size 13.
    const int object = n.captured(1).toInt();
    if (!pdf.endsWith('\n')) pdf.append('\n');
    const qsizetype objectAt = pdf.size();
    QByteArray info = QByteArray::number(object) + " 0 obj\n<<\n";
    if (!doc.title.isEmpty()) info += "/Title " + pdfText(doc.title) + "\n";
    if (!s.author.isEmpty()) info += "/Author " + pdfText(s.author) + "\n";
    info += "/Creator " + pdfText(s.creator) + "\n";
    info += "/Producer " + pdfText(QStringLiteral("Qt ") + QLatin1String(qVersion())) + "\n";
    info += "/CreationDate (D:" +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
            "Z)\n>>\nendobj\n";
    pdf += info;
    const qsizetype xrefAt = pdf.size();
    // A new xref section holds the free-list head and a one-entry subsection for the new object.
    // Its byte offset is padded to ten digits.
    pdf += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(object) + " 1\n" +
           QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev points at the earlier xref, so readers still find every object Qt wrote. /Root is
    // carried over unchanged.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
           r.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
           x.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return true;
}

}  // namespace

namespace PdfExport {

QByteArray render(const PreparedDocument& document, const PdfExportSettings& settings) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(settings.resolution);
        writer.setCreator(settings.creator);
        writer.setTitle(document.title);
        // The first page's layout must be set before begin. Later pages set theirs before newPage
        // so the new page takes it.
        if (!document.pages.isEmpty()) writer.setPageLayout(pageLayout(document.pages.first()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("No se pudo crear el documento PDF."));
        // Example: 1200 dpi / 25.4 gives about 47.24 device units per millimetre.
        const double unitsPerMm = settings.resolution / 25.4;
        for (int i = 0; i < document.pages.size(); ++i) {
            const PreparedPage& page = document.pages[i];
            if (i > 0) {
                writer.setPageLayout(pageLayout(page));
                writer.newPage();
            }
            PagePainter::paint(painter, page, QPointF(0, 0), unitsPerMm);
        }
        painter.end();
    }
    // The info dictionary is a nicety: a writer output it cannot parse stays as Qt wrote it.
    appendInfo(bytes, document, settings);
    return bytes;
}

void write(const PreparedDocument& document, const QString& path,
           const PdfExportSettings& settings) {
    // Rendering happens before the file is opened, so a render failure never touches the file.
    QByteArray bytes = render(document, settings);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit; a failed write or commit keeps the previous
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, file.errorString()));
}

}  // namespace PdfExport
