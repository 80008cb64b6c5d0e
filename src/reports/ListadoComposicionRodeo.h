#pragma once

class Report;
struct InformeContexto;

// The herd that the current model's forage carries, category by category, in the groups
// "Cría", "Recría" and "Engorde" with their subtotals and the herd total: fills fr's variables
// and, unless the complete report is being assembled, shows it. Throws DataError.
void ListadoComposicionRodeo(Report& fr, const InformeContexto& ctx);
