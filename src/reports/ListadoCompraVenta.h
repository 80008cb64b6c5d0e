#pragma once
#include <QString>

class Report;
struct InformeContexto;

// The layout of the purchases and sales listing and the name its PDF export proposes.
inline const QString kDisenoCompraVenta = QStringLiteral(":/reports/CompraVenta.json");
inline const QString kPdfCompraVenta = QStringLiteral("Compras y ventas de hacienda");

// What the current model's herd sells and buys in a year, category by category: heads, weight,
// kilograms, price, gross, expenses and net, with the totals of each block. Fills fr's variables
// and, unless the complete report is being assembled, shows it. Throws DataError.
void ListadoCompraVenta(Report& fr, const InformeContexto& ctx);
