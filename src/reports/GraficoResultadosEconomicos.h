#pragma once

class Report;
struct InformeContexto;

// The chain from the yearly net income to the net margin of the current model as seven bars,
// per ha of livestock area (Chart1), per breeding female (Chart2) and per head (Chart3); a chart
// whose divisor is 0 stays empty. Throws DataError or ReportError.
void GraficoResultadosEconomicos(Report& fr, const InformeContexto& ctx);
