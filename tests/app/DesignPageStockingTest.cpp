// "Carga", "Existencia" and "Producción" of a model without a livestock area.
#include <functional>

#include "GridsHelpers.h"
#include "ModelosHelpers.h"

namespace {

enum { AvNombre, AvMeses };  // dbgSuperficieAV

class Carga : public GridsTest {
protected:
    QStringList cajas() {
        return {w->lblCarga->text(), w->lblExistencia->text(), w->lblProduccion->text()};
    }
    // A new model whose forage rows are changed by the statement (its id bound first).
    void modelo(const QString& nombre, const QString& cambio) {
        modelos::nuevo(*f, nombre);
        const int id = modelos::idDe(*f, nombre);
        dm().EjecutarConsulta(*dm().qryCalculo, cambio, {id});
    }
};

const QStringList kSinCifra = {"—", "—", "—"};

// From a model with figures to one without a livestock area, and back: the three boxes never
// keep the other model's or the earlier state's text, and "Terneros marcados" stays fresh.
TEST_F(Carga, NoFigureWithoutALivestockArea) {
    const QStringList inicial = cajas();
    ASSERT_EQ(inicial[0], "113 kg/ha");
    const QString marcadosInicial = w->lblMarcados->text();

    struct Case {
        const char* nombre;
        std::function<void()> aCero;  // makes the livestock area 0
        std::function<void()> volver;
    };
    const Case cases[] = {
        {"a herd fed on supplements alone",
         [&] {
             modelo("Suplementos",
                    "UPDATE Superficies SET SuperficieRac_Ha_Ano=0 WHERE "
                    "SuperficieDatoID=? AND SuperficieOcupacion<>99");
             dm().EjecutarConsulta(
                 *dm().qryCalculo,
                 "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                 "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieOcupacion) "
                 "VALUES (?, 'Silo', 50, 1000, 99)",
                 {modelos::idDe(*f, "Suplementos")});
             modelos::elegir(*f, "Modelo inicial");
             ASSERT_EQ(cajas(), inicial);
             modelos::elegir(*f, "Suplementos");
             // The supplement feeds a herd: its calves are this model's, not the other's.
             EXPECT_NE(w->lblMarcados->text(), marcadosInicial);
             EXPECT_NE(w->lblMarcados->text(), "0 cab");
         },
         [&] { modelos::elegir(*f, "Modelo inicial"); }},
        {"another model with every resource at 0 months",
         [&] {
             modelo("Sin meses",
                    "UPDATE Superficies SET SuperficieOcupacion=0 WHERE "
                    "SuperficieDatoID=? AND SuperficieOcupacion<>99");
             modelos::elegir(*f, "Modelo inicial");
             ASSERT_EQ(cajas(), inicial);
             modelos::elegir(*f, "Sin meses");
             EXPECT_EQ(w->lblMarcados->text(), "0 cab");  // nothing grazes: no herd
         },
         [&] { modelos::elegir(*f, "Modelo inicial"); }},
        {"the model shown, its only grazed resource edited to 0 months",
         [&] {
             escribir(w->dbgSuperficieAV, 0, AvMeses, "0");
             tecla(Qt::Key_Down);  // the row is stored and the indicators recalculated
             ASSERT_EQ(w->lblSupGan->text(), "0 ha");
             EXPECT_EQ(w->lblMarcados->text(), "0 cab");
         },
         [&] {
             escribir(w->dbgSuperficieAV, 0, AvMeses, "12");
             tecla(Qt::Key_Down);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nombre);
        k.aCero();
        EXPECT_EQ(cajas(), kSinCifra);
        k.volver();
        EXPECT_EQ(cajas(), inicial);
    }
    for (const auto& d : dialogs().shown) EXPECT_EQ(d.kind, "input") << d.text.toStdString();
}

}  // namespace
