/*
 * Checks a model name's trimmed length against the column limit and builds a copy's name that fits
 * it.
 */
#include "data/NombreModelo.h"

bool NombreCabe(const QString& nombre) { return nombre.trimmed().size() <= kLargoNombreModelo; }

QString NombreDeCopia(const QString& nombre) {
    const QString base = nombre.trimmed();
    qsizetype largo = qMin<qsizetype>(41, base.size());
    // When unit 41 is a high surrogate whose pair would be cut, the copy keeps 40 units.
    if (largo < base.size() && largo > 0 && base.at(largo - 1).isHighSurrogate()) --largo;
    return QStringLiteral("Copia de ") + base.left(largo);
}
