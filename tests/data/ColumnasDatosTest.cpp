// The one table of the Datos columns against the schema, a new model's row and a copy.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <set>
#include <string>

#include "data/ColumnasDatos.h"
#include "data/TDM.h"
#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

namespace {

// The model's row as stored, column by column.
QSqlRecord FilaGuardada(TDM& dm, int id) {
    QSqlQuery q(QSqlDatabase::database(dm.connectionName()));
    q.prepare(QStringLiteral("SELECT * FROM Datos WHERE DatoID=?"));
    q.addBindValue(id);
    EXPECT_TRUE(q.exec() && q.next());
    return q.record();
}

// The declared type the schema gives a column of that field type.
QString TipoEnEsquema(FieldType t) {
    switch (t) {
        case FieldType::AutoInc:
        case FieldType::Integer:
            return QStringLiteral("INTEGER");
        case FieldType::Float:
            return QStringLiteral("REAL");
        case FieldType::String:
            return QStringLiteral("TEXT(50)");
        case FieldType::Boolean:
            return QStringLiteral("BOOLEAN");
    }
    return {};
}

}  // namespace

// Names, order and types as the schema makes them; the key is the autonumber.
TEST(ColumnasDatos, AgreeWithTheSchema) {
    ConnectedDM c;
    QSqlQuery q(QSqlDatabase::database(c.dm->connectionName()));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(Datos)")));
    size_t i = 0;
    for (; q.next(); ++i) {
        ASSERT_LT(i, kColumnasDatos.size());
        const ColumnaDatos& col = kColumnasDatos[i];
        SCOPED_TRACE(col.nombre);
        EXPECT_EQ(q.value(QStringLiteral("name")).toString(), QLatin1String(col.nombre));
        EXPECT_EQ(q.value(QStringLiteral("type")).toString().toUpper(), TipoEnEsquema(col.tipo));
        EXPECT_EQ(q.value(QStringLiteral("pk")).toInt() == 1, col.tipo == FieldType::AutoInc);
    }
    EXPECT_EQ(i, kColumnasDatos.size());

    // tabDatos declares them with their formats.
    DataSet& datos = *c.dm->tabDatos;
    for (const ColumnaDatos& col : kColumnasDatos) {
        SCOPED_TRACE(col.nombre);
        const Field* f = datos.fieldByName(QLatin1String(col.nombre));
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->isDynamic());
        EXPECT_EQ(f->type(), col.tipo);
        EXPECT_EQ(f->displayFormat, QLatin1String(col.formato));
        EXPECT_EQ(f->editFormat, QLatin1String(col.formatoEdicion));
    }
}

// Every column of a new model's row is what the table says: the figures it gives, null where
// it gives none.
TEST(ColumnasDatos, ANewModelHoldsTheTableFigures) {
    ConnectedDM c;
    const int id = c.dm->NuevoModelo(QStringLiteral("  Nuevo  "));
    const QSqlRecord fila = FilaGuardada(*c.dm, id);
    ASSERT_EQ(size_t(fila.count()), kColumnasDatos.size());
    for (const ColumnaDatos& col : kColumnasDatos) {
        SCOPED_TRACE(col.nombre);
        const QVariant v = fila.value(QLatin1String(col.nombre));
        if (col.tipo == FieldType::AutoInc)
            EXPECT_EQ(v.toInt(), id);
        else if (col.tipo == FieldType::String)
            EXPECT_EQ(v.toString(), QStringLiteral("  Nuevo  "));
        else if (col.nuevo)
            EXPECT_EQ(v.toDouble(), *col.nuevo);
        else
            EXPECT_TRUE(v.isNull());
    }

    // The figures a new model starts with.
    std::set<std::pair<std::string, double>> dados;
    for (const ColumnaDatos& col : kColumnasDatos)
        if (col.nuevo) dados.emplace(col.nombre, *col.nuevo);
    const std::set<std::pair<std::string, double>> esperados = {
        {"DatoPorcVtaTer", 100}, {"DatoRepConTer", 100}, {"DatoVidaToros", 6},
        {"DatoPorcPrenez", 85},  {"DatoPorcDTT", 78},    {"DatoMortandad", 2.5},
        {"DatoPorcCUT", 5},      {"DatoPorcToros", 4},   {"DatoEdadServicio", 0},
    };
    EXPECT_EQ(dados, esperados);
}

// A copy of a model whose every column holds a figure of its own: each column the table
// carries holds the copied figure, the key and the name are the copy's, and the rest is null.
TEST(ColumnasDatos, ACopyCarriesWhatTheTableSays) {
    ConnectedDM c;
    TDM& dm = *c.dm;
    const int origen = dm.EstadoDatoID();
    QStringList asignaciones;
    QVariantList valores;
    double figura = 10.25;
    for (const ColumnaDatos& col : kColumnasDatos) {
        if (col.tipo == FieldType::AutoInc) continue;
        asignaciones << QLatin1String(col.nombre) + QStringLiteral("=?");
        if (col.tipo == FieldType::String)
            valores << QStringLiteral("Origen");
        else if (col.tipo == FieldType::Integer)
            valores << int(figura);  // 10, 11, ...
        else
            valores << figura;
        figura += 1;
    }
    valores << origen;
    dm.qryCalculo->execute(
        QStringLiteral("UPDATE Datos SET ") + asignaciones.join(", ") + " WHERE DatoID=?", valores);
    dm.Releer();  // tabDatos stands on the changed row

    const int copia = dm.CopiarModelo(origen, QStringLiteral("Copia de Origen"));
    ASSERT_NE(copia, origen);
    const QSqlRecord fuente = FilaGuardada(dm, origen);
    const QSqlRecord copiada = FilaGuardada(dm, copia);
    ASSERT_EQ(size_t(copiada.count()), kColumnasDatos.size());
    std::set<std::string> sinCopiar;
    for (const ColumnaDatos& col : kColumnasDatos) {
        SCOPED_TRACE(col.nombre);
        const QString nombre = QLatin1String(col.nombre);
        ASSERT_FALSE(fuente.value(nombre).isNull());
        if (col.copiada) {
            EXPECT_EQ(copiada.value(nombre).toDouble(), fuente.value(nombre).toDouble());
            continue;
        }
        sinCopiar.insert(col.nombre);
        if (col.tipo == FieldType::AutoInc)
            EXPECT_EQ(copiada.value(nombre).toInt(), copia);
        else if (col.tipo == FieldType::String)
            EXPECT_EQ(copiada.value(nombre).toString(), QStringLiteral("Copia de Origen"));
        else
            EXPECT_TRUE(copiada.value(nombre).isNull());
    }
    // The key, the name and the own replacement's share of the cows are the copy's own.
    EXPECT_EQ(sinCopiar, (std::set<std::string>{"DatoID", "DatoModeloNombre", "DatoRepVaqInt"}));
}
