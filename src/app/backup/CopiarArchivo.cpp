#include "app/backup/CopiarArchivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>

#include "app/backup/ArchivoEnCarpeta.h"

namespace {

constexpr qint64 kBloque = 1 << 20;

// Writes all of bytes to fd.
bool escribirTodo(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qint64 resta = bytes.size();
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, size_t(resta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        resta -= n;
    }
    return true;
}

// A new file of its own beside nombre in carpeta, never a link's target; -1 when none can be made.
int crearTemporal(int carpeta, const QByteArray& nombre, mode_t modo, QByteArray* temporal) {
    for (int intento = 0; intento < 16; ++intento) {
        // Within the longest name a folder takes.
        *temporal = '.' + nombre.left(200) + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".part";
        const int fd = ::openat(carpeta, temporal->constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool CopiarArchivo(const QString& origen, const QString& destino, bool* sinEspacio) {
    if (sinEspacio) *sinEspacio = false;
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return false;
    return CopiarArchivo(in, destino, sinEspacio);
}

bool CopiarArchivo(QFile& in, const QString& destino, bool* sinEspacio) {
    if (sinEspacio) *sinEspacio = false;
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
        const QByteArray buf = in.read(kBloque);
        if (in.error() != QFileDevice::NoError) return false;
        const qint64 escritos = out.write(buf);
        if (escritos != buf.size()) return fallo(escritos >= 0);
    }
    return out.commit() || fallo(false);
}

bool CopiarArchivo(const QString& origen, const ArchivoEnCarpeta& destino) {
    const int carpeta = destino.carpeta();
    const QByteArray& final = destino.nombre();
    if (carpeta < 0 || final.isEmpty() || final == "." || final == "..") return false;
    struct stat st {};
    const bool existe = ::fstatat(carpeta, final.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (existe && (S_ISDIR(st.st_mode) ||
                   (S_ISREG(st.st_mode) && ::faccessat(carpeta, final.constData(), W_OK, 0) != 0)))
        return false;
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // A file replaced keeps its permissions; until then no one else may read the new one.
    const bool conservar = existe && S_ISREG(st.st_mode);
    QByteArray temporal;
    const int fd = crearTemporal(carpeta, final, conservar ? 0600 : 0666, &temporal);
    if (fd < 0) return false;
    bool hecho = true;
    while (hecho && !in.atEnd()) {
        const QByteArray buf = in.read(kBloque);
        hecho = in.error() == QFileDevice::NoError && escribirTodo(fd, buf);
    }
    if (hecho && conservar) hecho = ::fchmod(fd, st.st_mode & 07777) == 0;
    hecho = hecho && ::fsync(fd) == 0;
    hecho = ::close(fd) == 0 && hecho;
    hecho = hecho && ::renameat(carpeta, temporal.constData(), carpeta, final.constData()) == 0;
    if (!hecho) ::unlinkat(carpeta, temporal.constData(), 0);
    return hecho;
}
