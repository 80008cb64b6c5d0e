#include "reports/GraficoComposicionRodeo.h"

#include "model/Calculos.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Grafico.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;
using precision::Redondear;

void GraficoComposicionRodeo(Report& fr, const InformeContexto& ctx) {
    ChartView& torta = BuscarGrafico(fr, QStringLiteral("Chart1"));
    IniciarInforme(fr, ctx, IdInforme::GrafRodeo);

    Calculos& c = ctx.calc;
    SerieGrafico serie(fr);
    // Each count in whole heads, kept in single precision before it is tested.
    auto porcion = [&](const char* etiqueta, long double cabezas, bool admitida = true) {
        const float n = Cifra(Redondear(cabezas));
        if (admitida && n != 0) serie.agregar(QString::fromUtf8(etiqueta), n);
        return n;
    };
    const long double e = Cifra(c.EscalaRodeo());
    const uint8_t edad = c.CategoriaEdadServicio();
    porcion("Toros", c.LeerPorcToros() * e);
    const float vacasCC = porcion("Vacas con cría", Cifra(c.PorcentajeVacasCC()) * e);
    porcion("Vaq. repos. interna", Cifra(c.PorcentajeReposicionPropia()) * e);
    porcion("Vaq. repos. compra", c.LeerCompraVaq() * e);
    porcion("Vacas 2do. servicio", Cifra(c.PorcentajeSegundoServicio()) * e);
    porcion("Terneras recria", Cifra(c.PorcentajeReposicionPropia()) * e);
    // Heifers a year (two years) old are in the herd only when they are served later.
    porcion("Vaquillonas 1", Cifra(c.PorcentajeCategoria(3)) * e, edad >= 2);
    porcion("Vaquillonas 2", Cifra(c.PorcentajeCategoria(4)) * e, edad >= 3);
    porcion("Vacas invernada",
            ((100 - (long double)c.LeerPorcDTT()) - Cifra(c.PorcentajeSegundoServicio())) * e);
    // From the cows with calf counted above, not from their unrounded share.
    porcion("Vacas CUT", (long double)c.LeerPorcCUT() * vacasCC / 100);
    porcion("Vaq. invernada", Cifra(c.VaquillonasVenta()));

    serie.poner(torta);
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
