#pragma once
#include <QString>

// Files at the database's place that the program must refuse at start, with the message that
// tells the user why.
enum class ArchivoAjeno {
    CeroBytes,        // an empty file
    SqliteSinTablas,  // an SQLite database without any table
    AlgunasTablas,    // Tulve's database without two of its tables
    SinUnaColumna,    // Tulve's database with a table short of one column
    DeOtroPrograma,   // an SQLite database of other tables
    Danado,           // bytes that are no database
};

// Writes that kind of file at path (its folder exists).
void EscribirArchivoAjeno(const QString& path, ArchivoAjeno tipo);
// The message the start shows for it.
QString MensajeArchivoAjeno(ArchivoAjeno tipo);
const char* NombreArchivoAjeno(ArchivoAjeno tipo);
