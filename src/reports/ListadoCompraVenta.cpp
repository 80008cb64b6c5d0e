#include "reports/ListadoCompraVenta.h"

#include "model/Calculos.h"
#include "model/FilaHacienda.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;
using precision::Redondear;

namespace {

const char* const kColumnas[] = {"", "PESO", "TKG", "PRECIO", "GASTOS", "BRUTO", "NETO"};

// Heads, kilograms, gross and net of a block, each stored in single precision after every
// addition.
struct Totales {
    float cabezas = 0, kilos = 0, bruto = 0, neto = 0;
};

class CompraVenta {
public:
    CompraVenta(Report& fr, const InformeContexto& ctx) : fr_(fr), ctx_(ctx), c_(ctx.calc) {}

    // Every cell empty: a row that this run does not fill shows nothing of an earlier run.
    void vaciar() {
        for (const char* x : {"TOROS", "VACAS", "VAQ", "TERM", "TERH"}) vaciarFila(x);
        for (const char* t : {"TOT", "TOTKG", "TOTBRUTO", "TOTNETO"}) set(t, QString());
        for (const char* x : {"TOROSC", "VAQC"}) vaciarFila(x);
        for (const char* t : {"TOTC", "TOTCKG", "TOTCBRUTO", "TOTCNETO"}) set(t, QString());
    }

    void llenar() {
        const float escala = Cifra(c_.EscalaRodeo());
        const long double e = escala;

        // Sales. The herd's bulls are rounded first; the yearly quotient keeps its fraction, and
        // a service life of 0 replaces no bull.
        const float toros =
            Cifra(Calculos::TorosPorVida(Redondear(c_.LeerPorcToros() * e), c_.LeerVidaToros()));
        venta("TOROS", CondicionHacienda::VentaToros, toros);
        const float vacas = c_.VentaVacas(e);
        venta("VACAS", CondicionHacienda::VentaVacas, vacas);
        const float vaquillonas = Cifra(c_.VaquillonasVenta());
        venta("VAQ", CondicionHacienda::VentaVaquillonas, vaquillonas);
        const float terneros = Cifra(
            Redondear((long double)c_.LeerPorcDTT() / 100 * Cifra(c_.VientresEnServicio()) / 2));
        venta("TERM", CondicionHacienda::VentaTerneros, terneros);
        const float terneras =
            Cifra(Redondear(((long double)terneros - vaquillonas) -
                            (long double)Cifra(c_.PorcentajeReposicionPropia()) * e));
        venta("TERH", CondicionHacienda::VentaTerneras, terneras);
        totales("TOT", "TOTKG", "TOTBRUTO", "TOTNETO", ventas_);

        // Purchases: as many bulls as are sold, and the replacement heifers bought.
        compra("TOROSC", CondicionHacienda::CompraToros, toros);
        compra("VAQC", CondicionHacienda::CompraVaquillonas,
               Cifra(Redondear((long double)c_.LeerCompraVaq() * e)));
        totales("TOTC", "TOTCKG", "TOTCBRUTO", "TOTCNETO", compras_);
    }

private:
    void set(const QString& nombre, const QString& texto) { fr_.setVariable(nombre, texto); }

    void vaciarFila(const char* x) {
        for (const char* s : kColumnas) set(QLatin1String(x) + QLatin1String(s), QString());
    }

    // Every sale count enters the heads total, the rows without cells too.
    void venta(const char* x, CondicionHacienda condicion, float n) {
        ventas_.cabezas = Cifra((long double)ventas_.cabezas + n);
        if (n != 0) fila(x, condicion, n, false, ventas_);
    }

    void compra(const char* x, CondicionHacienda condicion, float n) {
        if (n == 0) return;
        compras_.cabezas = Cifra((long double)compras_.cabezas + n);
        fila(x, condicion, n, true, compras_);
    }

    // A row of n heads priced by the model's trade row of its category. Numbers the row leaves
    // without a value print as nothing, as stored; they price as 0.
    void fila(const char* parte, CondicionHacienda condicion, float n, bool esCompra, Totales& t) {
        const QString x = QLatin1String(parte);
        set(x, numfmt::formatC(n, 0));
        const FilaHacienda f = LeerFilaHacienda(ctx_.DM, condicion);
        const long double kilos = (long double)f.Peso * n;
        set(x + "PESO", f.PesoNulo ? QString() : numfmt::formatGeneral(f.Peso));
        set(x + "TKG", numfmt::formatC(kilos, 0));
        set(x + "PRECIO", (f.PrecioNulo ? QString() : numfmt::formatGeneral(f.Precio)) +
                              QLatin1Char(' ') + f.Unidad);
        set(x + "GASTOS",
            (f.GastosNulo ? QString() : numfmt::formatGeneral(f.Gastos)) + QLatin1Char('%'));
        const ImporteHacienda i = esCompra ? ValorCompra(f, n) : ValorVenta(f, n);
        set(x + "BRUTO", numfmt::formatC(i.Bruto, 0));
        set(x + "NETO", numfmt::formatC(i.Neto, 0));
        t.kilos = Cifra(t.kilos + kilos);
        t.bruto = Cifra((long double)t.bruto + i.Bruto);
        t.neto = Cifra((long double)t.neto + i.Neto);
    }

    void totales(const char* cabezas, const char* kilos, const char* bruto, const char* neto,
                 const Totales& t) {
        set(QLatin1String(cabezas), numfmt::formatC(t.cabezas, 0));
        set(QLatin1String(kilos), numfmt::formatC(t.kilos, 0));
        set(QLatin1String(bruto), numfmt::formatC(t.bruto, 0));
        set(QLatin1String(neto), numfmt::formatC(t.neto, 0));
    }

    Report& fr_;
    const InformeContexto& ctx_;
    Calculos& c_;
    Totales ventas_, compras_;
};

}  // namespace

void ListadoCompraVenta(Report& fr, const InformeContexto& ctx) {
    CompraVenta listado(fr, ctx);
    listado.vaciar();
    IniciarInforme(fr, ctx, IdInforme::CompraVenta);
    listado.llenar();
    TerminarInforme(fr, ctx);
}
