#pragma once

class Report;
struct InformeContexto;

// The yearly rations of each forage resource and supplement of the current model, as a pie of
// their shares (Chart1) and as horizontal bars (Chart2). Throws DataError or ReportError.
void GraficoOfertaForrajera(Report& fr, const InformeContexto& ctx);
