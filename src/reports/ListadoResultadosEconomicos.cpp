#include "reports/ListadoResultadosEconomicos.h"

#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Simple;

const char* const kLineasResultadosEco[12] = {"NETO", "DIR", "MB", "AM", "CO", "MBA",
                                              "E",    "MN",  "T",  "M",  "H",  "K"};
const char* const kColumnasResultadosEco[5] = {"TOT", "KG", "CAB", "V", "HA"};
const char* const kIndicadoresResultadosEco[6] = {"RENTA", "RENTAH",    "RELIG",
                                                  "RELIC", "PRECIOVTA", "PRECIOIND"};

namespace {

// Totals of the account: a whole number, no digit forced; of the capital: at least the units.
const QString kPatronCuenta = QStringLiteral(",###");
const QString kPatronCapital = QStringLiteral(",##0");

class ResultadosEconomicos {
public:
    ResultadosEconomicos(Report& fr, const InformeContexto& ctx, const QString& sufijo)
        : fr_(fr), ctx_(ctx), c_(ctx.calc), sufijo_(sufijo) {}

    void llenar() {
        C_ = c_.CabezasRodeo();
        B_ = c_.VientresEnServicio();
        P_ = c_.ProduccionKg();
        const float I = c_.IngresoVentas();
        const float compras = c_.CostoCompras();
        G_ = ctx_.Totales.SuperficieGanadera;
        const float S = ctx_.Totales.SuperficieTotal;

        // The account.
        const float N = Simple((long double)I - compras);
        linea("NETO", N, kPatronCuenta);
        const float D = c_.CostosProduccion();
        linea("DIR", D, kPatronCuenta);
        linea("MB", Simple((long double)N - D), kPatronCuenta);
        const float A = c_.AmortizacionAnual();
        linea("AM", A, kPatronCuenta);
        const long double da = (long double)D + A;
        linea("CO", Simple(da), kPatronCuenta);
        linea("MBA", Simple(N - da), kPatronCuenta);
        const float E = c_.GastosEstructura();
        linea("E", E, kPatronCuenta);
        const long double dae = (long double)D + A + E;
        const float MN = Simple(N - dae);
        linea("MN", MN, kPatronCuenta);

        // The capital: land and improvements (as the design page's edits hold them) on the
        // whole area, the herd at the average sale price per kg.
        const float T = Simple((long double)ctx_.DM.ValorDato(Dato::Tierra) * S);
        float K = T;
        linea("T", T, kPatronCapital);
        const float M = Simple((long double)ctx_.DM.ValorDato(Dato::Mejoras) * S);
        K = Simple((long double)K + M);
        linea("M", M, kPatronCapital);
        float H = 0;
        if (P_ != 0 && I != 0) {
            const long double precio = (long double)I / P_;
            set("PRECIOVTA", numfmt::formatC(precio, 1) + QStringLiteral(" $/kg"));
            H = Simple(c_.KilosRodeo() * precio);
            K = Simple((long double)K + H);
            linea("H", H, kPatronCapital, 0);
        }
        linea("K", K, kPatronCapital);

        // The indicators.
        if (MN != 0 && K != 0)
            set("RENTA", numfmt::formatC((long double)MN / K * 100, 1) + QLatin1Char('%'));
        if (MN != 0 && H != 0)
            set("RENTAH", numfmt::formatC((long double)MN / H * 100, 1) + QLatin1Char('%'));
        if (N != 0 && D != 0) set("RELIG", numfmt::formatC((long double)N / D, 1));
        const long double de = (long double)D + E;
        if (N != 0 && de != 0) set("RELIC", numfmt::formatC(N / de, 1));
        if (P_ != 0 && dae != 0)
            set("PRECIOIND", numfmt::formatC(dae / P_, 1) + QStringLiteral(" $/kg"));
    }

private:
    void set(const QString& nombre, const QString& texto) {
        fr_.setVariable(nombre + sufijo_, texto);
    }
    void set(const char* nombre, const QString& texto) { set(QLatin1String(nombre), texto); }

    // The five cells of a line; a cell whose value or divisor is 0 stays empty.
    void linea(const char* codigo, float valor, const QString& patron, int decimalesKg = 1) {
        if (valor == 0) return;
        const QString x = QLatin1String(codigo);
        const long double v = valor;
        set("TOT" + x,
            precision::Desbordado(valor) ? numfmt::kNoFigure : numfmt::formatFloat(patron, valor));
        if (P_ != 0) set("KG" + x, numfmt::formatC(v / P_, decimalesKg));
        if (C_ != 0) set("CAB" + x, numfmt::formatC(v / C_, 0));
        if (B_ != 0) set("V" + x, numfmt::formatC(v / B_, 0));
        if (G_ != 0) set("HA" + x, numfmt::formatC(v / G_, 0));
    }

    Report& fr_;
    const InformeContexto& ctx_;
    Calculos& c_;
    QString sufijo_;
    float C_ = 0, B_ = 0, P_ = 0, G_ = 0;
};

}  // namespace

void ListadoResultadosEconomicos(Report& fr, const InformeContexto& ctx, int nModeloID,
                                 int nOrden) {
    const bool columna = nModeloID != 0;
    const QString sufijo = columna ? QString::number(nOrden) : QString();
    for (const char* linea : kLineasResultadosEco)
        for (const char* columnaStem : kColumnasResultadosEco)
            fr.setVariable(QLatin1String(columnaStem) + QLatin1String(linea) + sufijo, QString());
    for (const char* indicador : kIndicadoresResultadosEco)
        fr.setVariable(QLatin1String(indicador) + sufijo, QString());
    fr.setVariable(QStringLiteral("NOMBRE") + sufijo, ctx.NombreModelo);

    // The comparison of two models: its third column stays empty.
    if (nOrden == 3 && nModeloID == -1) return;
    fr.setDefaultPdfName(NombrePdf(IdInforme::ResultadosEco));

    ResultadosEconomicos(fr, ctx, sufijo).llenar();
    TerminarInforme(fr, ctx, !columna);
}
