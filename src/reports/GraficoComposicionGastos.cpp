#include "reports/GraficoComposicionGastos.h"

#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "model/CostoPorUnidad.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Grafico.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;

namespace {

// The three series: every item a year, and per ha and per head when there is a divisor.
class Rubros {
public:
    Rubros(const Report& fr, float a, float h)
        : anual(fr), porHa(fr), porCabeza(fr), a_(a), h_(h) {}

    void agregar(const QString& nombre, float importe) {
        if (importe == 0) return;
        anual.agregar(nombre, importe);
        if (a_ != 0) porHa.agregar(nombre, (long double)importe / a_);
        if (h_ != 0) porCabeza.agregar(nombre, (long double)importe / h_);
    }

    SerieGrafico anual, porHa, porCabeza;

private:
    float a_, h_;
};

}  // namespace

void GraficoComposicionGastos(Report& fr, const InformeContexto& ctx) {
    ChartView& torta = BuscarGrafico(fr, QStringLiteral("Chart1"));
    ChartView& barras = BuscarGrafico(fr, QStringLiteral("Chart2"));
    IniciarInforme(fr, ctx, IdInforme::GrafCompGas);

    Calculos& c = ctx.calc;
    const float h = Cifra(c.CabezasRodeo());
    const float v = Cifra(c.VientresEnServicio());
    const float a = Cifra(ctx.Totales.SuperficieGanadera);
    Rubros rubros(fr, a, h);

    // Direct costs, as the production costs listing values them.
    const BasesUnidad unidades{h, a, v};
    for (const CostoLeido& item : ctx.DM.LeerCostos(Costos::DeProduccion)) {
        if (item.Precio == 0) continue;
        rubros.agregar(item.Nombre, Cifra(CostoAnual(item.Precio, item.Unidad, unidades)));
    }

    // Costed resources that are not amortised: forage per ha, supplements per ton.
    for (const RecursoLeido& r : ctx.DM.LeerRecursos(Recursos::ConCosto))
        rubros.agregar(r.Nombre, Cifra((long double)r.Superficie * r.Precio));

    // The amortised resources together, so that the pie adds up to the production cost.
    rubros.agregar(QStringLiteral("Amortización pasturas"), Cifra(c.AmortizacionAnual()));

    rubros.anual.poner(torta);
    rubros.porHa.poner(barras, 0);
    rubros.porCabeza.poner(barras, 1);
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
