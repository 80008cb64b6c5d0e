#pragma once
#include <QString>

class Report;
struct InformeContexto;

inline const QString kDisenoGrafOferta = QStringLiteral(":/reports/GrafOferta.json");
inline const QString kPdfGrafOferta = QStringLiteral("Grafico Oferta forrajera");

// The yearly rations of each forage resource and supplement of the current model, as a pie of
// their shares (Chart1) and as horizontal bars (Chart2). Throws DataError or ReportError.
void GraficoOfertaForrajera(Report& fr, const InformeContexto& ctx);
