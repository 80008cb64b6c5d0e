#include "reports/GraficoComposicionIngresos.h"

#include "model/Calculos.h"
#include "model/FilaHacienda.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Grafico.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;
using precision::Redondear;

void GraficoComposicionIngresos(Report& fr, const InformeContexto& ctx) {
    ChartView& torta = BuscarGrafico(fr, QStringLiteral("Chart1"));
    ChartView& barras = BuscarGrafico(fr, QStringLiteral("Chart2"));
    IniciarInforme(fr, ctx, IdInforme::GrafCompIng);

    // Heads sold in a year. The bulls are the herd's bulls, in whole heads, over their service
    // life, the quotient kept with its fraction (the sales income rounds it instead).
    Calculos& c = ctx.calc;
    const long double u = Cifra(c.EscalaRodeo());
    const long double v = Cifra(c.VientresEnServicio());
    const float vaquillonas = Cifra(c.VaquillonasVenta());
    const float machos = Cifra(Redondear(c.LeerPorcDTT() / 100.0L * v / 2));
    struct Venta {
        const char* etiqueta;
        CondicionHacienda condicion;
        float cabezas;
    };
    const Venta ventas[] = {
        {"Toros", CondicionHacienda::VentaToros,
         Cifra(Calculos::TorosPorVida(Redondear(c.LeerPorcToros() * u), c.LeerVidaToros()))},
        {"Vacas", CondicionHacienda::VentaVacas, c.VentaVacas(u)},
        {"Vaquillonas", CondicionHacienda::VentaVaquillonas, vaquillonas},
        {"Terneros", CondicionHacienda::VentaTerneros, machos},
        {"Terneras", CondicionHacienda::VentaTerneras,
         Cifra(Redondear(((long double)machos - vaquillonas) -
                         Cifra(c.PorcentajeReposicionPropia()) * u))},
    };

    // A category without heads or without a sale row has no income and no item; a negative
    // income (more female calves kept than weaned) is shown as it is.
    SerieGrafico serie(fr);
    for (const Venta& venta : ventas) {
        if (venta.cabezas == 0) continue;
        const float ingreso =
            ValorVenta(LeerFilaHacienda(ctx.DM, venta.condicion), venta.cabezas).Neto;
        if (ingreso != 0) serie.agregar(QLatin1String(venta.etiqueta), ingreso);
    }

    serie.poner(torta);
    serie.poner(barras);
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
