#pragma once
#include <QByteArray>
#include <QString>

#include "platform/report/Layout.h"

// Layouts as JSON text. Every key but "pages" may be left out and takes its default, so that
// layouts written by hand stay short; a key the reader does not know is refused, named in the
// error. Writing puts every value out.
namespace LayoutJson {

// Throws ReportError (naming source) when the text is not a layout.
Layout parse(const QByteArray& json, const QString& source = QString());
QByteArray write(const Layout& layout);

// From a file or a Qt resource (":/..."); throws ReportError when it cannot be read.
Layout load(const QString& path);
// Writes the file whole or not at all; throws ReportError when it cannot be written.
void save(const Layout& layout, const QString& path);

}  // namespace LayoutJson
