#pragma once
#include <QString>

class ArchivoEnCarpeta;
class QFile;

// Copies origen onto destino, replacing a file of that name. The bytes go to a temporary file
// beside destino, which takes its name only once written in full: a refused or interrupted copy
// leaves destino as it was. Answers false when the system refuses any step; sinEspacio, when
// given, tells whether it was for want of room on destino's disk.
bool CopiarArchivo(const QString& origen, const QString& destino, bool* sinEspacio = nullptr);

// The same from a file already open for reading, from where it stands.
bool CopiarArchivo(QFile& origen, const QString& destino, bool* sinEspacio = nullptr);

// The same into a file of an open folder: the temporary file is made there and renamed onto
// the name there, so that no link (not even one put in the name's place meanwhile) is
// followed. A file of that name that the user may not write, or a folder, is left alone.
bool CopiarArchivo(const QString& origen, const ArchivoEnCarpeta& destino);
