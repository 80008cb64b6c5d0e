#pragma once
#include <QString>

// The model comparison's two-page layout: page 1 the physical results of each model, page 2
// its economic results, one column per model (variables with the column digit 1 to 3, headings
// MODELO1 to MODELO3), filled by ListadoResultadosFisicos and ListadoResultadosEconomicos.
inline const QString kDisenoComparado = QStringLiteral(":/reports/Comparado.json");
inline const QString kPdfComparado = QStringLiteral("Resultados comparados");
