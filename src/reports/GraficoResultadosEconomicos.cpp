/*
 * Computes the seven steps from net income down to net margin once, each passed through Cifra,
 * then divides the same steps by each of three divisors to fill the three charts in order. The
 * views are found before IniciarInforme, so a layout lacking one throws before any variable is
 * set.
 */
#include "reports/GraficoResultadosEconomicos.h"

#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Grafico.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;

void GraficoResultadosEconomicos(Report& fr, const InformeContexto& ctx) {
    ChartView* graficos[3] = {&BuscarGrafico(fr, QStringLiteral("Chart1")),
                              &BuscarGrafico(fr, QStringLiteral("Chart2")),
                              &BuscarGrafico(fr, QStringLiteral("Chart3"))};
    IniciarInforme(fr, ctx, IdInforme::GrafResultados);

    Calculos& c = ctx.calc;
    // Net income is sales less purchases, each passed through Cifra before the subtraction.
    const long double n = Cifra((long double)Cifra(c.IngresoVentas()) - Cifra(c.CostoCompras()));
    const long double d = Cifra(c.CostosProduccion());
    const long double m = Cifra(c.AmortizacionAnual());
    const long double e = Cifra(c.GastosEstructura());
    // Costs go down as negative bars; the margins keep their sign.
    const std::pair<const char*, long double> pasos[] = {
        {"Ingreso neto", n},
        {"Gastos directos", -d},
        {"Margen bruto", Cifra(n - d)},
        {"Amortizaciones", -m},
        {"MB con amort.", Cifra(n - (d + m))},
        {"Gastos estructura", -e},
        {"Margen neto", Cifra(n - (d + m + e))},
    };

    const float divisores[3] = {Cifra(ctx.Totales.SuperficieGanadera),
                                Cifra(c.VientresEnServicio()), Cifra(c.CabezasRodeo())};
    for (int i = 0; i < 3; ++i) {
        SerieGrafico serie(fr);
        // With a zero divisor the series stays empty, yet poner still runs, replacing the chart's
        // earlier points with none.
        if (divisores[i] != 0)
            for (const auto& [etiqueta, valor] : pasos)
                serie.agregar(QLatin1String(etiqueta), valor / divisores[i]);
        serie.poner(*graficos[i]);
    }
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
