#pragma once
#include <QString>

class Dialogs;

// The per-user folders: <base>/TULVE/, its TEMP/ and DB/ subfolders.
struct CarpetasUsuario {
    QString DirTemporal;  // ends with "/"
    QString DirDatos;     // ends with "/"
};

// The parent of the per-user folder: APPDATA when set, else the user's data folder
// (XDG_DATA_HOME, else ~/.local/share).
QString CarpetaBaseUsuario();

// Makes each folder that is missing; tells the user through dialogs when one cannot be made,
// and goes on.
CarpetasUsuario CrearCarpetasUsuario(const QString& base, Dialogs& dialogs, const QString& titulo);
