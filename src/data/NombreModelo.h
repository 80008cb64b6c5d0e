#pragma once
#include <QString>

// The name the copy of a model takes: "Copia de " and the first 41 characters of the name
// without surrounding blanks, so that it fits the column's 50. Characters are counted as the
// column counts them, in UTF-16 units; a character of two units is never cut in half (it is
// left out whole).
QString NombreDeCopia(const QString& nombre);
