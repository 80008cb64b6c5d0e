#include "app/backup/ArchivoEnCarpeta.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

namespace {

// As many links as the system follows in one path.
constexpr int kMaxEnlaces = 40;

// What a link holds (read through the folder that holds it when carpeta is given); nothing when
// it cannot be read.
std::optional<QByteArray> leerEnlace(int carpeta, const QByteArray& nombre) {
    QByteArray destino(4096, '\0');
    const ssize_t n = ::readlinkat(carpeta, nombre.constData(), destino.data(), destino.size());
    if (n <= 0 || n >= destino.size()) return std::nullopt;
    destino.truncate(n);
    return destino;
}

// The path of an open folder as the system knows it now.
QByteArray rutaDeCarpeta(int fd, const QByteArray& abierta) {
    const auto propia = leerEnlace(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(fd));
    struct stat a {
    }, b{};
    // Checked to be that very folder: a removed one reads "... (deleted)".
    if (propia && propia->startsWith('/') && ::stat(propia->constData(), &a) == 0 &&
        ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return *propia;
    const QString canonica = QFileInfo(QFile::decodeName(abierta)).canonicalFilePath();
    return canonica.isEmpty() ? abierta : QFile::encodeName(canonica);
}

bool esEnlace(int carpeta, const QByteArray& nombre) {
    struct stat st {};
    return ::fstatat(carpeta, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(st.st_mode);
}

}  // namespace

ArchivoEnCarpeta::ArchivoEnCarpeta(int carpeta, QByteArray rutaCarpeta, QByteArray nombre)
    : carpeta_(carpeta), rutaCarpeta_(std::move(rutaCarpeta)), nombre_(std::move(nombre)) {}

ArchivoEnCarpeta::ArchivoEnCarpeta(ArchivoEnCarpeta&& otro) noexcept
    : carpeta_(std::exchange(otro.carpeta_, -1)),
      rutaCarpeta_(std::move(otro.rutaCarpeta_)),
      nombre_(std::move(otro.nombre_)) {}

ArchivoEnCarpeta& ArchivoEnCarpeta::operator=(ArchivoEnCarpeta&& otro) noexcept {
    if (this != &otro) {
        if (carpeta_ >= 0) ::close(carpeta_);
        carpeta_ = std::exchange(otro.carpeta_, -1);
        rutaCarpeta_ = std::move(otro.rutaCarpeta_);
        nombre_ = std::move(otro.nombre_);
    }
    return *this;
}

ArchivoEnCarpeta::~ArchivoEnCarpeta() {
    if (carpeta_ >= 0) ::close(carpeta_);
}

std::optional<ArchivoEnCarpeta> ResolverArchivo(const QString& ruta) {
    // The path as the system reads it: ".." after a link leads out of the link's target, so
    // nothing is cleaned by name here.
    QByteArray actual = QFile::encodeName(ruta);
    if (!actual.startsWith('/')) actual = QFile::encodeName(QDir::currentPath()) + '/' + actual;
    for (int enlaces = 0;; ++enlaces) {
        const qsizetype corte = actual.lastIndexOf('/');
        const QByteArray carpeta = corte == 0 ? QByteArray("/") : actual.left(corte);
        const QByteArray nombre = actual.mid(corte + 1);
        const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == ELOOP) return std::nullopt;
        if (fd < 0)  // a missing folder, or one closed to the user: nothing will be written
            return ArchivoEnCarpeta(-1, carpeta, nombre);
        const QByteArray rutaCarpeta = rutaDeCarpeta(fd, carpeta);
        if (nombre.isEmpty() || !esEnlace(fd, nombre))
            return ArchivoEnCarpeta(fd, rutaCarpeta, nombre);
        const auto destino = leerEnlace(fd, nombre);
        ::close(fd);
        if (!destino || enlaces == kMaxEnlaces) return std::nullopt;
        // A relative link is read from the folder that holds it.
        actual = destino->startsWith('/') ? *destino : rutaCarpeta + '/' + *destino;
    }
}
