// Starts on a database the program cannot use: missing, empty, damaged, not Tulve's, or held by
// another program. The design page shows no figure that no model produced, and every command
// says in Spanish why it cannot run.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "MainWindowFixture.h"
#include "platform/widgets/DbEdit.h"
#include "support/db/ArchivosAjenos.h"

namespace {

const QString kSinBase = QStringLiteral("No hay una base de datos abierta.");

// The window started over a per-user folder whose database file preparar wrote (or not).
struct Arranque {
    explicit Arranque(const std::function<void(Arranque&)>& preparar) {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        base = appData.path();
        QDir().mkpath(base + "/TULVE/DB");
        preparar(*this);
        dm = std::make_unique<TDM>(uniqueConnectionName());
        win = std::make_unique<TfrmMain>(*dm, dialogs, base);
        win->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return win->startSequenceRan(); }));
        QApplication::processEvents();
    }
    ~Arranque() {
        win.reset();
        dm.reset();
        QLocale::setDefault(QLocale::c());
    }
    QString archivo() const { return base + "/TULVE/DB/tulve.mdb"; }
    QByteArray contenido() const {
        QFile f(archivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir appData;
    QString base;
    std::unique_ptr<QLockFile> otroPrograma;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmMain> win;
};

std::function<void(Arranque&)> con(ArchivoAjeno tipo) {
    return [tipo](Arranque& a) { EscribirArchivoAjeno(a.archivo(), tipo); };
}

}  // namespace

// Until a model is calculated, the nine indicator boxes and the surplus show the dash of a
// figure that cannot be computed, and no label of the design page holds a digit.
TEST(BaseNoAbierta, TheDesignPageShowsNoFigureThatNoModelProduced) {
    struct Caso {
        const char* estado;
        std::function<void(Arranque&)> preparar;
    };
    const Caso casos[] = {
        {"missing", [](Arranque&) {}},
        {"empty", con(ArchivoAjeno::CeroBytes)},
        {"damaged", con(ArchivoAjeno::Danado)},
        {"not Tulve's", con(ArchivoAjeno::AlgunasTablas)},
        {"held by another program",
         [](Arranque& a) {
             CrearBaseInicial(a.archivo());
             a.otroPrograma = std::make_unique<QLockFile>(a.archivo() + ".lock");
             ASSERT_TRUE(a.otroPrograma->tryLock(0));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        Arranque a(c.preparar);
        TfrmMain& w = *a.win;
        ASSERT_EQ(a.dialogs.shown.size(), 1u);  // the start's own message
        EXPECT_EQ(a.dialogs.shown[0].icon, Dialogs::Icon::Error);
        for (QLabel* l :
             {w.lblSupTot, w.lblSupGan, w.lblSuplementacion, w.lblCarga, w.lblExistencia,
              w.lblReceptividad, w.lblProduccion, w.lblVVEntorados, w.lblMarcados, w.lblValExc})
            EXPECT_EQ(l->text(), "—") << l->objectName().toStdString();
        static const QRegularExpression cifra(QStringLiteral("\\d"));
        for (QLabel* l : w.tbsOferta->findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains(cifra))
                << l->objectName().toStdString() << ": " << l->text().toStdString();
    }
}

// An empty file, or one without Tulve's tables, is told in Spanish at start; every command then
// says that no database is open, never the database engine's words, and the file stays as it
// was.
TEST(BaseNoAbierta, AFileThatIsNotTulvesIsToldAndEveryCommandSaysSo) {
    struct Comando {
        const char* nombre;
        std::function<void(Arranque&)> correr;
    };
    const Comando comandos[] = {
        {"new model",
         [](Arranque& a) {
             a.dialogs.inputAnswers = {QString("Nuevo")};
             a.win->Nuevomodelo1->trigger();
         }},
        {"copy",
         [](Arranque& a) {
             a.dialogs.questionAnswers = {true};
             a.win->Copiarmodelo1->trigger();
         }},
        {"rename",
         [](Arranque& a) {
             a.dialogs.inputAnswers = {QString("Otro")};
             a.win->Cambiarnombredelmodelo1->trigger();
         }},
        {"delete",
         [](Arranque& a) {
             a.dialogs.questionAnswers = {true};
             a.win->Eliminarmodelo1->trigger();
         }},
        {"a listing", [](Arranque& a) { a.win->boton(IdInforme::CompraVenta)->click(); }},
        {"the complete report", [](Arranque& a) { a.win->boton(IdInforme::Completo)->click(); }},
        {"backup",
         [](Arranque& a) {
             a.dialogs.fileAnswers = {a.appData.filePath("copia.tulve")};
             a.win->mnuBackup->trigger();
             EXPECT_FALSE(QFile::exists(a.appData.filePath("copia.tulve")));
         }},
        {"the economic page",  // last: coming back reads the forage rows again
         [](Arranque& a) {
             a.win->pgcDatos->setCurrentWidget(a.win->tbsEconomicos);
             QApplication::processEvents();
         }},
    };
    for (ArchivoAjeno tipo :
         {ArchivoAjeno::CeroBytes, ArchivoAjeno::SqliteSinTablas, ArchivoAjeno::AlgunasTablas,
          ArchivoAjeno::SinUnaColumna, ArchivoAjeno::DeOtroPrograma}) {
        SCOPED_TRACE(NombreArchivoAjeno(tipo));
        Arranque a(con(tipo));
        const QByteArray antes = a.contenido();
        ASSERT_EQ(a.dialogs.shown.size(), 1u);
        EXPECT_EQ(a.dialogs.shown[0].text, MensajeArchivoAjeno(tipo));
        EXPECT_EQ(a.dialogs.shown[0].caption, "Tulve");
        EXPECT_EQ(a.dialogs.shown[0].icon, Dialogs::Icon::Error);

        for (const Comando& c : comandos) {
            SCOPED_TRACE(c.nombre);
            a.dialogs.clear();
            c.correr(a);
            // One error, before any question about a model there is none of.
            ASSERT_EQ(a.dialogs.shown.size(), 1u);
            EXPECT_EQ(a.dialogs.shown[0].kind, "message");
            EXPECT_EQ(a.dialogs.shown[0].text, kSinBase);
            EXPECT_EQ(a.dialogs.shown[0].icon, Dialogs::Icon::Error);
            EXPECT_EQ(a.win->lblSupTot->text(), "—");
        }
        EXPECT_EQ(a.contenido(), antes);
    }
}
