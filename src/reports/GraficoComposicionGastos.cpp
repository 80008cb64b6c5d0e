#include "reports/GraficoComposicionGastos.h"

#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Grafico.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Simple;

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
    const float h = c.CabezasRodeo();
    const float v = c.VientresEnServicio();
    const float a = ctx.Totales.SuperficieGanadera;
    Rubros rubros(fr, a, h);
    const QString id = QString::number(ctx.DM.EstadoDatoID());
    SqlDataSet& q = *ctx.DM.qryCalculo2;

    // Direct costs, as the production costs listing values them: the unit's first five
    // characters choose the base, any other unit costs nothing.
    ctx.DM.AbrirConsulta(q, QStringLiteral("SELECT * FROM Costos WHERE CostoDatoID=") + id +
                                QStringLiteral(" AND CostoTipo='C' COLLATE NOCASE;"));
    Field* nombre = q.fieldByName(QStringLiteral("CostoNombre"));
    Field* precio = q.fieldByName(QStringLiteral("CostoPrecio"));
    Field* unidad = q.fieldByName(QStringLiteral("CostoUnidad"));
    for (q.first(); !q.eof(); q.next()) {
        if (precio->asFloat() == 0) continue;
        const QString u = unidad->asString().trimmed().left(5);
        long double base = 0;
        if (u == QLatin1String("$/cab"))
            base = h;
        else if (u == QLatin1String("$/ha"))
            base = a;
        else if (u == QLatin1String("$/vie"))
            base = v;
        rubros.agregar(nombre->asString(), Simple(precio->asFloat() * base));
    }

    // Costed resources that are not amortised: forage per ha, supplements per ton.
    ctx.DM.AbrirConsulta(q, QStringLiteral("SELECT * FROM Superficies WHERE SuperficieDatoID=") +
                                id +
                                QStringLiteral(" AND SuperficieSuperficie<>0 AND "
                                               "SuperficieCosto=1 AND SuperficieAmortiza=0 AND "
                                               "SuperficiePrecio<>0"));
    Field* recurso = q.fieldByName(QStringLiteral("SuperficieNombre"));
    Field* superficie = q.fieldByName(QStringLiteral("SuperficieSuperficie"));
    Field* precioRecurso = q.fieldByName(QStringLiteral("SuperficiePrecio"));
    for (q.first(); !q.eof(); q.next())
        rubros.agregar(recurso->asString(),
                       Simple((long double)superficie->asFloat() * precioRecurso->asFloat()));
    q.close();

    // The amortised resources together, so that the pie adds up to the production cost.
    rubros.agregar(QStringLiteral("Amortización pasturas"), c.AmortizacionAnual());

    rubros.anual.poner(torta);
    rubros.porHa.poner(barras, 0);
    rubros.porCabeza.poner(barras, 1);
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
