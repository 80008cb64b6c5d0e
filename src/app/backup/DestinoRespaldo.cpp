#include "app/backup/DestinoRespaldo.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kArchivoEnUso =
    QStringLiteral("Elija otro nombre para la copia de seguridad: ese archivo lo usa el programa.");
const QString kCarpetaTemporal = QStringLiteral(
    "Elija otra carpeta para la copia de seguridad: esa es la carpeta temporal del programa.");

// The files of the database folder that belong to the program.
const char* const kPropios[] = {"tulve.mdb",         "tulve.mdb.bak", "tulve.mdb.lock",
                                "tulve.mdb-journal", "tulve.mdb-wal", "tulve.mdb-shm"};

// A folder as the system resolves it; one that does not exist keeps its cleaned absolute path.
QString carpetaReal(const QString& carpeta) {
    const QString real = QFileInfo(carpeta).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()) : real;
}

bool dentroDe(const QString& carpeta, const QString& raiz) {
    return carpeta == raiz ||
           carpeta.startsWith(raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + '/');
}

// Two names of one file (a link of either kind).
bool mismoArchivo(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

std::optional<QString> DestinoNoPermitido(const QString& destino, const QString& dirDatos,
                                          const QString& dirTemporal) {
    // The file written is the one a link names, if destino is a link.
    QFileInfo info(destino);
    for (int i = 0; i < 40 && info.isSymLink(); ++i) info = QFileInfo(info.symLinkTarget());
    const QString carpeta = carpetaReal(info.absolutePath());
    if (!dirTemporal.isEmpty() && dentroDe(carpeta, carpetaReal(dirTemporal)))
        return kCarpetaTemporal;
    const QString datos = carpetaReal(dirDatos);
    for (const char* propio : kPropios) {
        const QString archivo = datos + '/' + QLatin1String(propio);
        if ((carpeta == datos && info.fileName() == QLatin1String(propio)) ||
            mismoArchivo(destino, archivo))
            return kArchivoEnUso;
    }
    return std::nullopt;
}
