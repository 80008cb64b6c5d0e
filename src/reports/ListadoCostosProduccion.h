#pragma once
#include <QString>

class Report;
struct InformeContexto;

// The layout of the production costs listing, the names it knows the report-row tables by and
// the name its PDF export proposes.
inline const QString kDisenoDetalleCostos = QStringLiteral(":/reports/DetalleCostos.json");
inline const QString kDatosRepCostos = QStringLiteral("RepCostos");
inline const QString kDatosRepAmort = QStringLiteral("RepAmort");
inline const QString kPdfDetalleCostos = QStringLiteral("Costos de produccion");

// The yearly production cost of the current model item by item: the direct costs into
// vtRepCostos, the amortisations into vtRepAmort, each block's totals and the grand total into
// fr's variables; unless the complete report is being assembled, shows it. Throws DataError.
void ListadoCostosProduccion(Report& fr, const InformeContexto& ctx);
