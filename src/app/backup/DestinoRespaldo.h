#pragma once
#include <QString>
#include <optional>

#include "app/backup/ArchivoEnCarpeta.h"

// The file a backup chosen as destino would be written to, or why it may not be: a name whose
// links cannot be followed to their end; the working database, one of its side files or its
// safety copy ("tulve.mdb.bak") in dirDatos; any file in the program's temporary folder
// dirTemporal, which the program empties of its own names. The check is made on the file the
// links lead to, in its folder held open, through which the backup is then written.
struct DestinoRespaldo {
    std::optional<ArchivoEnCarpeta> archivo;  // when the file is the user's to write
    std::optional<QString> rechazo;           // else why not, for the user
};
DestinoRespaldo ResolverDestino(const QString& destino, const QString& dirDatos,
                                const QString& dirTemporal);
