#pragma once
#include <QString>

class Report;
struct InformeContexto;

// The layout of the structure costs listing and the name its PDF export proposes. Its rows
// go through the production costs listing's table (kDatosRepCostos).
inline const QString kDisenoDetalleEstructura = QStringLiteral(":/reports/DetalleEstructura.json");
inline const QString kPdfDetalleEstructura = QStringLiteral("Gastos de estructura");

// The yearly structure costs of the current model item by item into vtRepCostos, their total
// into fr's variables; unless the complete report is being assembled, shows it. Throws
// DataError.
void ListadoGastosEstructura(Report& fr, const InformeContexto& ctx);
