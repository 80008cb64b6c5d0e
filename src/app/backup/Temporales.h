#pragma once
#include <QString>

// Removes from the temporary folder what backup and restore leave there when they are cut
// short: the archive copy "tmp.zip", the database taken out of it (named as the archive's entry,
// "tulve.mdb" in any letter case) and the file rebuilt from it ("tulve.mdb.nueva") with SQLite's
// side files of them, and the partial files of all. The program's other files there (the
// complete report's layouts) and anything else stay.
void LimpiarTemporales(const QString& dirTemporal);
