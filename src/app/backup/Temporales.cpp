#include "app/backup/Temporales.h"

#include <QDir>
#include <QFile>
#include <QStringList>

void LimpiarTemporales(const QString& dirTemporal) {
    if (dirTemporal.isEmpty()) return;
    const QDir dir(dirTemporal);
    // "tmp.zip.*" and "tulve.mdb.*": copies and extractions in progress; ".tmp.zip.*": the
    // archive being written; "tulve.mdb-*": the journal, log and shared-memory files.
    static const QStringList propios = {
        QStringLiteral("tmp.zip"),      QStringLiteral("tmp.zip.*"),
        QStringLiteral(".tmp.zip.*"),   QStringLiteral("tulve.mdb"),
        QStringLiteral("tulve.mdb-*"),  QStringLiteral("tulve.mdb.*"),
        QStringLiteral(".tulve.mdb.*"),
    };
    for (const QString& f :
         dir.entryList(propios, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive))
        QFile::remove(dir.filePath(f));
}
