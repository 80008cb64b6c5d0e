#pragma once
#include <QString>

// Removes from the temporary folder what backup and restore leave there when they are cut
// short: the archive copy "tmp.zip", the extracted "tulve.mdb" with SQLite's side files of it,
// and the partial files of both. The program's other files there (the complete report's
// layouts) and anything else stay.
void LimpiarTemporales(const QString& dirTemporal);
