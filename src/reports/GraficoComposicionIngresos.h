#pragma once

class Report;
struct InformeContexto;

// The yearly net sales income of each sold livestock category of the current model, as a pie
// (Chart1) and as vertical bars (Chart2): only the categories with an income. Throws DataError
// or ReportError.
void GraficoComposicionIngresos(Report& fr, const InformeContexto& ctx);
