#pragma once
#include <QLocale>
#include <optional>

#include "model/ModeloDePrueba.h"
#include "platform/report/Report.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"
#include "support/QStringPrint.h"

// A first database's model, a report component and a context as the main window would give
// them, under a Spanish locale. The preview is not shown: Mostrar prepares and counts.
struct ListadoFixture {
    ListadoFixture() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    ~ListadoFixture() { QLocale::setDefault(QLocale::c()); }

    InformeContexto ctx() {
        InformeContexto c{m.dm(), m.calc, m.totales, QStringLiteral("Modelo de prueba")};
        c.GenerandoInformeCompleto = generando;
        c.Mostrar = [this](Report& r) {
            r.prepare();
            ++mostrados;
        };
        return c;
    }
    QString v(const char* nombre) const { return fr.variable(QLatin1String(nombre)); }

    ModeloDePrueba m;
    Report fr{QStringLiteral("frCompRodeo")};
    bool generando = false;
    int mostrados = 0;
};

// A positive Cn figure as es_AR writes a sum of money without its symbol: a non-breaking
// blank in front.
inline QString C(const char* figura) { return QChar(0x00A0) + QString::fromUtf8(figura); }

// Only the cows with calf carry EV and the forage feeds ha EV a year: the herd scale is ha / DTT
// hundreds of cows, whatever the bulls' share. The weaning rate stays the model's 78 % unless
// dtt is given, which is set as the design page's edit sets it (not stored).
inline void ForrajeExacto(ModeloDePrueba& m, double ha, std::optional<double> dtt = {}) {
    m.Superficie("Campo natural",
                 "SuperficieSuperficie=?, SuperficieRac_Ha_Ano=?, SuperficieOcupacion=?",
                 {ha, 365, 12});
    m.Sql(
        "UPDATE HacParams SET HacParamEV=0 WHERE HacParamDatoID=? AND "
        "HacParamCategoria<>'VACCC'",
        {m.id()});
    m.Recalcular();
    if (dtt) m.Fijar("DatoPorcDTT", *dtt);
}
