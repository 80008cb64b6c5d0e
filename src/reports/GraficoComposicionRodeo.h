#pragma once

class Report;
struct InformeContexto;

// The herd of the current model by category in head, as a pie (Chart1): only the categories
// with heads. Throws DataError or ReportError.
void GraficoComposicionRodeo(Report& fr, const InformeContexto& ctx);
