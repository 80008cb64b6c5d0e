// What the design page's recalculation stores, on a data module alone.
#include <gtest/gtest.h>

#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

namespace {

class Recalculo : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&dm(), &TDM::FilaGuardada, [this] { ++recalculos; });
    }
    TDM& dm() { return *c.dm; }
    int id() { return dm().EstadoDatoID(); }
    void sql(const QString& s, const QVariantList& p = {}) {
        dm().EjecutarConsulta(*dm().qryCalculo, s, p);
    }
    double leer(const QString& s) {
        dm().AbrirConsulta(*dm().qryCalculo2, s, {id()});
        const double v = dm().qryCalculo2->fields()[0]->asFloat();
        dm().qryCalculo2->close();
        return v;
    }
    double pesoVaquillonas() {
        return leer(
            "SELECT HaciendaPeso FROM Haciendas WHERE HaciendaDatoID=? AND "
            "HaciendaCV='C' AND HaciendaCategoria<>'Toros'");
    }
    // Heifers bought, stored as the replacement split stores them.
    void comprarVaquillonas() {
        sql("UPDATE Datos SET DatoCompraVac=9.75 WHERE DatoID=?", {id()});
        dm().tabDatos->refresh();
    }
    QStringList compras() {
        QStringList filas;
        DataSet& ds = *dm().tabCompras;
        for (ds.first(); !ds.eof(); ds.next())
            filas << ds.fieldByName("HaciendaCategoria")->asString();
        return filas;
    }

    ConnectedDM c;
    int recalculos = 0;
    TDM::PasoRecalculo paso = TDM::PasoRecalculo::Inicio;
};

// The derived fields go through the second view; the sale split follows the heifers' share as
// typed, and that typed figure is stored too.
TEST_F(Recalculo, StoresTheDerivedFieldsAndThePendingEdit) {
    dm().tabDatos->edit();
    dm().tabDatos->fieldByName("DatoPorcVtaVaq")->setAsFloat(30);
    dm().GuardarRecalculo(12.5f, 260, paso);
    EXPECT_EQ(paso, TDM::PasoRecalculo::Terminado);
    EXPECT_FALSE(dm().tabDatos->isEditing());
    EXPECT_EQ(leer("SELECT DatoReponer FROM Datos WHERE DatoID=?"), 12.5);
    EXPECT_EQ(leer("SELECT DatoPorcVtaTer FROM Datos WHERE DatoID=?"), 70.0);
    EXPECT_EQ(leer("SELECT DatoPorcVtaVaq FROM Datos WHERE DatoID=?"), 30.0);
    EXPECT_EQ(dm().tabDatos->fieldByName("DatoReponer")->asFloat(), 12.5);  // re-read
}

TEST_F(Recalculo, PurchasesFollowTheHeifersBought) {
    const double antes = pesoVaquillonas();
    dm().GuardarRecalculo(29.5f, 260, paso);
    EXPECT_EQ(compras(), QStringList{"Toros"});
    EXPECT_EQ(pesoVaquillonas(), antes);  // none bought: the weight stays

    // Bought: the weight is set and the purchases keep the rows they showed (the replacement
    // split chooses them).
    comprarVaquillonas();
    dm().GuardarRecalculo(29.5f, 260, paso);
    EXPECT_EQ(pesoVaquillonas(), 260);
    EXPECT_EQ(compras(), QStringList{"Toros"});
    dm().FiltrarModeloActual();
    dm().GuardarRecalculo(29.5f, 320, paso);
    EXPECT_EQ(pesoVaquillonas(), 320);
    EXPECT_EQ(compras().size(), 2);
}

// Storing the heifers' weight re-reads the purchases, which stores a pending edit of their grid:
// that store must not start another recalculation, and the next one does.
TEST_F(Recalculo, ThePurchasesReReadRecalculatesNothing) {
    comprarVaquillonas();
    dm().FiltrarModeloActual();
    DataSet& compras = *dm().tabCompras;
    compras.first();
    compras.edit();
    compras.fieldByName("HaciendaPrecio")->setAsFloat(1.5);
    dm().GuardarRecalculo(29.5f, 260, paso);
    EXPECT_EQ(recalculos, 0);
    EXPECT_EQ(leer("SELECT HaciendaPrecio FROM Haciendas WHERE HaciendaDatoID=? AND "
                   "HaciendaCategoria='Toros' AND HaciendaCV='C'"),
              1.5);
    EXPECT_FALSE(compras.controlsDisabled());
    compras.edit();
    compras.fieldByName("HaciendaPrecio")->setAsFloat(2);
    compras.post();
    EXPECT_EQ(recalculos, 1);
}

// A failure tells how far the store got; the purchases' handler and controls come back.
TEST_F(Recalculo, FailureTellsHowFarItGot) {
    comprarVaquillonas();
    sql("ALTER TABLE Haciendas RENAME TO Otra");
    EXPECT_THROW(dm().GuardarRecalculo(29.5f, 260, paso), DataError);
    EXPECT_EQ(paso, TDM::PasoRecalculo::FilaAbierta);
    EXPECT_TRUE(bool(dm().tabCompras->afterPost));
    EXPECT_FALSE(dm().tabCompras->controlsDisabled());

    sql("ALTER TABLE Otra RENAME TO Haciendas");
    sql("CREATE TRIGGER nada BEFORE UPDATE ON Datos BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(dm().GuardarRecalculo(29.5f, 260, paso), DataError);
    EXPECT_EQ(paso, TDM::PasoRecalculo::ComprasGuardadas);
}

}  // namespace
