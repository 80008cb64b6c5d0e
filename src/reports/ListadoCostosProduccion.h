#pragma once
#include <QString>

class Report;
struct InformeContexto;

// The names the production costs listing's layout knows its report-row tables by.
inline const QString kDatosRepCostos = QStringLiteral("RepCostos");
inline const QString kDatosRepAmort = QStringLiteral("RepAmort");

// The yearly production cost of the current model item by item: the direct costs into
// vtRepCostos, the amortisations into vtRepAmort, each block's totals and the grand total into
// fr's variables; unless the complete report is being assembled, shows it. Throws DataError.
void ListadoCostosProduccion(Report& fr, const InformeContexto& ctx);
