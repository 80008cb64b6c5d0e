#include "reports/ListadoCostosProduccion.h"

#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/FilaCosto.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Simple;

namespace {

const QString kTipoCosto = QStringLiteral("COS");
const QString kTipoAmortizacion = QStringLiteral("AMO");

// The amount of a production cost item by its unit: trimmed, cut to five characters and
// compared exactly; any other unit costs nothing.
long double MontoCosto(double precio, const QString& unidad, const BasesCosto& b) {
    const QString u = unidad.trimmed().left(5);
    if (u == QLatin1String("$/cab")) return (long double)precio * b.H;
    if (u == QLatin1String("$/ha")) return (long double)precio * b.A();
    if (u == QLatin1String("$/vie")) return (long double)precio * b.V;
    return 0;
}

}  // namespace

void ListadoCostosProduccion(Report& fr, const InformeContexto& ctx) {
    TDM& dm = ctx.DM;
    IniciarInforme(fr, ctx, IdInforme::DetalleCostos);
    for (const char* x : {"TOTDIR", "TOTAMO", "TOT"}) VaciarTotales(fr, QLatin1String(x));
    fr.setDataSet(kDatosRepCostos, dm.vtRepCostos);
    fr.setDataSet(kDatosRepAmort, dm.vtRepAmort);

    // The calculations read the same scratch query: all of them before the listing's own.
    Calculos& c = ctx.calc;
    BasesCosto b{ctx.Totales};
    b.H = c.CabezasRodeo();
    b.V = c.VientresEnServicio();
    b.P = c.ProduccionKg();
    const float costos = c.CostosProduccion();
    b.total = Simple((long double)costos + c.AmortizacionAnual());

    const QString id = QString::number(dm.EstadoDatoID());
    SqlDataSet& q = *dm.qryCalculo2;
    auto campo = [&q](const char* nombre) { return q.fieldByName(QLatin1String(nombre)); };
    dm.AbrirConsulta(
        q, "SELECT * FROM Costos WHERE CostoDatoID=" + id + " AND CostoTipo='C' COLLATE NOCASE;");
    VaciarFilas(*dm.vtRepCostos);
    VaciarFilas(*dm.vtRepAmort);

    // Direct costs: the priced production cost items, then the costed resources and
    // supplements that are not amortised (a supplement's area is its tons a year).
    float D = 0;
    auto directo = [&](const char* nombre, float a) {
        if (a != 0)
            AgregarFila(*dm.vtRepCostos, campo(nombre)->asString().trimmed(), kTipoCosto,
                        Cifras(a, b));
        D = Simple((long double)D + a);
    };
    for (q.first(); !q.eof(); q.next()) {
        // The price as stored: only the amount is rounded to single precision.
        const double precio = campo("CostoPrecio")->asFloat();
        if (precio == 0) continue;
        directo("CostoNombre", Simple(MontoCosto(precio, campo("CostoUnidad")->asString(), b)));
    }
    dm.AbrirConsulta(q, "SELECT * FROM Superficies WHERE SuperficieDatoID=" + id +
                            " AND SuperficieSuperficie<>0 AND SuperficieCosto=1 AND "
                            "SuperficieAmortiza=0 AND SuperficiePrecio<>0");
    for (q.first(); !q.eof(); q.next())
        directo("SuperficieNombre", Simple((long double)campo("SuperficieSuperficie")->asFloat() *
                                           campo("SuperficiePrecio")->asFloat()));
    if (D != 0) FijarTotales(fr, QStringLiteral("TOTDIR"), Cifras(D, b));

    // Amortisations: every amortised resource with a price and a useful life, costed or not.
    dm.AbrirConsulta(
        q, "SELECT * FROM Superficies WHERE SuperficieDatoID=" + id + " AND SuperficieAmortiza=1");
    float M = 0;
    for (q.first(); !q.eof(); q.next()) {
        const long double valor = (long double)campo("SuperficieSuperficie")->asFloat() *
                                  campo("SuperficiePrecio")->asFloat();
        const float vida = campo("SuperficieDuracion")->asFloat();
        if (valor == 0 || vida == 0) continue;
        const float a = Simple(valor / vida);
        if (a == 0) continue;
        AgregarFila(*dm.vtRepAmort, campo("SuperficieNombre")->asString().trimmed(),
                    kTipoAmortizacion, Cifras(a, b));
        M = Simple((long double)M + a);
    }
    q.close();
    if (M != 0) FijarTotales(fr, QStringLiteral("TOTAMO"), Cifras(M, b));

    // The grand total only for a positive cost base; its share is always 100 %.
    if (b.total > 0) FijarTotales(fr, QStringLiteral("TOT"), Cifras(b.total, b));

    TerminarInforme(fr, ctx);
}
