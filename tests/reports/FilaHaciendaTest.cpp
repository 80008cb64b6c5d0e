// The trade row of a category and its pricing.
#include <gtest/gtest.h>

#include "model/FilaHacienda.h"
#include "model/ModeloDePrueba.h"
#include "support/QStringPrint.h"

namespace {

// Per-head pricing ignores the weight: 2 bulls bought at 1.85 is 3.7, and the 3 % expense raises
// it to 3.811. A weight unit multiplies by the row's 400 kg: 4.5 × 400 × 1.85 = 3330, plus 3 %
// gives 3429.9.
TEST(FilaHacienda, UnitDecidesByWeightOrPerHeadAndExpensesGoOffASaleOrOnAPurchase) {
    struct Caso {
        const char* unidad;
        bool compra;
        float cabezas;
        float bruto, neto;
    } casos[] = {
        {"$/kg", false, 120, 88800, 86136},  // 120 x 400 kg x 1.85, less 3 %
        {" $/kg", false, 120, 88800, 86136},
        {"$/KG", false, 120, 222, 215.34f},  // other letters: per head
        {"", false, 120, 222, 215.34f},
        {"$/cab", true, 2, 3.7f, 3.811f},  // a purchase adds the 3 %
        {"$/kg", true, 4.5f, 3330, 3429.9f},
    };
    ModeloDePrueba m;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "[" << c.unidad << "] " << c.cabezas);
        const char* cv = c.compra ? "C" : "V";
        // The same model serves every case, because each case writes its own row before reading it
        // back.
        m.Hacienda(cv, c.compra ? "Toros" : "Vacas", 400, 1.85, 3, QString::fromUtf8(c.unidad));
        const FilaHacienda f = LeerFilaHacienda(
            m.dm(), c.compra ? CondicionHacienda::CompraToros : CondicionHacienda::VentaVacas);
        ASSERT_TRUE(f.Encontrada);
        EXPECT_EQ(f.Peso, 400);
        EXPECT_EQ(f.Unidad, QString::fromUtf8(c.unidad));
        const ImporteHacienda i = c.compra ? ValorCompra(f, c.cabezas) : ValorVenta(f, c.cabezas);
        EXPECT_FLOAT_EQ(i.Bruto, c.bruto);
        EXPECT_FLOAT_EQ(i.Neto, c.neto);
    }
    // Reading the rows must leave the model's qryCalculo2 query closed.
    EXPECT_FALSE(m.dm().qryCalculo2->active());
}

TEST(FilaHacienda, TheHeifersBoughtAreTheRowThatIsNotTheBullsAndAMissingRowIsZero) {
    ModeloDePrueba m;
    m.Hacienda("C", "Vaquillonas reposición", 300, 900, 0, "$/cab");
    const FilaHacienda compra = LeerFilaHacienda(m.dm(), CondicionHacienda::CompraVaquillonas);
    EXPECT_EQ(compra.Peso, 300);
    // There are no expenses, so the net is 10 head × 900 = 9000, with the 300 kg weight ignored.
    EXPECT_FLOAT_EQ(ValorCompra(compra, 10).Neto, 9000);

    // Without that row, the lookup returns a not-found row, and pricing it gives zero, not an
    // error.
    m.Sql("DELETE FROM Haciendas WHERE HaciendaCategoria='Terneras'");
    const FilaHacienda f = LeerFilaHacienda(m.dm(), CondicionHacienda::VentaTerneras);
    EXPECT_FALSE(f.Encontrada);
    EXPECT_EQ(f.Unidad, QString());
    EXPECT_EQ(ValorVenta(f, 50).Bruto, 0);
    EXPECT_EQ(ValorVenta(f, 50).Neto, 0);
}

}  // namespace
