// What the program itself writes is always taken back by a restore.
#include <QAction>
#include <cfloat>

#include "BackupFixture.h"
#include "GridsHelpers.h"
#include "ModelosHelpers.h"
#include "platform/widgets/PickListCombo.h"

namespace {

class RespaldoPropio : public GridsTest {
protected:
    int filas(const QString& sql) { return guardado(sql).toInt(); }

    double dato(const char* columna) {
        return guardado(QStringLiteral("SELECT %1 FROM Datos WHERE DatoID = %2")
                            .arg(columna)
                            .arg(dm().EstadoDatoID()))
            .toDouble();
    }
    // A backup through the menu, restored through the menu: the same rows.
    void guardarYRecuperar() {
        const QString copia = f->base + "/copia.tulve";
        dialogs().clear();
        dialogs().fileAnswers = {copia};
        w->mnuBackup->trigger();
        ASSERT_EQ(dialogs().lastText(), "Copia de seguridad finalizada.");
        const QStringList antes = filasDe(f->dbFile());
        dialogs().clear();
        dialogs().questionAnswers = {true, true};
        dialogs().fileAnswers = {copia};
        w->mnuRestore->trigger();
        EXPECT_EQ(dialogs().lastText(), "Copia de seguridad recuperada.");
        EXPECT_EQ(filasDe(f->dbFile()), antes);
    }

    // A confirmed Delete on a grid's row.
    void borrarFila(DbGrid* g, int row) {
        celda(g, row, 0);
        dialogs().questionAnswers = {true};
        tecla(Qt::Key_Delete);
        ASSERT_TRUE(dialogs().questionAnswers.empty()) << g->objectName().toStdString();
    }
};

}  // namespace

// Models made with the longest names the name rule takes, copied, renamed and deleted; rows
// added and deleted in every grid that allows it (a forage resource added under a name another
// one has), the longest texts the cells take. Then a backup, and its restore.
TEST_F(RespaldoPropio, ADatabaseLeftByTheProgramsOwnCommandsIsRestored) {
    MainWindowFixture& fx = *f;
    const QString nombreLargo = "  " + QString(50, 'N') + QString(QChar(0x00A0)) + " ";
    modelos::nuevo(fx, nombreLargo);
    dialogs().questionAnswers = {true};
    w->Copiarmodelo1->trigger();
    modelos::nuevo(fx, "Para borrar");
    dialogs().questionAnswers = {true};
    w->Eliminarmodelo1->trigger();
    // Names of 50 letters of two bytes each, and of 25 characters of two units each.
    modelos::nuevo(fx, QString(50, QChar(0x00F1)));
    QString vacas;
    for (int i = 0; i < 25; ++i) vacas += QString::fromUtf8("\U0001F404");
    modelos::nuevo(fx, vacas);
    modelos::elegir(fx, nombreLargo);
    dialogs().inputAnswers = {"  " + QString(50, 'R') + "  "};
    w->Cambiarnombredelmodelo1->trigger();
    ASSERT_EQ(modelos::nombres(fx).size(), 5);
    const QString texto50(50, 'T');
    dialogs().clear();

    // Supplements: two added, the first deleted.
    DbGrid* supl = w->dbgDatosSuplementos;
    celda(supl, 0, 0);
    tecla(Qt::Key_Down);  // the empty grid gains its first row
    teclear(texto50);
    tecla(Qt::Key_Tab);
    teclear("12");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Insert);
    teclear("Maiz");
    tecla(Qt::Key_Tab);
    teclear("3");
    tecla(Qt::Key_Return);
    borrarFila(supl, 0);

    // Production and structure costs: defaults deleted, new ones added.
    DbGrid* costos = w->dbgCostos;
    borrarFila(costos, 0);
    celda(costos, 0, 0);
    tecla(Qt::Key_Insert);
    teclear(texto50);
    tecla(Qt::Key_Tab);
    teclear("7");
    tecla(Qt::Key_Return);
    DbGrid* estructura = w->dbgEstructura;
    borrarFila(estructura, 0);
    borrarFila(estructura, 0);
    celda(estructura, 0, 0);
    tecla(Qt::Key_Down);
    teclear("Impuestos");
    tecla(Qt::Key_Tab);
    teclear("20");
    tecla(Qt::Key_Return);

    // A forage resource added past the last row of the advanced grid, named like the first.
    DbGrid* forraje = w->dbgSuperficieAV;
    celda(forraje, 0, 0);  // its page shows the forage rows
    celda(forraje, forraje->model()->rowCount() - 1, 0);
    tecla(Qt::Key_Down);
    teclear("Campo natural");
    tecla(Qt::Key_Return);

    // A category renamed, a sale priced.
    escribir(w->dbgHaciendaAv, 0, 0, texto50);
    escribir(w->dbgVentas, 0, 2, "1500");
    // Edge figures the cells take: single precision's largest and its smallest normal, signs
    // where the grids take them, whole numbers at their 32-bit ends, a resource not grazed.
    escribir(w->dbgVentas, 1, 1, "2147483647");
    escribir(w->dbgVentas, 1, 2, "3,4028234e38");
    escribir(w->dbgVentas, 1, 4, "-1,2e-38");
    escribir(w->dbgHaciendaAv, 1, 2, "-3,4e38");
    escribir(w->dbgCostos, 0, 1, "-100");
    escribir(w->dbgSuperficie, 0, 2, "-2147483648");
    escribir(w->dbgSuperficieAV, 0, 1, "0");
    escribir(w->dbgSuperficieAV, 0, 4, "2147483647");
    // The last service age of the list; a price just below the smallest normal figure, which
    // single precision takes as that figure; a cost left without a name; texts pasted with
    // characters of two units and a no-break space.
    escribir(w->dbgCostos, 1, 1, "1,1754943e-38");
    celda(costos, 0, 0);
    tecla(Qt::Key_Insert);
    tecla(Qt::Key_Tab);
    teclear("9");
    tecla(Qt::Key_Return);
    const QString pegado = vacas.left(48) + QChar(0x00A0) + "x";
    celda(w->dbgEstructura, 0, 0);
    pegar(w->dbgEstructura, pegado);
    tecla(Qt::Key_Return);
    w->cmbEdadServicio->showPopup();
    w->cmbEdadServicio->setCurrentIndex(w->cmbEdadServicio->count() - 1);
    w->cmbEdadServicio->hidePopup();
    QTest::qWait(20);
    for (const auto& s : dialogs().shown) EXPECT_EQ(s.kind, "question") << s.text.toStdString();

    const int id = dm().EstadoDatoID();
    const QString deModelo = QStringLiteral(" WHERE %2 = %1").arg(id);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Superficies" + deModelo.arg("SuperficieDatoID") +
                    " AND SuperficieNombre = 'Campo natural'"),
              2);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Superficies" + deModelo.arg("SuperficieDatoID")), 9);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Costos" + deModelo.arg("CostoDatoID")), 6);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Costos" + deModelo.arg("CostoDatoID") +
                    " AND CostoNombre IS NULL AND CostoPrecio = 9") +
                  filas("SELECT COUNT(*) FROM Costos WHERE CostoPrecio BETWEEN 1.1e-38 AND "
                        "1.17549435e-38") +
                  filas("SELECT COUNT(*) FROM Costos WHERE CostoNombre = '" + pegado + "'"),
              3);
    EXPECT_EQ(guardado("SELECT DatoEdadServicio FROM Datos" + deModelo.arg("DatoID")).toInt(),
              w->cmbEdadServicio->count() - 1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Costos" + deModelo.arg("CostoDatoID") +
                    " AND CostoNombre = '" + texto50 + "'"),
              1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM HacParams WHERE HacParamNombre = '" + texto50 + "'"), 1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Haciendas WHERE HaciendaPeso = 2147483647 AND "
                    "HaciendaPrecio > 3.4e38 AND HaciendaGastos BETWEEN -1.3e-38 AND -1.1e-38"),
              1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Superficies WHERE SuperficieRac_Ha_Ano <= -2147483647 "
                    "AND SuperficieOcupacion = 0 AND SuperficieDuracion = 2147483647"),
              1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM HacParams WHERE HacParamEV = -3.4e38") +
                  filas("SELECT COUNT(*) FROM Costos WHERE CostoPrecio = -100"),
              2);

    const QString copia = fx.base + "/copia.tulve";
    dialogs().clear();
    dialogs().fileAnswers = {copia};
    w->mnuBackup->trigger();
    ASSERT_EQ(dialogs().lastText(), "Copia de seguridad finalizada.");
    const QStringList antes = filasDe(fx.dbFile());

    dialogs().clear();
    dialogs().questionAnswers = {true, true};
    dialogs().fileAnswers = {copia};
    w->mnuRestore->trigger();
    EXPECT_EQ(dialogs().lastText(), "Copia de seguridad recuperada.");
    EXPECT_EQ(filasDe(fx.dbFile()), antes);
}

// The figures the recalculation and the replacement split derive, at the ends typed figures take
// them to, are restored as the program wrote them: the default database as the program leaves it
// at its start, then the largest products, then figures below single precision's normal range.
TEST_F(RespaldoPropio, DerivedFiguresAtTheEndsTheProgramReachesAreRestored) {
    guardarYRecuperar();

    // The largest: the cows to replace stop at single precision's largest figure, and the own
    // heifers are their product with a share as large.
    escribir(w->dbgSuperficie, 0, 1, "3,4028234E38");
    typeAndLeave(w->edtPorcDTT, "-3,4028234E38");
    typeAndLeave(w->edtRepConTer, "3,4028234E38");
    EXPECT_EQ(dato("DatoReponer"), double(FLT_MAX));
    EXPECT_GT(dato("DatoRepVaqInt"), 1.15e75);
    EXPECT_LT(dato("DatoVaca2"), -1e75);
    guardarYRecuperar();

    // The smallest: rates that leave the cows to replace below the smallest normal figure, a
    // share of them as small, and what stays open bought.
    typeAndLeave(w->edtPorcDTT, "100");
    typeAndLeave(w->edtMortandad, "1,2E-38");
    typeAndLeave(w->edtPorcCUT, "-1,18E-38");
    typeAndLeave(w->edtPorcPrenez, "100");
    typeAndLeave(w->edtRepConTer, "1,2E-38");
    EXPECT_GT(dato("DatoReponer"), 0);
    EXPECT_LT(dato("DatoReponer"), FLT_MIN);
    EXPECT_GT(dato("DatoRepVaqInt"), 0);
    EXPECT_LT(dato("DatoRepVaqInt"), 1e-70);
    EXPECT_GT(dato("DatoCompraVac"), 0);
    guardarYRecuperar();
}
