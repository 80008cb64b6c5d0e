#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// A file named within a folder held open: whatever is later done to the names that led to the
// folder (a link swapped in, a folder renamed), what is written through it lands in that folder.
class ArchivoEnCarpeta {
public:
    // carpeta: an open descriptor of the folder, owned from now on; -1 when it could not be
    // opened (nothing can be written then). rutaCarpeta: the folder's path as the system
    // resolved it when opened (else as given). Paths and names in the system's bytes.
    ArchivoEnCarpeta(int carpeta, QByteArray rutaCarpeta, QByteArray nombre);
    ArchivoEnCarpeta(ArchivoEnCarpeta&& otro) noexcept;
    ArchivoEnCarpeta& operator=(ArchivoEnCarpeta&& otro) noexcept;
    ArchivoEnCarpeta(const ArchivoEnCarpeta&) = delete;
    ArchivoEnCarpeta& operator=(const ArchivoEnCarpeta&) = delete;
    ~ArchivoEnCarpeta();

    int carpeta() const { return carpeta_; }
    const QByteArray& rutaCarpeta() const { return rutaCarpeta_; }
    const QByteArray& nombre() const { return nombre_; }

private:
    int carpeta_;
    QByteArray rutaCarpeta_;
    QByteArray nombre_;
};

// The file that writing to ruta would reach: its links followed, each from the folder that
// holds it, to a name in an open folder that is no link. Nothing when they cannot be followed
// to their end (a chain of more links than the system follows, or one that loops).
std::optional<ArchivoEnCarpeta> ResolverArchivo(const QString& ruta);
