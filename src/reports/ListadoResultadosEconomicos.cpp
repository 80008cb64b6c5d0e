/*
 * Builds the economic results listing for the current model. The free function first empties every
 * line-by-column cell and every indicator under the variable suffix, then writes the model's name.
 * Except for the empty third comparison column, it then has ResultadosEconomicos fill the account,
 * the capital and the indicators before calling TerminarInforme. linea divides by the fields C_,
 * B_, P_ and G_, so llenar must set them before its first linea call. Every variable is named
 * column stem, then line code, then suffix, so the same code serves both the standalone listing
 * and each comparison column.
 */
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

using precision::Cifra;

// A cell's variable is a column stem followed by one of these codes, so KG and MN give KGMN.
const char* const kLineasResultadosEco[12] = {"NETO", "DIR", "MB", "AM", "CO", "MBA",
                                              "E",    "MN",  "T",  "M",  "H",  "K"};
const char* const kColumnasResultadosEco[5] = {"TOT", "KG", "CAB", "V", "HA"};
const char* const kIndicadoresResultadosEco[6] = {"RENTA", "RENTAH",    "RELIG",
                                                  "RELIC", "PRECIOVTA", "PRECIOIND"};

namespace {

// Totals of the account: a whole number, no digit forced; of the capital: at least the units.
const QString kPatronCuenta = QStringLiteral(",###");
const QString kPatronCapital = QStringLiteral(",##0");
const QString kPesosPorKg = QStringLiteral(" $/kg");

QString porcentaje(long double x) {
    return numfmt::withUnit(numfmt::formatC(x, 1), QStringLiteral("%"));
}

class ResultadosEconomicos {
public:
    ResultadosEconomicos(Report& fr, const InformeContexto& ctx, const QString& sufijo)
        : fr_(fr), ctx_(ctx), c_(ctx.calc), sufijo_(sufijo) {}

    // The margins subtract step by step from the net trade income N: MB = N − D, MBA = N − (D + A)
    // and MN = N − (D + A + E). The cost sums stay in long double, so each margin is rounded only
    // once. For example, N 500000, D 200000, A 50000 and E 100000 give MB 300000, MBA 250000 and
    // MN 150000.
    void llenar() {
        C_ = Cifra(c_.CabezasRodeo());
        B_ = Cifra(c_.VientresEnServicio());
        P_ = Cifra(c_.ProduccionKg());
        const float I = Cifra(c_.IngresoVentas());
        const float compras = Cifra(c_.CostoCompras());
        G_ = Cifra(ctx_.Totales.SuperficieGanadera);
        const float S = Cifra(ctx_.Totales.SuperficieTotal);

        // The account.
        const float N = Cifra((long double)I - compras);
        linea("NETO", N, kPatronCuenta);
        const float D = Cifra(c_.CostosProduccion());
        linea("DIR", D, kPatronCuenta);
        linea("MB", Cifra((long double)N - D), kPatronCuenta);
        const float A = Cifra(c_.AmortizacionAnual());
        linea("AM", A, kPatronCuenta);
        const long double da = (long double)D + A;
        linea("CO", Cifra(da), kPatronCuenta);
        linea("MBA", Cifra(N - da), kPatronCuenta);
        const float E = Cifra(c_.GastosEstructura());
        linea("E", E, kPatronCuenta);
        const long double dae = (long double)D + A + E;
        const float MN = Cifra(N - dae);
        linea("MN", MN, kPatronCuenta);

        // The capital: land and improvements (as the design page's edits hold them) on the
        // whole area, the herd at the average sale price per kg.
        const float T = Cifra((long double)ctx_.DM.ValorDato(Dato::Tierra) * S);
        float K = T;
        linea("T", T, kPatronCapital);
        const float M = Cifra((long double)ctx_.DM.ValorDato(Dato::Mejoras) * S);
        K = Cifra((long double)K + M);
        linea("M", M, kPatronCapital);
        float H = 0;
        // The herd is valued only when an average sale price exists. With I 600000 and P_ 40000
        // the price is 15 $/kg, so 30000 herd kg give H 450000. Its per-kg cell shows no decimals.
        if (P_ != 0 && I != 0) {
            const long double precio = (long double)I / P_;
            set("PRECIOVTA", numfmt::withUnit(numfmt::formatC(precio, 1), kPesosPorKg));
            H = Cifra(Cifra(c_.KilosRodeo()) * precio);
            K = Cifra((long double)K + H);
            linea("H", H, kPatronCapital, 0);
        }
        linea("K", K, kPatronCapital);

        // The indicators.
        if (MN != 0 && K != 0) set("RENTA", porcentaje((long double)MN / K * 100));
        if (MN != 0 && H != 0) set("RENTAH", porcentaje((long double)MN / H * 100));
        if (N != 0 && D != 0) set("RELIG", numfmt::formatC((long double)N / D, 1));
        const long double de = (long double)D + E;
        if (N != 0 && de != 0) set("RELIC", numfmt::formatC(N / de, 1));
        if (P_ != 0 && dae != 0)
            set("PRECIOIND", numfmt::withUnit(numfmt::formatC(dae / P_, 1), kPesosPorKg));
    }

private:
    // The suffix is appended here, which keeps the comparison columns apart: with nOrden 2, TOTMB
    // becomes TOTMB2.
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
    // The cells are emptied before the early return, so column 3 of a two-model comparison ends up
    // blank instead of keeping a previous model's figures.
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
    // A comparison column passes false here.
    TerminarInforme(fr, ctx, !columna);
}
