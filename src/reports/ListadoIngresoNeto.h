#pragma once
#include <QString>

class Report;
struct InformeContexto;

// The layout of the net income listing and the name its PDF export proposes.
inline const QString kDisenoIngresoNeto = QStringLiteral(":/reports/IngresoNeto.json");
inline const QString kPdfIngresoNeto = QStringLiteral("Ingreso neto");

// The yearly income from livestock trade, line by line (five categories sold, two bought), as
// an amount and per kg sold or bought, per kg produced, per head, per breeding female, per ha
// and as a share of the net income. Fills fr's variables and, unless the complete report is
// being assembled, shows it. Throws DataError.
void ListadoIngresoNeto(Report& fr, const InformeContexto& ctx);
