// The caps a restore holds a backup to hold where rows are added: a grid starts no row past a
// model's cap, and the model commands write no model past the file's; so every backup the
// program writes restores.
#include <QCryptographicHash>
#include <functional>

#include "BackupFixture.h"
#include "GridsHelpers.h"
#include "ModelosHelpers.h"
#include "data/ModeloPorDefecto.h"
#include "data/TopesDeFilas.h"

namespace {

const QString kSinLugarEnArchivo = "La base de datos no puede tener más de 1.000.000 de filas.";

// Statements that add n rows to a model's table, named "Relleno" and a number.
QString forrajes(int modelo, qint64 n, bool suplementos) {
    return QStringLiteral(
               "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
               "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
               "SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, "
               "SuperficieOcupacion, SuperficieAmortiza, SuperficieDuracion) SELECT %2, "
               "'Relleno ' || i, 0, 0, 0, 0, 0, %3, 0, 0 FROM r")
        .arg(n)
        .arg(modelo)
        .arg(suplementos ? 99 : 12);
}
QString costos(int modelo, qint64 n, const char* tipo) {
    return QStringLiteral(
               "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
               "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, CostoUnidad) "
               "SELECT %2, '%3', 'Relleno ' || i, 0, '$/ha' FROM r")
        .arg(n)
        .arg(modelo)
        .arg(tipo);
}

class TopesDeFilas : public GridsTest {
protected:
    qint64 filas(const QString& sql) { return guardado(sql).toLongLong(); }
    qint64 delModelo(const char* tabla, const char* columna) {
        return filas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=%3")
                         .arg(tabla, columna)
                         .arg(dm().EstadoDatoID()));
    }
    qint64 enArchivo() {
        return filas(
            "SELECT (SELECT COUNT(*) FROM Datos) + (SELECT COUNT(*) FROM Superficies) + "
            "(SELECT COUNT(*) FROM Haciendas) + (SELECT COUNT(*) FROM Costos) + "
            "(SELECT COUNT(*) FROM HacParams) + (SELECT COUNT(*) FROM Estado)");
    }
    QByteArray huella() {
        return QCryptographicHash::hash(leerArchivo(f->dbFile()), QCryptographicHash::Sha256);
    }
    // A backup through the menu, restored through the menu.
    void respaldarYRecuperar() {
        const QString respaldo = f->base + "/copia.tulve";
        dialogs().clear();
        dialogs().fileAnswers = {respaldo};
        w->mnuBackup->trigger();
        ASSERT_EQ(dialogs().lastText(), "Copia de seguridad finalizada.");
        dialogs().clear();
        dialogs().questionAnswers = {true, true};
        dialogs().fileAnswers = {respaldo};
        w->mnuRestore->trigger();
        EXPECT_EQ(dialogs().lastText(), "Copia de seguridad recuperada.");
    }
    // Down on the grid's last row, as a user starts a row below it.
    void filaNueva(DbGrid* g) {
        celda(g, g->model()->rowCount() - 1, 0);
        tecla(Qt::Key_Down);
    }
};

}  // namespace

// With a model one row short of its cap, the row typed is taken and the next is not started:
// the user is told, and the grid, the file and the totals stay as they were.
TEST_F(TopesDeFilas, AGridStartsNoRowPastTheModelsCap) {
    struct Caso {
        DbGrid* grilla;
        const char* tabla;
        const char* columna;
        std::function<QString(int, qint64)> relleno;  // rows of the other kind, under one cap
        QString mensaje;
    };
    const QString forraje =
        "Un modelo no puede tener más de 20.000 recursos forrajeros y suplementos.";
    const QString costo = "Un modelo no puede tener más de 20.000 costos.";
    auto suplementos = [](int id, qint64 n) { return forrajes(id, n, true); };
    const Caso casos[] = {
        {w->dbgDatosSuplementos, "Superficies", "SuperficieDatoID",
         [](int id, qint64 n) { return forrajes(id, n, false); }, forraje},
        {w->dbgSuperficieAV, "Superficies", "SuperficieDatoID", suplementos, forraje},
        {w->dbgCostoRF, "Superficies", "SuperficieDatoID", suplementos, forraje},
        {w->dbgCostos, "Costos", "CostoDatoID", [](int id, qint64 n) { return costos(id, n, "E"); },
         costo},
        {w->dbgEstructura, "Costos", "CostoDatoID",
         [](int id, qint64 n) { return costos(id, n, "C"); }, costo},
    };
    for (const Caso& c : casos) {
        DbGrid* g = c.grilla;
        SCOPED_TRACE(g->objectName().toStdString());
        // The model's rows up to one short of the cap.
        dm().qryCalculo->execute(
            c.relleno(dm().EstadoDatoID(), kFilasPorModelo - 1 - delModelo(c.tabla, c.columna)));
        w->ActualizarModelo();
        ASSERT_EQ(delModelo(c.tabla, c.columna), kFilasPorModelo - 1);
        const QString supTot = w->lblSupTot->text(), suplementacion = w->lblSuplementacion->text();

        filaNueva(g);
        ASSERT_EQ(g->dataSet()->state(), DataSetState::Insert);
        teclear("Nuevo");
        tecla(Qt::Key_Down);  // stores the row at the cap and asks for the next one
        EXPECT_EQ(delModelo(c.tabla, c.columna), kFilasPorModelo);
        EXPECT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().lastText(), c.mensaje);
        EXPECT_EQ(g->dataSet()->state(), DataSetState::Browse);
        EXPECT_EQ(g->model()->rowCount(), g->dataSet()->recordCount());
        EXPECT_EQ(g->dataSet()->fieldByName(g->columns()[0].fieldName)->asString(), "Nuevo");
        // Insert and the empty grid's first row are refused alike.
        dialogs().clear();
        tecla(Qt::Key_Insert);
        EXPECT_EQ(g->dataSet()->state(), DataSetState::Browse);
        EXPECT_EQ(delModelo(c.tabla, c.columna), kFilasPorModelo);
        EXPECT_EQ(w->lblSupTot->text(), supTot);
        EXPECT_EQ(w->lblSuplementacion->text(), suplementacion);

        dialogs().clear();
        dm().qryCalculo->execute(
            "DELETE FROM Superficies WHERE SuperficieNombre LIKE 'Relleno %' "
            "OR SuperficieNombre = 'Nuevo'");
        dm().qryCalculo->execute(
            "DELETE FROM Costos WHERE CostoNombre LIKE 'Relleno %' OR CostoNombre = 'Nuevo'");
        w->ActualizarModelo();
    }
}

// A file one copy short of its cap takes that copy; then a copy, a new model and a grid's new
// row are refused before anything is written; and the backup of the file at the caps (models
// at theirs too) restores.
TEST_F(TopesDeFilas, TheModelCommandsWriteNoModelPastTheFilesCapAndItsBackupRestores) {
    const int actual = dm().EstadoDatoID();
    const qint64 copia =
        filas(QStringLiteral("SELECT 1 + (SELECT COUNT(*) FROM Superficies WHERE "
                             "SuperficieDatoID=%1) + (SELECT COUNT(*) FROM Haciendas WHERE "
                             "HaciendaDatoID=%1) + (SELECT COUNT(*) FROM Costos WHERE "
                             "CostoDatoID=%1) + (SELECT COUNT(*) FROM HacParams WHERE "
                             "HacParamDatoID=%1)")
                  .arg(actual));
    // Models full to their caps, and one with room for what is left.
    for (int k = 0; enArchivo() + copia < kFilasMaximas; ++k) {
        const int id = dm().CopiarModelo(actual, QStringLiteral("Relleno %1").arg(k));
        qint64 resto = kFilasMaximas - copia - enArchivo();
        const qint64 c = std::min<qint64>(resto, kFilasPorModelo - 6);
        dm().qryCalculo->execute(costos(id, c, "C"));
        resto -= c;
        if (resto > 0)
            dm().qryCalculo->execute(
                forrajes(id, std::min<qint64>(resto, kFilasPorModelo - 7), false));
    }
    ASSERT_EQ(enArchivo() + copia, kFilasMaximas);
    // "Copiar modelo", answered Sí: what it said last.
    auto copiar = [&] {
        dialogs().clear();
        dialogs().questionAnswers = {true};
        w->Copiarmodelo1->trigger();
        return dialogs().lastText();
    };
    const QString sinLugarParaCopia =
        "No se puede copiar el modelo: la base de datos no puede tener más de 1.000.000 de filas.";

    ASSERT_EQ(copiar(), "Copia del modelo finalizada");
    ASSERT_EQ(enArchivo(), kFilasMaximas);

    // An autonumber that is no whole number, or autonumbers set back, as another program may
    // leave them, bound nothing: the rows are counted.
    dm().qryCalculo->execute(
        QStringLiteral("UPDATE sqlite_sequence SET seq = 'x' WHERE name = 'Costos'"));
    EXPECT_EQ(copiar(), sinLugarParaCopia);
    dm().qryCalculo->execute(QStringLiteral("UPDATE sqlite_sequence SET seq = 1"));
    const QByteArray antes = huella();
    EXPECT_EQ(copiar(), sinLugarParaCopia);
    EXPECT_EQ(dialogs().shown.size(), 2u);  // the question and the refusal
    dialogs().clear();
    modelos::nuevo(*f, "Otro");
    EXPECT_EQ(
        dialogs().lastText(),
        "No se puede crear el modelo: la base de datos no puede tener más de 1.000.000 de filas.");
    EXPECT_EQ(dm().EstadoDatoID(), actual);
    dialogs().clear();
    filaNueva(w->dbgEstructura);
    EXPECT_EQ(dialogs().lastText(), kSinLugarEnArchivo);
    EXPECT_EQ(w->dbgEstructura->dataSet()->state(), DataSetState::Browse);
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(enArchivo(), kFilasMaximas);

    respaldarYRecuperar();
    EXPECT_EQ(enArchivo(), kFilasMaximas);
}

// A file whose tables another program made without autonumbers keeps no table of them: its
// rows are counted, and a new model, a copy and a grid's new row are taken; its backup restores.
TEST_F(TopesDeFilas, AFileWithoutAutonumbersTakesNewRows) {
    const QString ajeno = f->base + "/ajeno.mdb";
    QStringList sql;
    for (QString s : SentenciasEsquema()) sql << s.replace(" AUTOINCREMENT", "");
    sql << "ATTACH '" + f->dbFile() + "' AS o";
    for (const char* t : {"Datos", "Superficies", "Haciendas", "Costos", "HacParams", "Estado"})
        sql << QStringLiteral("INSERT INTO %1 SELECT * FROM o.%1").arg(t);
    ejecutarSql(ajeno, sql);
    ASSERT_EQ(consultar(ajeno, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'"),
              "0");
    dm().CerrarBase();
    ASSERT_TRUE(QFile::remove(f->dbFile()));
    ASSERT_TRUE(QFile::copy(ajeno, f->dbFile()));
    dm().ConectarBase();
    w->ActualizarModelo();
    const qint64 antes = enArchivo();

    dialogs().clear();
    modelos::nuevo(*f, "Nuevo");
    dialogs().questionAnswers = {true};
    w->Copiarmodelo1->trigger();
    EXPECT_EQ(dialogs().lastText(), "Copia del modelo finalizada");
    filaNueva(w->dbgEstructura);
    teclear("Fila");
    tecla(Qt::Key_Return);
    EXPECT_EQ(dialogs().shown.size(), 3u);  // the name asked, the copy's question and its end
    EXPECT_EQ(enArchivo(), antes + 2 * kFilasDeModeloNuevo + 1);

    respaldarYRecuperar();
    EXPECT_EQ(enArchivo(), antes + 2 * kFilasDeModeloNuevo + 1);
}
