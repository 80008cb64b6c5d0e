#include "app/backup/CopiarArchivo.h"

#include <QFile>
#include <QSaveFile>

bool CopiarArchivo(const QString& origen, const QString& destino) {
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes beside the target and renames onto it on commit; without a commit its
    // temporary file is discarded.
    QSaveFile out(destino);
    if (!out.open(QIODevice::WriteOnly)) return false;
    while (!in.atEnd()) {
        const QByteArray buf = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError || out.write(buf) != buf.size()) return false;
    }
    return out.commit();
}
