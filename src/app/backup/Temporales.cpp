#include "app/backup/Temporales.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// "tmp.zip" and "tulve.mdb" themselves, then what begins with them: "tmp.zip.*" and
// "tulve.mdb.*", copies and extractions in progress; ".tmp.zip.*" and ".tulve.mdb.*", archives
// and extractions being written; "tulve.mdb-*", the journal, log and shared-memory files. The
// restore takes the archive's entry in any letter case, and so does this.
bool esPropio(const QString& nombre) {
    for (const QLatin1String raiz : {QLatin1String("tmp.zip"), QLatin1String("tulve.mdb")}) {
        if (nombre.compare(raiz, Qt::CaseInsensitive) == 0) return true;
        for (const QString& inicio :
             {raiz + QLatin1Char('.'), QLatin1Char('.') + raiz + QLatin1Char('.')})
            if (nombre.startsWith(inicio, Qt::CaseInsensitive)) return true;
    }
    return nombre.startsWith(QLatin1String("tulve.mdb-"), Qt::CaseInsensitive);
}

}  // namespace

void LimpiarTemporales(const QString& dirTemporal) {
    if (dirTemporal.isEmpty()) return;
    const QDir dir(dirTemporal);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (esPropio(f)) QFile::remove(dir.filePath(f));
}
