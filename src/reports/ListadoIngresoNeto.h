#pragma once

class Report;
struct InformeContexto;

// The yearly income from livestock trade, line by line (five categories sold, two bought), as
// an amount and per kg sold or bought, per kg produced, per head, per breeding female, per ha
// and as a share of the net income. Fills fr's variables and, unless the complete report is
// being assembled, shows it. Throws DataError.
void ListadoIngresoNeto(Report& fr, const InformeContexto& ctx);
