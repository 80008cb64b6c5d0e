#pragma once
#include <QString>

class QFile;

// Opens ruta into archivo for reading when it is a regular file (its links followed), without
// waiting on anything else: a named pipe with no writer, a device, a socket or a folder is
// refused, with *noEsArchivo set, before it is read. From then on the file is read through
// archivo whatever becomes of its name.
bool AbrirArchivoComun(const QString& ruta, QFile& archivo, bool* noEsArchivo);
