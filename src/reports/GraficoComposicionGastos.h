#pragma once

class Report;
struct InformeContexto;

// The yearly production cost items of the current model (the direct costs, the costed forage
// resources and supplements, the amortisation of the pastures): a pie of the yearly amounts
// (Chart1) and horizontal bars per ha ("Por ha") and per head ("Por cabeza") (Chart2). Throws
// DataError or ReportError.
void GraficoComposicionGastos(Report& fr, const InformeContexto& ctx);
