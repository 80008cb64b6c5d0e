#include "app/backup/Respaldo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <exception>
#include <optional>

#include "app/Producto.h"
#include "app/backup/ComprobarBase.h"
#include "app/backup/CopiarArchivo.h"
#include "platform/archive/ZipArchive.h"
#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"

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
const QString kArchivoEnUso =
    QStringLiteral("Elija otro nombre para la copia de seguridad: ese archivo lo usa el programa.");
const QString kNoLeida = QStringLiteral(
    "No es posible copiar el archivo seleccionado en el directorio temporal.\n"
    "Revise los permisos del usuario y vuelva a intentar.");
const QString kNoReemplazada = QStringLiteral(
    "No es posible reemplazar la base de datos; los datos actuales no fueron modificados.\n"
    "Revise los permisos del usuario y vuelva a intentar.");

// Hourglass cursor for the life of the object; ends early with restore().
class CursorEspera {
public:
    CursorEspera() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            activo_ = true;
        }
    }
    ~CursorEspera() { restore(); }
    void restore() {
        if (activo_) QGuiApplication::restoreOverrideCursor();
        activo_ = false;
    }

private:
    bool activo_ = false;
};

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

bool mismoArchivo(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// SQLite's side files of the working database: left by a run that ended abruptly, they belong
// to the file being replaced and would be applied to the restored one.
void borrarArchivosAuxiliares(const QString& base) {
    for (const char* sufijo : {"-journal", "-wal", "-shm"})
        QFile::remove(base + QLatin1String(sufijo));
}

}  // namespace

ResultadoRespaldo GuardarCopiaSeguridad(EntornoRespaldo& e) {
    const auto destino =
        e.dialogs.saveFileName(QStringLiteral("Guardar copia de seguridad"), QString(),
                               QStringLiteral("Copia de seguridad Tulve"), kFiltro, kExtension);
    if (!destino) return ResultadoRespaldo::Cancelado;

    const QString t = e.DirTemporal + kZipTemporal;
    // Copying the archive onto the working database, or onto the archive itself, destroys it.
    if (mismoArchivo(*destino, e.DirDatos + kBase) || mismoArchivo(*destino, t)) {
        e.dialogs.message(kArchivoEnUso, kAtencion, Dialogs::Icon::Warning);
        return ResultadoRespaldo::Fallido;
    }
    QCoreApplication::processEvents();
    CursorEspera cursor;

    bool hecho = false;
    auto errorCierre = intentar(e.CerrarBase);
    if (!errorCierre) {
        // The archive is made in the temporary folder, then copied beside the chosen name and
        // renamed onto it: the user's file is either the complete backup or what it was.
        hecho =
            ZipArchive::writeSingleFile(t, kBase, e.DirDatos + kBase) && CopiarArchivo(t, *destino);
    }
    const auto errorConexion = intentar(e.ConectarBase);
    cursor.restore();
    QFile::remove(t);

    mostrarError(e.dialogs, errorCierre);
    if (!errorCierre && !hecho) e.dialogs.message(kNoGuardada, kAtencion, Dialogs::Icon::Warning);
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
    QFile::remove(t);
    QFile::remove(e.DirTemporal + kBase);

    const auto origen =
        e.dialogs.openFileName(QStringLiteral("Recuperar copia de seguridad"), QString(), kFiltro);
    if (!origen) return ResultadoRespaldo::Cancelado;
    if (!e.dialogs.question(QStringLiteral("¿Confirma la recuperación del archivo "
                                           "seleccionado?\nTodos los datos actuales serán "
                                           "reemplazados"),
                            kAtencion))
        return ResultadoRespaldo::Cancelado;

    auto errorCierre = intentar(e.CerrarBase);
    QCoreApplication::processEvents();
    CursorEspera cursor;

    const QString base = e.DirDatos + kBase;
    std::optional<QString> aviso;  // what the user is told when nothing was replaced
    if (errorCierre) {
        // The database may still be in use: leave it alone.
    } else if (!CopiarArchivo(*origen, t)) {
        aviso = kNoLeida;
    } else {
        std::optional<QString> extraida;
        if (const auto nombres = ZipArchive::entryNames(t))
            if (const auto entrada = entradaBase(*nombres))
                extraida = ZipArchive::extractEntry(t, *entrada, e.DirTemporal);
        // Only a file that opens as a complete database may take the working one's place.
        if (!extraida || !EsBaseTulve(*extraida)) {
            aviso = kNoRestaurable;
        } else if (QFile::exists(base) && !CopiarArchivo(base, base + QStringLiteral(".bak"))) {
            aviso = kNoReemplazada;
        } else {
            borrarArchivosAuxiliares(base);
            if (!CopiarArchivo(*extraida, base)) aviso = kNoReemplazada;
        }
        if (extraida) QFile::remove(*extraida);
    }
    const bool reemplazada = !errorCierre && !aviso;

    const auto errorConexion = intentar(e.ConectarBase);
    std::optional<QString> errorCalculo;
    if (reemplazada && !errorConexion) errorCalculo = intentar(e.ActualizarTrasRecuperar);
    cursor.restore();
    QFile::remove(t);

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
