// Every listing and chart of models with extreme figures: a figure that single precision cannot
// hold reads as the dash, never INF, NAN or single precision's largest value.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "ListadoFixture.h"
#include "ResultadosFixture.h"
#include "platform/report/TextFit.h"

namespace {

// Where a case must show the dash: a variable of the report, or ("") a text of its pages.
struct Raya {
    // The report the check applies to. An empty variable means the dash is looked for among the
    // texts of its pages.
    IdInforme informe;
    const char* variable;
};

struct Caso {
    const char* nombre;
    std::function<void(ModeloDePrueba&)> preparar;
    std::vector<Raya> rayas;
};

TEST(SinCifra, NoReportFigureReadsInfNanOrAnOverflow) {
    const Caso casos[] = {
        {"area of 1E-45 beside a supplement",
         [](ModeloDePrueba& m) {
             // An area of 1E-45, about single precision's smallest positive value, so a figure
             // divided by it cannot be held in single precision.
             m.AgregarSuperficie(QStringLiteral("Silo"), 12, 10000, 99);
             m.Superficie("Campo natural", "SuperficieSuperficie=?", {1e-45});
         },
         {{IdInforme::ResultadosFisicos, "CARKG"}, {IdInforme::GrafCompGas, ""}}},
        {"area of 3,4E38",
         [](ModeloDePrueba& m) {
             // 3.4E38 sits at the top of single precision's range, so sums and products of it
             // overflow.
             m.Superficie("Campo natural", "SuperficieSuperficie=?", {3.4e38});
         },
         {{IdInforme::GrafOferta, ""}}},
        {"two areas of 3,4E38 and supplements of 3,4E38 tons",
         [](ModeloDePrueba& m) {
             m.Superficie("Campo natural", "SuperficieSuperficie=?", {3.4e38});
             m.Superficie("Pasturas de alto",
                          "SuperficieSuperficie=?, SuperficieRac_Ha_Ano=?, SuperficiePrecio=?",
                          {3.4e38, 100, 3.4e38});
             m.AgregarSuperficie(QStringLiteral("Silo"), 3.4e38, 10000, 99, true, 3.4e38);
             m.AgregarSuperficie(QStringLiteral("Heno"), 3.4e38, 10000, 99);
         },
         {{IdInforme::GrafOferta, ""}}},
        {"costs and prices of 3,4E38",
         [](ModeloDePrueba& m) {
             m.Costo("Sanidad", 3.4e38, "$/cab");
             m.Costo("Personal", 3.4e38, "$/ha");
             m.Hacienda("V", "Vacas", 420, 3.4e38, 4, "$/kg");
             m.Fijar("DatoTierra", 3.4e38);
             m.Fijar("DatoMejoras", 3.4e38);
         },
         {{IdInforme::ResultadosEco, "TOTDIR"}}},
    };
    // INF, NAN, single precision's largest value or past it, in exponent form or grouped.
    const QRegularExpression desborde(
        QStringLiteral("INF|NAN|3,402823E38|E(39|[4-9]\\d|\\d{3})|340\\.282\\.346"),
        QRegularExpression::CaseInsensitiveOption);
    // Each case starts from a fresh priced model, applies its change, then recalculates before any
    // report reads it.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ListadoFixture f;
        PonerPrecios(f.m);
        caso.preparar(f.m);
        f.m.Recalcular();
        int vistas = 0;
        // Only listings and charts are filled here. Each is checked in its variables and in every
        // text box of its prepared pages.
        for (const FichaInforme& ficha : TablaInformes()) {
            if (ficha.grupo != GrupoInforme::Listado && ficha.grupo != GrupoInforme::Grafico)
                continue;
            SCOPED_TRACE(ficha.pdf);
            Report fr{QString::fromUtf8(ficha.componente)};
            CargarDiseno(fr, ficha.id);
            ficha.llenar(fr, f.ctx());
            for (auto it = fr.variables().begin(); it != fr.variables().end(); ++it)
                EXPECT_FALSE(desborde.match(it.value()).hasMatch())
                    << it.key().toStdString() << " = " << it.value().toStdString();
            QStringList textos;
            for (const PreparedPage& pagina : fr.prepared().pages)
                for (const TextBox& t : textBoxes(pagina)) textos << t.text;
            for (const QString& t : textos)
                EXPECT_FALSE(desborde.match(t).hasMatch()) << t.toStdString();
            for (const Raya& r : caso.rayas) {
                if (r.informe != ficha.id) continue;
                // vistas counts the dash checks that met their report.
                ++vistas;
                // A non-empty variable name selects the variable check.
                if (*r.variable)
                    EXPECT_EQ(fr.variable(QLatin1String(r.variable)), "—") << r.variable;
                else
                    EXPECT_TRUE(textos.contains("—"));
            }
        }
        // The count catches a Raya whose report is never run, which would otherwise pass
        // unchecked.
        EXPECT_EQ(vistas, int(caso.rayas.size()));
    }
}

}  // namespace
