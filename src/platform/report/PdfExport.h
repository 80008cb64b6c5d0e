#pragma once
#include <QByteArray>
#include <QString>

#include "platform/report/PreparedDocument.h"

// The settings of the PDF export, one set for every report of the program.
struct PdfExportSettings {
    QString creator = QStringLiteral("Tulve");
    QString author;  // the maker's web address; the program sets it
    QString extension = QStringLiteral("pdf");
    QString description = QStringLiteral("Adobe PDF Files");
    int resolution = 1200;  // device units per inch of the drawing

    // "Adobe PDF Files (*.pdf)"
    QString fileFilter() const;
};

namespace PdfExport {

// The document as PDF bytes: one PDF page per prepared page, each of that page's size, text
// and rules as vector drawing, fonts embedded; title, author and creator in the document info.
QByteArray render(const PreparedDocument& document, const PdfExportSettings& settings);

// Writes the file whole or not at all; throws ReportError (Spanish text) on failure.
void write(const PreparedDocument& document, const QString& path,
           const PdfExportSettings& settings);

}  // namespace PdfExport
