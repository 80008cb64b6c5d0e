/*
 * Works out the parent of the per-user folder and creates TULVE there with its TEMP and DB
 * subfolders. Each folder is checked and made when missing. A failure shows the user a message and
 * the run goes on, so the returned paths may name folders that do not exist.
 */
#include "app/CarpetasUsuario.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/dialogs/Dialogs.h"

// The first non-empty choice wins: APPDATA, then XDG_DATA_HOME, then home/.local/share. An empty
// variable counts as unset.
QString CarpetaBaseUsuario() {
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty()) return appData;
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty()) return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

namespace {

void asegurarCarpeta(const QString& path, const QString& queCarpeta, Dialogs& dialogs,
                     const QString& titulo) {
    if (QDir(path).exists()) return;
    if (QDir().mkpath(path)) return;
    dialogs.message(QStringLiteral("No es posible crear el directorio ") + queCarpeta +
                        QStringLiteral(". \nRevise los permisos del usuario y vuelva a intenter."),
                    titulo, Dialogs::Icon::None);
}

}  // namespace

CarpetasUsuario CrearCarpetasUsuario(const QString& base, Dialogs& dialogs, const QString& titulo) {
    QString raiz = base;
    // A slash is added only when base lacks one, so "/d" and "/d/" both give "/d/TULVE/".
    if (!raiz.endsWith('/')) raiz += '/';
    raiz += QStringLiteral("TULVE/");
    // mkpath would make the parent too; the messages name the folder that failed.
    asegurarCarpeta(raiz, QStringLiteral("del sistema"), dialogs, titulo);
    CarpetasUsuario c;
    c.DirTemporal = raiz + QStringLiteral("TEMP/");
    asegurarCarpeta(c.DirTemporal, QStringLiteral("temporal"), dialogs, titulo);
    c.DirDatos = raiz + QStringLiteral("DB/");
    asegurarCarpeta(c.DirDatos, QStringLiteral("de datos"), dialogs, titulo);
    return c;
}
