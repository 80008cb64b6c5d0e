#include "platform/dataset/SqlErrorText.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include "platform/dataset/SqliteStatement.h"

namespace {

// SQLite's primary result codes.
enum : int {
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADatabase = 26,
};
// Extended code: the file open for writing is no longer the one at its path (deleted, moved,
// or another file put in its place).
constexpr int kReadOnlyDbMoved = kReadOnly | (4 << 8);
// Extended code: the journal could not be made beside the file, its folder being read-only.
constexpr int kReadOnlyDirectory = kReadOnly | (6 << 8);

// Whether the folder of databaseFile is what refuses the write: SQLite says so itself where
// the permissions refuse the journal, and cannot open the journal where the file system
// refuses it. A file opened read-only fails before any journal (kReadOnly): the file is named.
bool carpetaSoloLectura(int extended, const QString& databaseFile) {
    if (extended == kReadOnlyDirectory) return true;
    return (extended & 0xff) == kCantOpen && !databaseFile.isEmpty() &&
           !QFileInfo(QFileInfo(databaseFile).absolutePath()).isWritable();
}

}  // namespace

QString sqlErrorText(const QSqlError& error, const QString& databaseFile) {
    bool numeric = false;
    const int extended = error.nativeErrorCode().toInt(&numeric);
    if (numeric && carpetaSoloLectura(extended, databaseFile)) {
        const QString folder = databaseFile.isEmpty()
                                   ? QStringLiteral("de la base de datos")
                                   : QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(
                                         QFileInfo(databaseFile).absolutePath()));
        return QStringLiteral(
                   "La carpeta de la base de datos es de solo lectura: no se pueden guardar los "
                   "cambios. Revise los permisos de la carpeta %1.")
            .arg(folder);
    }
    if (numeric && extended == kReadOnlyDbMoved)
        return QStringLiteral(
            "El archivo de la base de datos ya no está en su carpeta o fue reemplazado por otro "
            "mientras el programa lo usaba: no se pueden guardar los cambios. Cierre el programa "
            "y vuelva a abrirlo.");
    const int code = extended & 0xff;
    if (numeric) {
        switch (code) {
            case kBusy:
            case kLocked:
                return QStringLiteral(
                    "La base de datos está en uso por otro programa. Ciérrelo o espere unos "
                    "momentos y vuelva a intentar.");
            case kReadOnly:
                return QStringLiteral(
                    "La base de datos es de solo lectura: no se pueden guardar los cambios. "
                    "Revise los permisos del archivo.");
            case kIoError:
                return QStringLiteral("No se pudo leer o escribir el archivo de la base de datos.");
            case kCorrupt:
            case kNotADatabase:
                return QStringLiteral("El archivo de la base de datos está dañado.");
            case kFull:
                return QStringLiteral("No queda espacio en el disco para guardar los cambios.");
            case kCantOpen:
                return QStringLiteral("No se puede abrir el archivo de la base de datos.");
            default:
                break;
        }
    }
    const QString words =
        error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText();
    return QStringLiteral("Error de la base de datos: ") + words.trimmed();
}

QString sqlErrorText(const QSqlError& error, const QSqlDatabase& db) {
    sqlite3* handle = sqliteHandle(db);
    const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    return sqlErrorText(error, file ? QString::fromUtf8(file) : QString());
}
