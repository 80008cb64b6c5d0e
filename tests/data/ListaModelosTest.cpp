#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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
    dm.AbrirConsulta(*dm.qryCalculo2, QStringLiteral("SELECT DatoID, DatoModeloNombre FROM Datos "
                                                     "ORDER BY DatoModeloNombre"));
    QStringList out = Filas(*dm.qryCalculo2);
    dm.qryCalculo2->close();
    return out;
}

// A write through a connection of its own, as another program would make it.
void OtroPrograma(TDM& dm, const QString& sql) {
    const QString nombre = QStringLiteral("otro_programa");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(dm.ArchivoBase());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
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
    dm.Releer();                            // the models added above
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
        {"renamed to the front",
         [&] { dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("  AAA")); }},
        {"renamed to the back",
         [&] { dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("zz")); }},
        {"renamed after another program renamed one",
         [&] {
             OtroPrograma(dm, QStringLiteral("UPDATE Datos SET DatoModeloNombre='Beta' WHERE "
                                             "DatoID=%1")
                                  .arg(ultimo));
             dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("zzz"));
         }},
        {"renamed to a name another has (written by another program)",
         [&] {
             OtroPrograma(dm, QStringLiteral("UPDATE Datos SET DatoModeloNombre='dup' WHERE "
                                             "DatoID=%1")
                                  .arg(ultimo));
             dm.RenombrarModelo(dm.EstadoDatoID(), QStringLiteral("dup"));
         }},
        {"copied after another program added one",
         [&] {
             OtroPrograma(dm,
                          QStringLiteral("INSERT INTO Datos (DatoModeloNombre) VALUES ('Otro')"));
             dm.CopiarModelo(primero, QStringLiteral("Copia 2"));
         }},
        {"the current one deleted", [&] { dm.EliminarModelo(dm.EstadoDatoID()); }},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.hacer();
        EXPECT_EQ(Filas(*dm.qryModelos), Leida(dm));
        EXPECT_EQ(dm.qryModelos->recNo(), 0);
        // The models' rows too hold every model, in the file's order.
        QStringList datos;
        for (int r = 0; r < dm.tabDatos->recordCount(); ++r)
            datos
                << dm.tabDatos->valueAt(r, dm.tabDatos->fieldByName("DatoID")->index()).toString();
        dm.AbrirConsulta(*dm.qryCalculo2, QStringLiteral("SELECT DatoID FROM Datos"));
        QStringList leidos;
        for (dm.qryCalculo2->first(); !dm.qryCalculo2->eof(); dm.qryCalculo2->next())
            leidos << dm.qryCalculo2->fieldByName("DatoID")->asString();
        dm.qryCalculo2->close();
        EXPECT_EQ(datos, leidos);
    }
}
