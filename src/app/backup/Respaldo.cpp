#include "app/backup/Respaldo.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <future>
#include <optional>
#include <system_error>

#include "BaseIntegra.h"
#include "ComprobarBase.h"
#include "app/Producto.h"
#include "app/backup/ArchivoComun.h"
#include "app/backup/CopiarArchivo.h"
#include "app/backup/DestinoRespaldo.h"
#include "app/backup/Temporales.h"
#include "platform/archive/ZipArchive.h"
#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/WaitCursor.h"

namespace {

const QString kAtencion = QStringLiteral("Atención");
const QString kFiltro = QStringLiteral("Copia de seguridad Tulve (*.tulve)");
const QString kExtension = QStringLiteral("tulve");
const QString kBase = QStringLiteral("tulve.mdb");
const QString kZipTemporal = QStringLiteral("tmp.zip");

const QString kNoRestaurable = QStringLiteral("La copia de seguridad no puede ser restaurada.");
const QString kNoGuardada = QStringLiteral(
    "No es posible guardar la copia de seguridad.\n"
    "Revise los permisos del usuario y el espacio libre en el disco de destino.");
const QString kBaseDanada = QStringLiteral(
    "La base de datos está dañada: no se guardó la copia de seguridad y el archivo elegido no "
    "fue modificado.");
const QString kNoLeida = QStringLiteral(
    "No es posible copiar el archivo seleccionado en el directorio temporal.\n"
    "Revise los permisos del usuario y vuelva a intentar.");
const QString kNoEsArchivo = QStringLiteral(
    "Lo elegido no es un archivo común (es una carpeta, un dispositivo o una conexión entre "
    "programas) y no puede ser una copia de seguridad.\nElija el archivo de la copia de "
    "seguridad.");
const QString kNoReemplazada = QStringLiteral(
    "No es posible reemplazar la base de datos; los datos actuales no fueron modificados.\n"
    "Revise los permisos del usuario y vuelva a intentar.");
const QString kSinEspacio = QStringLiteral(
    "No queda espacio libre en el disco para recuperar la copia de seguridad; los datos actuales "
    "no fueron modificados.\nLibere espacio en el disco y vuelva a intentar.");

// No database of this program comes near it: 10,000 models take 15 MB.
constexpr quint64 kTamanoMaximo = quint64(1) << 30;
// Bytes a database may carry past the size its header states (one page of the largest size).
constexpr quint64 kMargenBase = 65536;
// What an archive adds to the database it holds: its headers and directory.
constexpr quint64 kMargenArchivo = 1 << 20;

// Runs fn; answers the failure's own text when it throws.
template <typename Fn>
std::optional<QString> intentar(Fn&& fn) {
    try {
        if (fn) fn();
        return std::nullopt;
    } catch (const DataError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

void mostrarError(Dialogs& d, const std::optional<QString>& error) {
    if (error) d.message(*error, kTituloAplicacion, Dialogs::Icon::Error);
}

// The entry to restore: "tulve.mdb" as stored, else the first entry of that name inside a
// folder of the archive (folders are dropped on extraction). Letter case is not significant,
// as on the file system where backups were first made.
std::optional<QString> entradaBase(const QStringList& nombres) {
    if (nombres.contains(kBase)) return kBase;
    for (const QString& n : nombres)
        if (ZipArchive::extractedName(n).compare(kBase, Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

// Takes the database out of the archive t into folder, refusing before a byte is written an
// entry larger than the size its own header states (or than any database of the program), and
// stopping as soon as the data runs past what the archive declares.
std::optional<QString> extraerBase(const QString& t, const QString& folder, bool* sinEspacio) {
    *sinEspacio = false;
    const auto nombres = ZipArchive::entryNames(t);
    if (!nombres) return std::nullopt;
    const auto entrada = entradaBase(*nombres);
    if (!entrada) return std::nullopt;
    const auto cabecera = ZipArchive::readEntryStart(t, *entrada, 100);
    // Not a database at all, or one of a file format newer than the program writes.
    if (!cabecera || !CabeceraDeBaseConocida(*cabecera)) return std::nullopt;
    quint64 limite = kTamanoMaximo;
    if (const auto tamano = TamanoSegunCabecera(*cabecera))
        limite = std::min(limite, *tamano + kMargenBase);
    auto falla = ZipArchive::ExtractFailure::Other;
    auto extraida = ZipArchive::extractEntry(t, *entrada, folder, limite, nullptr, &falla);
    *sinEspacio = falla == ZipArchive::ExtractFailure::NoSpace;
    return extraida;
}

// Whether the working database can be replaced by a file that stays writable: the restore
// writes the safety copy into its folder, gives its name to another file there and keeps its
// permissions. Asked before anything is done, so that a refusal leaves everything as it was.
bool reemplazable(const QString& base) {
    const QByteArray carpeta = QFile::encodeName(QFileInfo(base).absolutePath());
    if (::access(carpeta.constData(), W_OK | X_OK) != 0) return false;
    return !QFileInfo::exists(base) || ::access(QFile::encodeName(base).constData(), W_OK) == 0;
}

// The safety copy of the working database: a second name of its file where the disk allows it
// (the restore then gives the working name to another file and the old one lives on under this
// name alone), else a copy.
bool copiaDeSeguridad(const QString& base, const QString& bak, bool* sinEspacio) {
    *sinEspacio = false;
    QFile::remove(bak);
    if (::link(QFile::encodeName(base).constData(), QFile::encodeName(bak).constData()) == 0)
        return true;
    return CopiarArchivo(base, bak, sinEspacio);
}

// The rebuilt file takes the working database's name in one step when both lie on one disk
// (keeping the permissions of the file it replaces), else by a copy.
bool ponerEnLugar(const QString& extraida, const QString& base, bool* sinEspacio) {
    const QFileDevice::Permissions permisos = QFile::permissions(base);
    if (std::rename(QFile::encodeName(extraida).constData(), QFile::encodeName(base).constData()) ==
        0) {
        if (permisos) QFile::setPermissions(base, permisos);
        return true;
    }
    return CopiarArchivo(extraida, base, sinEspacio);
}

// SQLite's side files of the working database: left by a run that ended abruptly, they belong
// to the file being replaced and would be applied to the restored one.
void borrarArchivosAuxiliares(const QString& base) {
    for (const char* sufijo : {"-journal", "-wal", "-shm"})
        QFile::remove(base + QLatin1String(sufijo));
}

}  // namespace

ResultadoRespaldo GuardarCopiaSeguridad(EntornoRespaldo& e) {
    // The program's own files would be destroyed, or the backup deleted at the next start: the
    // dialog asks nothing about replacing such a file, which the program refuses first.
    auto rechazado = [&e](const QString& f) {
        return ResolverDestino(f, e.DirDatos, e.DirTemporal).rechazo.has_value();
    };
    const auto elegido = e.dialogs.saveFileName(
        QStringLiteral("Guardar copia de seguridad"), QString(),
        QStringLiteral("Copia de seguridad Tulve"), kFiltro, kExtension, rechazado);
    if (!elegido) return ResultadoRespaldo::Cancelado;
    // Decided once on the file the name leads to, and written through its folder as checked.
    DestinoRespaldo destino = ResolverDestino(*elegido, e.DirDatos, e.DirTemporal);
    if (destino.rechazo) {
        e.dialogs.message(*destino.rechazo, kAtencion, Dialogs::Icon::Warning);
        return ResultadoRespaldo::Fallido;
    }
    // The backup holds what the window shows.
    if (e.GuardarEdicion && !e.GuardarEdicion()) return ResultadoRespaldo::Fallido;
    const QString t = e.DirTemporal + kZipTemporal;
    const QString base = e.DirDatos + kBase;
    QCoreApplication::processEvents();
    WaitCursor cursor;

    bool hecho = false;
    bool danada = false;
    auto errorCierre = intentar(e.CerrarBase);
    if (!errorCierre) {
        // A damaged file would be refused by the restore: the user is told now, while the
        // previous backups still hold the data.
        // The check reads every page, as the archive does: they run side by side.
        auto integra = [&base] { return !QFileInfo::exists(base) || BaseIntegra(base); };
        std::future<bool> prueba;
        try {
            prueba = std::async(std::launch::async, integra);
        } catch (const std::system_error&) {
            // no thread to be had: checked below, after the archive
        }
        // The archive is made in the temporary folder, then copied beside the chosen name and
        // renamed onto it: the user's file is either the complete backup or what it was.
        const bool archivado = ZipArchive::writeSingleFile(t, kBase, base);
        danada = !(prueba.valid() ? prueba.get() : integra());
        hecho = !danada && archivado && CopiarArchivo(t, *destino.archivo);
    }
    // A close refused (a grid row that cannot be stored) left the connection and the rows as
    // they were: opening again would drop what the user typed.
    const auto errorConexion = errorCierre ? std::nullopt : intentar(e.ConectarBase);
    cursor.restore();
    LimpiarTemporales(e.DirTemporal);

    mostrarError(e.dialogs, errorCierre);
    if (danada)
        e.dialogs.message(kBaseDanada, kAtencion, Dialogs::Icon::Warning);
    else if (!errorCierre && !hecho)
        e.dialogs.message(kNoGuardada, kAtencion, Dialogs::Icon::Warning);
    mostrarError(e.dialogs, errorConexion);
    if (!hecho || errorConexion) return ResultadoRespaldo::Fallido;
    e.dialogs.message(QStringLiteral("Copia de seguridad finalizada."), kAtencion,
                      Dialogs::Icon::Information);
    return ResultadoRespaldo::Hecho;
}

ResultadoRespaldo RecuperarCopiaSeguridad(EntornoRespaldo& e) {
    if (!e.dialogs.question(
            QStringLiteral("IMPORTANTE: la recuperación de la copia de seguridad reemplazará "
                           "todos los datos actuales.\n¿Desea continuar?"),
            kAtencion, Dialogs::Icon::Warning))
        return ResultadoRespaldo::Cancelado;

    const QString t = e.DirTemporal + kZipTemporal;
    LimpiarTemporales(e.DirTemporal);

    const auto origen =
        e.dialogs.openFileName(QStringLiteral("Recuperar copia de seguridad"), QString(), kFiltro);
    if (!origen) return ResultadoRespaldo::Cancelado;
    // Read through one descriptor from here on. Anything but a regular file is refused while
    // the database is still open: a named pipe would keep the window waiting for good.
    QFile leido;
    bool noEsArchivo = false;
    if (!AbrirArchivoComun(*origen, leido, &noEsArchivo)) {
        e.dialogs.message(noEsArchivo ? kNoEsArchivo : kNoLeida, kAtencion, Dialogs::Icon::Warning);
        return ResultadoRespaldo::Fallido;
    }
    if (!e.dialogs.question(QStringLiteral("¿Confirma la recuperación del archivo "
                                           "seleccionado?\nTodos los datos actuales serán "
                                           "reemplazados"),
                            kAtencion))
        return ResultadoRespaldo::Cancelado;
    // What was typed goes into the file kept aside, not into the restored model on screen.
    if (e.GuardarEdicion && !e.GuardarEdicion()) return ResultadoRespaldo::Fallido;

    auto errorCierre = intentar(e.CerrarBase);
    QCoreApplication::processEvents();
    WaitCursor cursor;

    const QString base = e.DirDatos + kBase;
    const QString bak = base + QStringLiteral(".bak");
    const QString nueva = e.DirTemporal + kBase + QStringLiteral(".nueva");
    std::optional<QString> aviso;  // what the user is told when nothing was replaced
    bool sinEspacio = false;
    // The archive's copy goes first, leaving its room on the disk to the rebuilt file; the
    // extracted file goes after it, whatever its name (the temporary folder's cleaning knows
    // "tulve.mdb" alone, not the archive's "TULVE.MDB").
    auto rehacer = [&](const QString& extraida) {
        QFile::remove(t);
        const Copia copia = RehacerBaseRecuperada(extraida, nueva);
        QFile::remove(extraida);
        return copia;
    };
    if (errorCierre) {
        // The database may still be in use: leave it alone.
    } else if (!reemplazable(base)) {
        aviso = kNoReemplazada;
    } else if (leido.size() > qint64(kTamanoMaximo + kMargenArchivo)) {
        aviso = kNoRestaurable;  // not copied into TEMP: no database of the program is that big
    } else if (!CopiarArchivo(leido, t, &sinEspacio)) {
        aviso = sinEspacio ? kSinEspacio : kNoLeida;
    } else if (const auto extraida = extraerBase(t, e.DirTemporal, &sinEspacio); !extraida) {
        aviso = sinEspacio ? kSinEspacio : kNoRestaurable;
    } else if (const Copia rehecha = rehacer(*extraida); rehecha != Copia::Hecha) {
        // Only rows the program could have written, in a file it made, take the working
        // database's place.
        aviso = rehecha == Copia::SinEspacio ? kSinEspacio : kNoRestaurable;
    } else if (QFile::exists(base) && !copiaDeSeguridad(base, bak, &sinEspacio)) {
        aviso = sinEspacio ? kSinEspacio : kNoReemplazada;
    } else {
        borrarArchivosAuxiliares(base);
        if (!ponerEnLugar(nueva, base, &sinEspacio)) {
            aviso = sinEspacio ? kSinEspacio : kNoReemplazada;
            // The safety copy may be a second name of the file still in use: part them, or
            // drop it, as no restore took place.
            if (!CopiarArchivo(base, bak)) QFile::remove(bak);
        }
    }
    const bool reemplazada = !errorCierre && !aviso;

    // A failed close closed nothing: opening again would read the rows anew over what the grids
    // could not store.
    const auto errorConexion = errorCierre ? std::nullopt : intentar(e.ConectarBase);
    std::optional<QString> errorCalculo;
    if (reemplazada && !errorConexion) errorCalculo = intentar(e.ActualizarTrasRecuperar);
    cursor.restore();
    LimpiarTemporales(e.DirTemporal);

    mostrarError(e.dialogs, errorCierre);
    if (aviso) {
        const bool informativo = *aviso == kNoRestaurable;
        e.dialogs.message(*aviso, kAtencion,
                          informativo ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
    }
    mostrarError(e.dialogs, errorConexion);
    mostrarError(e.dialogs, errorCalculo);
    if (!reemplazada || errorConexion || errorCalculo) return ResultadoRespaldo::Fallido;
    e.dialogs.message(QStringLiteral("Copia de seguridad recuperada."), kAtencion,
                      Dialogs::Icon::Information);
    return ResultadoRespaldo::Hecho;
}
