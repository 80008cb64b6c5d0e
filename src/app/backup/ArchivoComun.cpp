#include "app/backup/ArchivoComun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

bool AbrirArchivoComun(const QString& ruta, QFile& archivo, bool* noEsArchivo) {
    *noEsArchivo = false;
    const QByteArray nombre = QFile::encodeName(ruta);
    // Not even opened when it is plainly something else: opening a device may act on it.
    struct stat st {};
    if (::stat(nombre.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *noEsArchivo = true;
        return false;
    }
    // It may have been swapped meanwhile: what counts is what was opened, without waiting.
    const int fd = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *noEsArchivo = true;
        ::close(fd);
        return false;
    }
    const int modo = ::fcntl(fd, F_GETFL);
    if (modo < 0 || ::fcntl(fd, F_SETFL, modo & ~O_NONBLOCK) != 0 ||
        !archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
