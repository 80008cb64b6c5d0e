#include "reports/ListadoIngresoNeto.h"

#include "data/TotalesCorrientes.h"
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

// Column parts of a line's variables, left to right.
const char* const kColumnas[] = {"NETO", "PK", "PR", "PC", "V", "H", "P"};

enum Linea { Toros, Vacas, Vaq, Term, Terh, TorosC, VaqC, kLineas };
const char* const kPartes[kLineas] = {"TOROS", "VACAS", "VAQ", "TERM", "TERH", "TOROSC", "VAQC"};

class IngresoNeto {
public:
    IngresoNeto(Report& fr, const InformeContexto& ctx) : fr_(fr), ctx_(ctx), c_(ctx.calc) {}

    // Every cell empty: no figure of another model, or of another listing that shares a name on
    // the same report, remains.
    void vaciar() {
        for (const char* x : kPartes)
            for (const char* col : kColumnas) set(QLatin1String(col) + QLatin1String(x), QString());
        for (const char* s : {"V", "C"})
            for (const char* col : {"", "PK", "PR", "PC", "V", "H", "P"})
                set(QStringLiteral("TOTAL") + QLatin1String(col) + QLatin1String(s), QString());
        for (const char* col : {"NETO", "PR", "PC", "V", "H", "P"})
            set(QStringLiteral("TOT") + QLatin1String(col), QString());
    }

    // The herd figures every quotient divides by, taken once.
    void leerRodeo() {
        E_ = Cifra(c_.EscalaRodeo());
        vientres_ = Cifra(c_.VientresEnServicio());
        cabezas_ = Cifra(c_.CabezasRodeo());
        produccion_ = Cifra(c_.ProduccionKg());
        hectareas_ = Cifra(ctx_.Totales.SuperficieGanadera);
    }

    void llenar() {
        const long double e = E_;

        // Whole bulls: the quotient is rounded; a service life of 0 replaces no bull.
        const float toros =
            Cifra(Redondear(Calculos::TorosPorVida(c_.LeerPorcToros() * e, c_.LeerVidaToros())));
        linea(Toros, CondicionHacienda::VentaToros, toros);
        linea(
            Vacas, CondicionHacienda::VentaVacas,
            Cifra(Redondear(((((long double)Cifra(c_.PorcentajeNoDestetan()) - c_.LeerMortandad()) +
                              c_.LeerPorcCUT()) -
                             Cifra(c_.PorcentajeSegundoServicio())) *
                            e)));
        const float vaquillonas = Cifra(c_.VaquillonasVenta());
        linea(Vaq, CondicionHacienda::VentaVaquillonas, vaquillonas);
        const float terneros =
            Cifra(Redondear((long double)vientres_ * ((long double)c_.LeerPorcDTT() / 100) / 2));
        linea(Term, CondicionHacienda::VentaTerneros, terneros);
        linea(Terh, CondicionHacienda::VentaTerneras,
              Cifra(Redondear(((long double)terneros - vaquillonas) -
                              (long double)Cifra(c_.PorcentajeReposicionPropia()) * e)));
        if (ventas_ != 0) total("V", ventas_);

        // The kilograms bought, apart from those sold.
        kilos_ = 0;
        linea(TorosC, CondicionHacienda::CompraToros, toros);
        linea(VaqC, CondicionHacienda::CompraVaquillonas,
              Cifra(Redondear((long double)c_.LeerCompraVaq() * e)));
        if (compras_ != 0) total("C", compras_);

        ingresoNeto();
        participaciones();
    }

private:
    void set(const QString& nombre, const QString& texto) { fr_.setVariable(nombre, texto); }

    // The per-unit cells of an amount, each only when its divisor is not 0.
    void cocientes(const QString& pr, const QString& pc, const QString& v, const QString& h,
                   float importe) {
        const long double a = importe;
        if (produccion_ != 0) set(pr, numfmt::formatC(a / produccion_, 1));
        if (cabezas_ != 0) set(pc, numfmt::formatC(a / cabezas_, 0));
        if (vientres_ != 0) set(v, numfmt::formatC(a / vientres_, 0));
        if (hectareas_ != 0) set(h, numfmt::formatC(a / hectareas_, 0));
    }

    // A line of n heads: no heads, no look-up; an amount of 0 leaves every cell empty and adds
    // no kilograms.
    void linea(Linea l, CondicionHacienda condicion, float n) {
        if (n == 0) return;
        const bool esCompra = l >= TorosC;
        const FilaHacienda f = LeerFilaHacienda(ctx_.DM, condicion);
        const float a = esCompra ? ValorCompra(f, n).Neto : ValorVenta(f, n).Neto;
        const QString x = QLatin1String(kPartes[l]);
        if (a != 0) {
            set("NETO" + x, numfmt::formatC(a, 0));
            const float k = Cifra((long double)f.Peso * n);
            kilos_ = Cifra((long double)kilos_ + k);
            if (k != 0) set("PK" + x, numfmt::formatC((long double)a / k, 1));
            cocientes("PR" + x, "PC" + x, "V" + x, "H" + x, a);
        }
        importes_[l] = a;
        if (esCompra) {
            compras_ = Cifra((long double)compras_ + a);
            neto_ = Cifra((long double)neto_ - a);
        } else {
            ventas_ = Cifra((long double)ventas_ + a);
            neto_ = Cifra((long double)neto_ + a);
        }
    }

    // "Total ventas" (s "V") or "Total compras" (s "C"), over the kilograms of its own block.
    void total(const char* s, float importe) {
        auto nombre = [s](const char* col) {
            return QStringLiteral("TOTAL") + QLatin1String(col) + QLatin1String(s);
        };
        set(nombre(""), numfmt::formatC(importe, 0));
        if (kilos_ != 0) set(nombre("PK"), numfmt::formatC((long double)importe / kilos_, 1));
        cocientes(nombre("PR"), nombre("PC"), nombre("V"), nombre("H"), importe);
    }

    void ingresoNeto() {
        if (neto_ == 0) return;
        set("TOTNETO", numfmt::formatC(neto_, 0));
        cocientes("TOTPR", "TOTPC", "TOTV", "TOTH", neto_);
    }

    // Signed shares of the net income: a purchase's share is its cost over the net income.
    QString participacion(float importe) const {
        return numfmt::withUnit(numfmt::formatC((long double)importe / neto_ * 100, 1),
                                QStringLiteral("%"));
    }

    void participaciones() {
        if (neto_ == 0) return;
        auto lineas = [this](int desde, int hasta) {
            for (int l = desde; l < hasta; ++l)
                if (importes_[l] != 0)
                    set("P" + QLatin1String(kPartes[l]), participacion(importes_[l]));
        };
        lineas(Toros, TorosC);
        if (ventas_ != 0) set("TOTALPV", participacion(ventas_));
        lineas(TorosC, kLineas);
        if (compras_ != 0) set("TOTALPC", participacion(compras_));
        // The whole of a net income without figure has none either.
        set("TOTP", precision::Desbordado(neto_) ? numfmt::kNoFigure
                                                 : numfmt::formatC(100, 1) + QLatin1Char('%'));
    }

    Report& fr_;
    const InformeContexto& ctx_;
    Calculos& c_;
    float E_ = 0, vientres_ = 0, cabezas_ = 0, produccion_ = 0, hectareas_ = 0;
    float ventas_ = 0, compras_ = 0, neto_ = 0, kilos_ = 0;
    float importes_[kLineas] = {};
};

}  // namespace

void ListadoIngresoNeto(Report& fr, const InformeContexto& ctx) {
    IngresoNeto listado(fr, ctx);
    listado.vaciar();
    listado.leerRodeo();
    IniciarInforme(fr, ctx, IdInforme::IngresoNeto);
    listado.llenar();
    TerminarInforme(fr, ctx);
}
