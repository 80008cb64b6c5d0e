// Extreme figures on the design page: a result that single precision cannot hold (an area of
// 1E-45 divides the herd's kilos past its largest value) shows the dash, never INF, NAN or
// single precision's largest value; the figures it can hold keep their digits.
#include <QRegularExpression>
#include <functional>

#include "GridsHelpers.h"

namespace {

class SinCifra : public GridsTest {
protected:
    void suplemento(const char* toneladas) {
        dm().qryCalculo->execute(
            QStringLiteral("INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                           "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieOcupacion, "
                           "SuperficieCosto) VALUES (?, 'Silo', %1, 10000, 99, 1)")
                .arg(toneladas),
            {dm().EstadoDatoID()});
        w->ActualizarModelo();
    }
    // The only forage resource with an area, stored as the file holds it.
    void areaGuardada(const char* area) {
        dm().qryCalculo->execute(
            QStringLiteral("UPDATE Superficies SET SuperficieSuperficie=%1 WHERE "
                           "SuperficieNombre='Campo natural'")
                .arg(area));
        w->ActualizarModelo();
    }
    // A figure typed into the area of a forage row and stored with Enter.
    void area(int fila, const char* texto) {
        escribir(w->dbgSuperficie, fila, 1, texto);
        ASSERT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
    }
    QMap<QString, QString> etiquetas() {
        QMap<QString, QString> m;
        for (QLabel* l :
             {w->lblReceptividad, w->lblVVEntorados, w->lblMarcados, w->lblCarga, w->lblExistencia,
              w->lblProduccion, w->lblValExc, w->lblSupTot, w->lblSupGan, w->lblSuplementacion})
            m[l->objectName()] = l->text();
        return m;
    }
};

TEST_F(SinCifra, FiguresSinglePrecisionCannotHoldShowTheDash) {
    struct Case {
        const char* nombre;
        std::function<void()> preparar;
        QMap<QString, QString> esperadas;  // the other labels only have to read a figure
    };
    const QString raya = QStringLiteral("—");
    const Case cases[] = {
        // The kilos, head and supplements per hectare of livestock area past the largest
        // value; the production is 0 in this model.
        {"stored area of 1E-45 beside a supplement",
         [this] {
             suplemento("12");
             areaGuardada("1e-45");
         },
         {{"lblReceptividad", raya},
          {"lblCarga", raya},
          {"lblExistencia", raya},
          {"lblProduccion", "0 kg/ha"},
          {"lblSupTot", "0 ha"}}},
        {"stored area of 1,2E-38 beside a supplement",
         [this] {
             suplemento("12");
             areaGuardada("1.2e-38");
         },
         {{"lblReceptividad", raya}, {"lblCarga", raya}, {"lblExistencia", raya}}},
        // The herd's kilos past the largest value: no stocking worked out from them.
        {"typed area of 3,4E38",
         [this] { area(0, "3,4E38"); },
         {{"lblReceptividad", "0,27 EV/ha"}, {"lblCarga", raya}, {"lblExistencia", "0,36 cab/ha"}}},
        {"two areas of 3,4E38: the total past single precision",
         [this] {
             area(0, "3,4E38");
             area(1, "3,4E38");
         },
         {{"lblSupTot", raya}}},
        {"a supplement of 3,4E38 tons",
         [this] { suplemento("3.4e38"); },
         {{"lblReceptividad", "9,315069E36 EV/ha"},
          {"lblSuplementacion", "3,4E38 ton"},
          {"lblCarga", raya},
          {"lblExistencia", raya}}},
        {"the only area typed as 0 beside a supplement",
         [this] {
             suplemento("12");
             area(0, "0");
         },
         {{"lblReceptividad", "0,00 EV/ha"},
          {"lblCarga", raya},
          {"lblExistencia", raya},
          {"lblProduccion", raya},
          {"lblSupGan", "0 ha"}}},
    };
    // INF, NAN, single precision's largest value or past it, in exponent form or grouped.
    const QRegularExpression desborde(
        QStringLiteral("INF|NAN|3,402823E38|E(39|[4-9]\\d|\\d{3})|340\\.282\\.346"),
        QRegularExpression::CaseInsensitiveOption);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        k.preparar();
        const QMap<QString, QString> e = etiquetas();
        for (auto it = e.begin(); it != e.end(); ++it) {
            EXPECT_FALSE(desborde.match(it.value()).hasMatch()) << it.key().toStdString();
            EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
        }
        for (auto it = k.esperadas.begin(); it != k.esperadas.end(); ++it)
            EXPECT_EQ(e.value(it.key()), it.value()) << it.key().toStdString();
    }
}

}  // namespace
