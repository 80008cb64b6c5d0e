/*
 * Fills the herd composition listing's variables in the layout's order: breeding, rearing and
 * fattening rows, each group closed by a subtotal, then the herd totals. Each shown row adds its
 * rounded heads and their kg and EV to the herd sum and, once enGrupo_ is set, to the group sum
 * that llenar resets before each group; reposicion adds to the herd sum itself.
 */
#include "reports/ListadoComposicionRodeo.h"

#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;
using precision::Redondear;

namespace {

using C = CategoriaHacienda;

// Heads, kg and EV added up in single precision, each sum stored after every addition.
struct Sumas {
    float cabezas = 0, kilos = 0, ev = 0;
    void sumar(float r, float peso, float ev1) {
        cabezas = Cifra((long double)cabezas + r);
        kilos = Cifra((long double)kilos + (long double)r * peso);
        ev = Cifra((long double)ev + (long double)r * ev1);
    }
};

class Composicion {
public:
    Composicion(Report& fr, const InformeContexto& ctx) : fr_(fr), ctx_(ctx), c_(ctx.calc) {}

    void llenar() {
        // Read before any row: fila and porcentaje use VT_, reposicion uses E_ and edad_.
        E_ = Cifra(c_.EscalaRodeo());
        VT_ = Cifra(c_.VientresEnServicio());
        edad_ = c_.CategoriaEdadServicio();
        const long double e = E_;

        // Cría: the herd sums alone.
        const float vacasCC = Cifra(Cifra(c_.PorcentajeVacasCC()) * e);
        // Bulls show their rounding, cows with calf their unrounded count; both rows always show.
        fila("TOROS", Cifra(c_.LeerPorcToros() * e), false, true, C::Toros);
        fila("VACASCC", vacasCC, true, true, C::VacCC);
        reposicion();
        const float segundo = Cifra(Cifra(c_.PorcentajeSegundoServicio()) * e);
        fila("VACBU", segundo, true, segundo != 0, C::VacBu);
        // rodeo_ holds only the breeding rows here, so it is their subtotal; grupo_ took none of
        // them.
        subtotal("SUBCR", rodeo_);

        // Recría.
        grupo_ = Sumas{};
        // From here on each shown row also adds to grupo_, through the fattening group too.
        enGrupo_ = true;
        fila("TERH", Cifra(Cifra(c_.PorcentajeReposicionPropia()) * e), false, true, C::TerHe);
        // Age 2 shows VAQ1 only, age 3 shows VAQ1 and VAQ2, any other age empties both.
        fila("VAQ1", Cifra(Cifra(c_.PorcentajeCategoria(3)) * e), false, edad_ == 2 || edad_ == 3,
             C::Vq1_2);
        fila("VAQ2", Cifra(Cifra(c_.PorcentajeCategoria(4)) * e), false, edad_ == 3, C::Vq2_3);
        subtotal("SUBREC", grupo_);

        // Engorde.
        grupo_ = Sumas{};
        const float invernada = Cifra(
            ((100 - (long double)c_.LeerPorcDTT()) - Cifra(c_.PorcentajeSegundoServicio())) * e);
        // Shown only when the count is not exactly zero.
        fila("VACINV", invernada, false, invernada != 0, C::VacIn);
        // Rounded once, from the unrounded cows with calf.
        const float cut = Cifra(Redondear((long double)c_.LeerPorcCUT() * vacasCC / 100));
        fila("CUT", cut, false, cut != 0, C::VcCut);
        const float vaquillonas = Cifra(c_.VaquillonasVenta());
        // Sale heifers take the weight and EV of category TerHe, as the TERH row does.
        fila("VAQVTA", vaquillonas, false, vaquillonas != 0, C::TerHe);
        subtotal("SUBEN", grupo_);

        set("TOT", numfmt::formatC(rodeo_.cabezas, 0));
        set("TOTKG", numfmt::formatC(rodeo_.kilos, 0));
        set("TOTEV", numfmt::formatC(rodeo_.ev, 1));
    }

private:
    void set(const QString& nombre, const QString& texto) { fr_.setVariable(nombre, texto); }

    // n / VT as a percentage; "0" when there are no breeding females.
    QString porcentaje(float n) const {
        // Example: n = 30 with VT_ = 120 gives 25.0 %.
        if (VT_ == 0) return QStringLiteral("0");
        return numfmt::withUnit(numfmt::formatF((long double)n / VT_ * 100, 1),
                                QStringLiteral("%"));
    }

    // Kg and EV cells of a row of r heads of that weight and EV per head.
    void pesoYEv(const QString& x, float r, float peso, float ev) {
        set(x + "KG", numfmt::formatF(peso, 0));
        set(x + "TKG", numfmt::formatC((long double)r * peso, 0));
        set(x + "EV", numfmt::formatF(ev, 2));
        set(x + "TEV", numfmt::formatC((long double)r * ev, 1));
    }

    void vaciar(const QString& x) {
        for (const char* s : {"", "_W", "KG", "TKG", "EV", "TEV"}) set(x + s, QString());
    }

    // A category row of n heads (unrounded): shows n or its rounding r; a row not shown has
    // empty cells and adds nothing.
    void fila(const char* parte, float n, bool muestraN, bool mostrada, C categoria) {
        const QString x = QLatin1String(parte);
        if (!mostrada) {
            vaciar(x);
            return;
        }
        // Kg, EV and the sums always use the rounding r; only the head cell may show n, and the
        // share is taken of n.
        const float r = Cifra(Redondear(n));
        const float peso = ctx_.DM.ParametroHacienda(categoria, CifraHacienda::Kg);
        const float ev = ctx_.DM.ParametroHacienda(categoria, CifraHacienda::EV);
        set(x, numfmt::formatC(muestraN ? n : r, 0));
        set(x + "_W", porcentaje(n));
        pesoYEv(x, r, peso, ev);
        rodeo_.sumar(r, peso, ev);
        if (enGrupo_) grupo_.sumar(r, peso, ev);
    }

    // Own and bought replacement heifers, weighed by the first-service age.
    void reposicion() {
        const long double e = E_;
        const float n = Cifra(Cifra(c_.PorcentajeReposicionPropia()) * e);
        const float p = Cifra(c_.LeerCompraVaq() * e);
        const float r = Cifra(Redondear(n));
        const float rp = p != 0 ? Cifra(Redondear(p)) : 0.0f;
        set("VAQREP", numfmt::formatC(n, 0));
        // Without bought heifers this cell is left unset; vaciar at the end empties the whole row.
        if (p != 0) set("VAQREPC", numfmt::formatC(rp, 0));
        set("VAQREP_W", porcentaje(n));
        set("VAQREPC_W", porcentaje(p));

        // Age 1 maps to VqRep, 2 to Vq1_2, anything else to Vq2_3; the test below keeps ages
        // outside 1 to 3 from getting any weight.
        const C categoria = edad_ == 1 ? C::VqRep : edad_ == 2 ? C::Vq1_2 : C::Vq2_3;
        auto agregar = [&](const QString& x, float cabezas) {
            const float peso = ctx_.DM.ParametroHacienda(categoria, CifraHacienda::Kg);
            const float ev = ctx_.DM.ParametroHacienda(categoria, CifraHacienda::EV);
            pesoYEv(x, cabezas, peso, ev);
            // Only kg and EV here, not Sumas::sumar: the heads of both rows are added once,
            // together, after the age test.
            rodeo_.kilos = Cifra((long double)rodeo_.kilos + (long double)cabezas * peso);
            rodeo_.ev = Cifra((long double)rodeo_.ev + (long double)cabezas * ev);
        };
        if (edad_ >= 1 && edad_ <= 3) {
            agregar(QStringLiteral("VAQREP"), r);
            if (p != 0) agregar(QStringLiteral("VAQREPC"), rp);
        } else {
            // No service age: no weight to give them; their heads still count below.
            for (const char* x : {"VAQREP", "VAQREPC"})
                for (const char* s : {"KG", "TKG", "EV", "TEV"})
                    set(QLatin1String(x) + QLatin1String(s), QString());
        }
        // Example: r = 40 own and rp = 10 bought add 50 heads, even when no age gives them weight.
        rodeo_.cabezas = Cifra((long double)rodeo_.cabezas + ((long double)r + rp));
        // After VAQREPC_W was set, so with no purchase the row ends wholly empty, its share
        // included.
        if (p == 0) vaciar(QStringLiteral("VAQREPC"));
    }

    void subtotal(const char* parte, const Sumas& s) {
        const QString x = QLatin1String(parte);
        set(x, numfmt::formatC(s.cabezas, 0));
        set(x + "_W", porcentaje(s.cabezas));
        set(x + "KG", numfmt::formatC(s.kilos, 0));
        set(x + "EV", numfmt::formatC(s.ev, 1));
    }

    Report& fr_;
    const InformeContexto& ctx_;
    Calculos& c_;
    float E_ = 0, VT_ = 0;
    uint8_t edad_ = 0;
    Sumas rodeo_, grupo_;
    bool enGrupo_ = false;
};

}  // namespace

void ListadoComposicionRodeo(Report& fr, const InformeContexto& ctx) {
    IniciarInforme(fr, ctx, IdInforme::CompRodeo);
    // A fresh Composicion each run, so its sums start at zero.
    Composicion(fr, ctx).llenar();
    TerminarInforme(fr, ctx);
}
