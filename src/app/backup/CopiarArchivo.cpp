#include "app/backup/CopiarArchivo.h"

#include <QFile>
#include <QSaveFile>

bool CopiarArchivo(const QString& origen, const QString& destino, bool* sinEspacio) {
    if (sinEspacio) *sinEspacio = false;
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes beside the target and renames onto it on commit; without a commit its
    // temporary file is discarded.
    QSaveFile out(destino);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // A full disk shows as a write cut short (QSaveFile) or as a resource error (a flush).
    auto fallo = [&](bool cortada) {
        if (sinEspacio) *sinEspacio = cortada || out.error() == QFileDevice::ResourceError;
        return false;
    };
    while (!in.atEnd()) {
        const QByteArray buf = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) return false;
        const qint64 escritos = out.write(buf);
        if (escritos != buf.size()) return fallo(escritos >= 0);
    }
    return out.commit() || fallo(false);
}
