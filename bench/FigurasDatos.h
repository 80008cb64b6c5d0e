#pragma once
// The figures of a model's Datos row as an SQL column list: every column but the key and the
// name, from the one table of the columns. The benchmarks copy model 1 with it.
#include <QString>
#include <QStringList>

#include "data/ColumnasDatos.h"

inline QString FigurasDatos() {
    QStringList columnas;
    for (const ColumnaDatos& c : kColumnasDatos)
        if (c.id != Dato::ID && c.id != Dato::ModeloNombre) columnas << QLatin1String(c.nombre);
    return columnas.join(QStringLiteral(", "));
}
