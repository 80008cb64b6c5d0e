#pragma once
#include <QString>

// Copies origen onto destino, replacing a file of that name. The bytes go to a temporary file
// beside destino, which takes its name only once written in full: a refused or interrupted copy
// leaves destino as it was. Answers false when the system refuses any step; sinEspacio, when
// given, tells whether it was for want of room on destino's disk.
bool CopiarArchivo(const QString& origen, const QString& destino, bool* sinEspacio = nullptr);
