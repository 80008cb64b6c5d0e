#include "reports/Grafico.h"

#include <cfloat>
#include <cmath>

#include "platform/format/NumberFormat.h"
#include "platform/report/ChartView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

ChartView& BuscarGrafico(Report& fr, const QString& nombre) {
    ChartView* c = fr.chart(nombre);
    if (!c)
        throw ReportError(QStringLiteral("El diseño del informe \"%1\" no tiene el gráfico %2.")
                              .arg(fr.title(), nombre));
    return *c;
}

QString EtiquetaGrafico(const QString& nombre) {
    // Every code up to the space is a blank or a control character.
    qsizetype a = 0, b = nombre.size();
    while (a < b && nombre[a].unicode() <= 0x20) ++a;
    while (b > a && nombre[b - 1].unicode() <= 0x20) --b;
    QString t = nombre.mid(a, b - a);
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    return t;
}

SerieGrafico::SerieGrafico(const Report& fr) : fr_(fr) {}

void SerieGrafico::agregar(const QString& etiqueta, long double valor) {
    const bool primero = vacia();
    if (!primero) {
        etiquetas_ += QLatin1Char(';');
        valores_ += QLatin1Char(';');
    }
    etiquetas_ += EtiquetaGrafico(etiqueta);
    // A value without figure goes as single precision's largest, which a chart shows as the
    // dash.
    const double v = std::isnan(valor) ? std::copysign(FLT_MAX, valor) : double(valor);
    valores_ += numfmt::formatGeneral(v, fr_.locale());
}

void SerieGrafico::poner(ChartView& grafico, int serie) const {
    grafico.seriesAt(serie).setData(etiquetas_, valores_, fr_.locale());
}
