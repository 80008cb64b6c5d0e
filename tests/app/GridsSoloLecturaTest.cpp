// A grid row that cannot be stored (the database folder turned read-only while the program
// runs): the user is told once, and what was typed waits until it can be stored.
#include <QAction>
#include <QDir>

#include "GridsHelpers.h"
#include "support/CarpetaSoloLectura.h"

namespace {

enum { Superficie = 1 };

class GridsSoloLectura : public GridsTest {
protected:
    QString carpeta() const { return f->base + "/TULVE/DB"; }
    QString textoCarpeta() const {
        return "La carpeta de la base de datos es de solo lectura: no se pueden guardar los "
               "cambios. Revise los permisos de la carpeta \"" +
               QDir::toNativeSeparators(carpeta()) + "\".";
    }
    QStringList mensajes() const {
        QStringList l;
        for (const auto& s : f->dialogs.shown)
            if (s.kind == "message") l << s.text;
        return l;
    }
    QVariant area(const char* recurso) {
        return guardado(
            QStringLiteral("SELECT SuperficieSuperficie FROM Superficies WHERE SuperficieDatoID=1 "
                           "AND SuperficieNombre='%1'")
                .arg(QLatin1String(recurso)));
    }
};

TEST_F(GridsSoloLectura, AFailedEditIsToldOnceAndKeepsWhatWasTyped) {
    dialogs().clear();
    {
        CarpetaSoloLectura soloLectura(carpeta());
        ASSERT_TRUE(soloLectura.cerrada());
        // Typed and stored with Enter; then Enter again, a move to the next row and to another
        // page and back: each tries to store the same row.
        escribir(w->dbgSuperficie, 1, Superficie, "500");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Down);
        w->pgcDatos->setCurrentWidget(w->tbsCompraVenta);
        QApplication::processEvents();
        celda(w->dbgSuperficie, 1, Superficie);

        EXPECT_EQ(mensajes(), QStringList{textoCarpeta()});
        EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Edit);
        EXPECT_EQ(campo(dm().tabSuperficie, "SuperficieSuperficie").asInteger(), 500);
        EXPECT_EQ(w->lblSupTot->text(), "1.500 ha");

        // Something else typed fails anew, and is told.
        escribir(w->dbgSuperficie, 1, Superficie, "600");
        EXPECT_EQ(mensajes(), (QStringList{textoCarpeta(), textoCarpeta()}));
    }
    // Once the folder may be written again, Enter stores what waited.
    dialogs().clear();
    celda(w->dbgSuperficie, 1, Superficie);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join("\n").toStdString();
    EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Browse);
    EXPECT_EQ(area("Pasturas de alto").toInt(), 600);
}

// A backup stores the grids' pending rows first: when it cannot, it is not made, and the row
// stays as typed.
TEST_F(GridsSoloLectura, ABackupThatCannotStoreAPendingRowKeepsIt) {
    CarpetaSoloLectura soloLectura(carpeta());
    ASSERT_TRUE(soloLectura.cerrada());
    celda(w->dbgSuperficie, 1, Superficie);
    teclear("700");
    tecla(Qt::Key_Tab);
    dialogs().clear();
    const QString copia = f->appData.path() + "/copia.tulve";
    dialogs().fileAnswers = {copia};
    w->mnuBackup->trigger();

    EXPECT_EQ(mensajes(), QStringList{textoCarpeta()});
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Edit);
    EXPECT_EQ(campo(dm().tabSuperficie, "SuperficieSuperficie").asInteger(), 700);
}

// So does a restore, which replaces nothing then.
TEST_F(GridsSoloLectura, ARestoreThatCannotStoreAPendingRowKeepsIt) {
    const QString copia = f->appData.path() + "/copia.tulve";
    dialogs().fileAnswers = {copia};
    w->mnuBackup->trigger();
    ASSERT_TRUE(QFile::exists(copia));

    CarpetaSoloLectura soloLectura(carpeta());
    ASSERT_TRUE(soloLectura.cerrada());
    celda(w->dbgSuperficie, 1, Superficie);
    teclear("700");
    tecla(Qt::Key_Tab);
    dialogs().clear();
    dialogs().questionAnswers = {true, true};
    dialogs().fileAnswers = {copia};
    w->mnuRestore->trigger();

    EXPECT_EQ(mensajes(), QStringList{textoCarpeta()});
    EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Edit);
    EXPECT_EQ(campo(dm().tabSuperficie, "SuperficieSuperficie").asInteger(), 700);
}

}  // namespace
