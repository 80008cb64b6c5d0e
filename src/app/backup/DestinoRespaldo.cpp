#include "app/backup/DestinoRespaldo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kArchivoEnUso =
    QStringLiteral("Elija otro nombre para la copia de seguridad: ese archivo lo usa el programa.");
const QString kCarpetaTemporal = QStringLiteral(
    "Elija otra carpeta para la copia de seguridad: esa es la carpeta temporal del programa.");
const QString kSinFin = QStringLiteral(
    "Elija otro nombre para la copia de seguridad: ese nombre es un enlace que no lleva a ningún "
    "archivo (pasa por demasiados enlaces, o vuelve sobre sí mismo).");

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

bool mismo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open folder is the one named ruta, however each is reached (a bind mount too).
bool mismaCarpeta(int carpeta, const QString& ruta) {
    struct stat sa {
    }, sb{};
    return carpeta >= 0 && ::fstat(carpeta, &sa) == 0 &&
           ::stat(QFile::encodeName(ruta).constData(), &sb) == 0 && mismo(sa, sb);
}

// Whether the file named in the open folder is the file ruta (another name of it).
bool mismoArchivo(const ArchivoEnCarpeta& a, const QString& ruta) {
    struct stat sa {
    }, sb{};
    return a.carpeta() >= 0 && ::fstatat(a.carpeta(), a.nombre().constData(), &sa, 0) == 0 &&
           ::stat(QFile::encodeName(ruta).constData(), &sb) == 0 && mismo(sa, sb);
}

std::optional<QString> noPermitido(const ArchivoEnCarpeta& a, const QString& dirDatos,
                                   const QString& dirTemporal) {
    const QString ruta = QFile::decodeName(a.rutaCarpeta());
    const QString carpeta = a.carpeta() >= 0 ? ruta : carpetaReal(ruta);
    if (!dirTemporal.isEmpty() &&
        (dentroDe(carpeta, carpetaReal(dirTemporal)) || mismaCarpeta(a.carpeta(), dirTemporal)))
        return kCarpetaTemporal;
    const QString datos = carpetaReal(dirDatos);
    const bool enDatos = carpeta == datos || mismaCarpeta(a.carpeta(), datos);
    for (const char* propio : kPropios) {
        if ((enDatos && a.nombre() == propio) ||
            mismoArchivo(a, datos + '/' + QLatin1String(propio)))
            return kArchivoEnUso;
    }
    return std::nullopt;
}

}  // namespace

DestinoRespaldo ResolverDestino(const QString& destino, const QString& dirDatos,
                                const QString& dirTemporal) {
    std::optional<ArchivoEnCarpeta> archivo = ResolverArchivo(destino);
    if (!archivo) return {std::nullopt, kSinFin};
    if (auto rechazo = noPermitido(*archivo, dirDatos, dirTemporal)) return {std::nullopt, rechazo};
    return {std::move(archivo), std::nullopt};
}
