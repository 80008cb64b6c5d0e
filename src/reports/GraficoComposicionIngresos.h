#pragma once
#include <QString>

class Report;
struct InformeContexto;

inline const QString kDisenoGrafCompIng = QStringLiteral(":/reports/GrafCompIng.json");
inline const QString kPdfGrafCompIng = QStringLiteral("Grafico Distribucion de los ingresos");

// The yearly net sales income of each sold livestock category of the current model, as a pie
// (Chart1) and as vertical bars (Chart2): only the categories with an income. Throws DataError
// or ReportError.
void GraficoComposicionIngresos(Report& fr, const InformeContexto& ctx);
