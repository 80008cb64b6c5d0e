#pragma once
#include <QString>

// The name rule: a model name may have at most 50 characters once the blanks around it are
// taken off; the blanks are stored as typed. Characters are counted as the column counts them,
// in UTF-16 units.
constexpr int kLargoNombreModelo = 50;
bool NombreCabe(const QString& nombre);

// The longest text the name box takes, blanks included (a line edit's own limit).
constexpr int kLargoCajaNombre = 32767;

// The name the copy of a model takes: "Copia de " and the first 41 characters of the name
// without surrounding blanks, so that it fits the column's 50. A character of two units is
// never cut in half (it is left out whole).
QString NombreDeCopia(const QString& nombre);
