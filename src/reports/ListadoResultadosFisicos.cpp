/*
 * Builds the physical results listing for the current model. The free function empties every
 * variable stem under the column suffix, then writes the model's name. Except for the blank third
 * comparison column, it then lets ResultadosFisicos fill the area, production, stocking,
 * reproduction and weaning figures before calling TerminarInforme. llenar rounds each figure to
 * single precision and writes a cell only when its value and divisor are non-zero, so a blank cell
 * means a zero operand. The four design rates are the exception and always print.
 */
#include "reports/ListadoResultadosFisicos.h"

#include "data/TDM.h"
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

namespace {

// The service-age selector's items, by index.
const char* const kEdadesServicio[3] = {"15 meses", "24-27 meses", "32 o más meses"};

class ResultadosFisicos {
public:
    ResultadosFisicos(Report& fr, const InformeContexto& ctx, const QString& sufijo)
        : fr_(fr), ctx_(ctx), c_(ctx.calc), sufijo_(sufijo) {}

    void llenar() {
        const float A = Cifra(ctx_.Totales.SuperficieGanadera);
        if (A != 0) set("SUPGAN", numfmt::formatC(A, 0));

        const float P = Cifra(c_.ProduccionKg());
        const long double p = P;
        if (P != 0) set("PRODTOT", numfmt::formatC(P, 0));
        if (P != 0 && A != 0) set("PRODHA", numfmt::formatC(p / A, 0));

        const RecuentoRodeo leido = c_.Recuento();
        // The heads, kilograms and EV of the count are each rounded to single precision before any
        // quotient uses them.
        const RecuentoRodeo r{Cifra(leido.Cabezas), Cifra(leido.Kilos), Cifra(leido.EV)};
        // Production per head, and per head per day over 365 days with three decimals: 40000 kg
        // and 500 heads give 80 and 0.219.
        if (r.Cabezas != 0 && P != 0) {
            set("PRODCAB", numfmt::formatC(p / r.Cabezas, 0));
            set("ADP", numfmt::formatC(p / r.Cabezas / 365, 3));
        }

        const float VT = Cifra(c_.VientresEnServicio());
        const long double vt = VT;
        if (VT != 0 && P != 0) set("PRODVIENTRE", numfmt::formatC(p / VT, 0));

        const float kilosRodeo = Cifra(c_.KilosRodeo());
        if (kilosRodeo != 0 && A != 0)
            set("CARKG", numfmt::formatC((long double)kilosRodeo / A, 0));
        // Production as a percentage of the counted herd kilograms.
        if (P != 0 && r.Kilos != 0) set("CAREFSTK", numfmt::formatC(p / r.Kilos * 100, 0));
        if (r.EV != 0 && A != 0) set("CAREV", numfmt::formatC((long double)r.EV / A, 2));
        if (r.Cabezas != 0 && A != 0)
            set("CAREXIS", numfmt::formatF((long double)r.Cabezas / A, 2));

        const long double pesoMedio = c_.PesoMedioRodeo();
        if (pesoMedio != 0) set("CARPM", numfmt::formatC(pesoMedio, 0));

        // The rates as the design page's edits hold them.
        set("REPPRENEZ", numfmt::formatF(ctx_.DM.ValorDato(Dato::PorcPrenez), 1));
        set("REPDTT", numfmt::formatF(ctx_.DM.ValorDato(Dato::PorcDTT), 1));
        set("REPTOROS", numfmt::formatF(ctx_.DM.ValorDato(Dato::PorcToros), 1));
        set("REPCUT", numfmt::formatF(ctx_.DM.ValorDato(Dato::PorcCUT), 1));

        const float E = Cifra(c_.EscalaRodeo());
        const float R = Cifra((long double)Cifra(c_.PorcentajeReposicionPropia()) * E);
        // The replacement heifers, taken on the herd scale, over the breeding females: R 60 and VT
        // 400 give 15.0.
        if (R != 0 && VT != 0) set("REPREPOS", numfmt::formatC((long double)R / VT * 100, 1));

        // A negative index leaves the service age blank.
        const int indice = c_.IndiceEdad();
        set("PRIMERSERV", indice >= 0 ? QString::fromUtf8(kEdadesServicio[indice]) : QString());

        if (VT != 0) set("REPVSERV", numfmt::formatC(VT, 0));
        const float prenez = c_.LeerPorcPrenez();
        if (VT != 0 && prenez != 0)
            set("REPVPRE", numfmt::formatC((long double)prenez * vt / 100, 0));

        const float dtt = c_.LeerPorcDTT();
        const float M = Cifra((long double)dtt * vt / 100);
        // With VT 400 and a weaning rate of 80, M is 320 calves and REPPSM is 20.0. With a
        // pregnancy rate of 90 (360 pregnant), REPPPM is 11.1.
        if (VT != 0 && dtt != 0 && M != 0) {
            set("REPTM", numfmt::formatC(M, 0));
            set("REPPSM", numfmt::formatC((1 - (long double)M / vt) * 100, 1));
            if (prenez != 0)
                set("REPPPM",
                    numfmt::formatC((1 - (long double)M / ((long double)prenez * vt / 100)) * 100,
                                    1));
        }

        // Kilograms weaned: the female calves on the herd scale, the males on the breeding
        // females, neither rounded to whole head.
        const long double pesoTerneras =
            LeerFilaHacienda(ctx_.DM, CondicionHacienda::VentaTerneras).Peso;
        const long double pesoTerneros =
            LeerFilaHacienda(ctx_.DM, CondicionHacienda::VentaTerneros).Peso;
        const float Ft = Cifra((long double)Cifra(c_.PorcentajeTerneras()) * E * pesoTerneras);
        // Half of the breeding females' weaned calves: 80 % of 400, halved, is 160 calves, which
        // at 180 kg each gives 28800 kg.
        const float Mt = Cifra((long double)dtt / 100 * vt / 2 * pesoTerneros);
        const long double destete = (long double)Ft + Mt;
        if (VT != 0 && destete != 0) set("REPDV", numfmt::formatC(destete / vt, 0));
    }

private:
    void set(const char* stem, const QString& texto) {
        fr_.setVariable(QLatin1String(stem) + sufijo_, texto);
    }

    Report& fr_;
    const InformeContexto& ctx_;
    Calculos& c_;
    QString sufijo_;
};

}  // namespace

void ListadoResultadosFisicos(Report& fr, const InformeContexto& ctx, int nModeloID, int nOrden) {
    const bool columna = nModeloID != 0;
    const QString sufijo = columna ? QString::number(nOrden) : QString();
    for (const char* stem : kVariablesResultadosFisicos)
        fr.setVariable(QLatin1String(stem) + sufijo, QString());

    if (columna) {
        // In a comparison column the name comes from the model's data row; an inactive or empty
        // table leaves MODELO blank.
        SqlDataSet& datos = *ctx.DM.tabDatos;
        QString nombre;
        if (datos.active() && !datos.isEmpty())
            nombre = datos.fieldByName(NombreDato(Dato::ModeloNombre))->asString();
        fr.setVariable(QStringLiteral("MODELO") + sufijo, nombre);
    } else {
        fr.setVariable(QStringLiteral("NOMBRE"), ctx.NombreModelo);
    }
    // The comparison of two models: its third column stays empty.
    if (nOrden == 3 && nModeloID == -1) {
        // MODELO3 is cleared even though it was just set, because the third column holds no model.
        fr.setVariable(QStringLiteral("MODELO3"), QString());
        return;
    }
    fr.setDefaultPdfName(NombrePdf(IdInforme::ResultadosFisicos));

    ResultadosFisicos(fr, ctx, sufijo).llenar();
    // As in the economic listing, a comparison column passes false.
    TerminarInforme(fr, ctx, !columna);
}
