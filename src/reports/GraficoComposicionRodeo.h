#pragma once
#include <QString>

class Report;
struct InformeContexto;

inline const QString kDisenoGrafRodeo = QStringLiteral(":/reports/GrafRodeo.json");
inline const QString kPdfGrafRodeo = QStringLiteral("Grafico Composicin del rodeo total");

// The herd of the current model by category in head, as a pie (Chart1): only the categories
// with heads. Throws DataError or ReportError.
void GraficoComposicionRodeo(Report& fr, const InformeContexto& ctx);
