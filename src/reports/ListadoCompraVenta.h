#pragma once

class Report;
struct InformeContexto;

// What the current model's herd sells and buys in a year, category by category: heads, weight,
// kilograms, price, gross, expenses and net, with the totals of each block. Fills fr's variables
// and, unless the complete report is being assembled, shows it. Throws DataError.
void ListadoCompraVenta(Report& fr, const InformeContexto& ctx);
