#include <gtest/gtest.h>

#include "data/TDM.h"
#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

namespace {

QStringList Filas(DataSet& ds) {
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.valueAt(r, ds.fieldByName("DatoID")->index()).toString() + QLatin1Char(' ') +
                   ds.valueAt(r, ds.fieldByName("DatoModeloNombre")->index()).toString();
    return out;
}

// The list as a full read of the file gives it.
QStringList Leida(TDM& dm) {
    dm.AbrirConsulta(*dm.qryCalculo2,
                     QStringLiteral("SELECT DatoID, DatoModeloNombre FROM Datos "
                                    "ORDER BY DatoModeloNombre"));
    QStringList out = Filas(*dm.qryCalculo2);
    dm.qryCalculo2->close();
    return out;
}

}  // namespace

// After every model command the model list holds what a full read gives, in the same order:
// names that sort first, between, last, by bytes (capitals before small letters, accented
// letters after), a model without a name, and names equal to another's.
TEST(ListaModelos, FollowsEveryCommandInTheOrderOfAFullRead) {
    ConnectedDM c;
    TDM& dm = *c.dm;
    c.db.addModel(QStringLiteral("medio"));
    c.db.addModel(QStringLiteral("Zeta"));
    dm.qryCalculo->execute("UPDATE Datos SET DatoModeloNombre=NULL WHERE DatoModeloNombre='Zeta'");
    dm.qryModelos->requery();
    const int primero = dm.EstadoDatoID();  // renames go to the current model, as in the window

    int ultimo = 0;
    struct Paso {
        const char* que;
        std::function<void()> hacer;
    };
    const Paso pasos[] = {
        {"new, last", [&] { ultimo = dm.NuevoModelo(QStringLiteral("Ñandú")); }},
        {"new, first of the named", [&] { dm.NuevoModelo(QStringLiteral("Alfa")); }},
        {"new, between", [&] { dm.NuevoModelo(QStringLiteral("mucho")); }},
        {"copy, between", [&] { dm.CopiarModelo(primero, QStringLiteral("Copia de medio")); }},
        {"renamed to the front", [&] { dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("  AAA")); }},
        {"renamed to the back", [&] { dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("zz")); }},
        {"renamed to a name another has (written by another program)",
         [&] {
             dm.qryCalculo->execute("UPDATE Datos SET DatoModeloNombre='dup' WHERE DatoID=?",
                                    {ultimo});
             dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("dup"));
         }},
        {"the current one deleted", [&] { dm.EliminarModelo(dm.EstadoDatoID()); }},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.hacer();
        EXPECT_EQ(Filas(*dm.qryModelos), Leida(dm));
        EXPECT_EQ(dm.qryModelos->recNo(), 0);
    }
}
