/*
 * Tests of the data module TDM against temporary database files: parameter lookup by key and by
 * category, the model name test, closing and connecting, the refusal of foreign or missing files,
 * and the MismasLecturas hold on repeated reads. Tests that build a TDM themselves give it
 * uniqueConnectionName() and point DirDatos at the folder that holds the file. Rows are often
 * changed straight in the file through qryCalculo. The module is then re-filtered or reconnected,
 * so the open datasets read the change before anything is checked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "support/QStringPrint.h"
#include "support/db/ArchivosAjenos.h"
#include "support/db/TempDatabase.h"

// A key is a prefix, an underscore and a category code. Per the table, the prefix must be upper
// case while the code matches in any case: "KG_toros" gives 600 but "kg_TOROS" gives 0. An unknown
// code, an unknown prefix or an empty code reads 0 rather than failing.
TEST(ParametroHacienda, KeysAndCodes) {
    ConnectedDM c;
    TDM& dm = *c.dm;
    struct Case {
        const char* key;
        float expected;
    };
    // "EV_" picks the equivalent-value figure and "KG_" the weight, both as the freshly built
    // database holds them.
    const Case cases[] = {
        {"KG_toros", 600.0f},                      // the code in any case
        {"KG_TOROS", 600.0f}, {"kg_TOROS", 0.0f},  // the prefix is case-sensitive
        {"EV_VqRep", 0.7f},   {"EV_Vq2_3", 0.85f},
        {"KG_VQ1_2", 260.0f}, {"KG_NOHAY", 0.0f},  // no row with that code
        {"XX_TOROS", 0.0f},                        // other prefix
        {"KG_", 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(dm.ParametroHacienda(QString::fromUtf8(k.key)), k.expected);
    }
}

// Each category by its enum reads its own row, as its key does.
TEST(ParametroHacienda, EachCategoryReadsItsOwnRow) {
    ConnectedDM c;
    // The codes are listed in the order of CategoriaHacienda, since the loop below casts index i
    // to the enum to read the same row.
    const char* const codigos[] = {"TOROS", "VACCC", "VQREP", "VQ1_2", "VQ2_3",
                                   "VACBU", "VACIN", "VCCUT", "TERHE"};
    // Each category gets distinct figures so a read of the wrong row shows. For example, i = 4
    // (VQ2_3) gets weight 500 and EV 1.25.
    for (int i = 0; i < 9; ++i)
        c.dm->qryCalculo->execute(
            "UPDATE HacParams SET HacParamPeso=?, HacParamEV=? WHERE HacParamCategoria=?",
            {100 * (i + 1), 0.25 * (i + 1), QString::fromUtf8(codigos[i])});
    // The updates went straight to the file, so the current model is re-filtered before reading.
    c.dm->FiltrarModeloActual();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(codigos[i]);
        const auto categoria = static_cast<CategoriaHacienda>(i);
        EXPECT_EQ(c.dm->ParametroHacienda(categoria, CifraHacienda::Kg), float(100 * (i + 1)));
        // Multiples of 0.25 are exact in float, so the exact comparison holds.
        EXPECT_EQ(c.dm->ParametroHacienda(categoria, CifraHacienda::EV), float(0.25 * (i + 1)));
        EXPECT_EQ(c.dm->ParametroHacienda(QStringLiteral("KG_") + codigos[i]),
                  float(100 * (i + 1)));
    }
}

TEST(ParametroHacienda, ReadsTheCurrentModelOnly) {
    ConnectedDM c;
    const int second = c.db.addModel("Segundo");
    // Posting EstadoDatoID makes the second model current. Only that model's bull weight is then
    // changed to 650, so reading 650 rather than 600 shows which model was read.
    c.dm->tabEstado->edit();
    c.dm->tabEstado->fieldByName("EstadoDatoID")->setAsInteger(second);
    c.dm->tabEstado->post();
    c.dm->qryCalculo->execute(
        "UPDATE HacParams SET HacParamPeso=650 WHERE HacParamDatoID=? AND "
        "HacParamCategoria='TOROS'",
        {second});
    c.dm->FiltrarModeloActual();
    EXPECT_EQ(c.dm->ParametroHacienda("KG_TOROS"), 650.0f);
}

TEST(ExisteModelo, NameTest) {
    ConnectedDM c;
    c.db.addModel(QStringLiteral("Ñandú"));
    c.db.addModel(QStringLiteral("Con \"comillas\"; DROP TABLE Datos"));
    struct Case {
        QString name;
        bool exists;
    };
    // The name with quotes and a semicolon must match as plain text when stored. The quote-laden
    // text with no such model must not match anything.
    const Case cases[] = {
        {"Modelo inicial", true},
        {"  modelo INICIAL  ", true},     // trimmed, any case
        {QStringLiteral("ñANDÚ"), true},  // accented letters fold too
        {"Modelo", false},
        {QStringLiteral("Con \"comillas\"; DROP TABLE Datos"), true},
        {"x\" OR \"1\"=\"1", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name.toStdString());
        EXPECT_EQ(c.dm->ExisteModelo(k.name), k.exists);
    }
}

// Closing the database closes what reads the file; the report tables, in memory only, stay
// open with their rows.
TEST(CerrarBase, ClosesTheSqlDatasetsAndKeepsTheReportTables) {
    ConnectedDM c;
    TDM& dm = *c.dm;
    // Each report table gets one row before closing, so keeping their rows can be checked
    // afterwards.
    for (MemoryDataSet* vt : {dm.vtRepCostos, dm.vtRepAmort}) {
        vt->open();
        vt->append();
        vt->fieldByName("Desc")->setAsString("Sanidad");
        vt->post();
    }
    dm.CerrarBase();
    EXPECT_FALSE(dm.Conectado());
    for (SqlDataSet* ds :
         {dm.tabEstado, dm.tabDatos, dm.tabSuperficie, dm.tabHac_Param, dm.qryModelos})
        EXPECT_FALSE(ds->active()) << ds->objectName().toStdString();
    for (MemoryDataSet* vt : {dm.vtRepCostos, dm.vtRepAmort}) {
        ASSERT_TRUE(vt->active()) << vt->objectName().toStdString();
        EXPECT_EQ(vt->recordCount(), 1);
    }
}

// ConectarBase runs twice. The first call gives a connection to write through. The second must
// pick up the new current model, its stored service age and its added area row.
TEST(ConectarBase, OpensTheCurrentModel) {
    TempDatabase db;
    const int second = db.addModel("Segundo");
    TDM dm(uniqueConnectionName());
    dm.DirDatos = db.dir();
    int edad = -1;
    // The signal carries the stored service age of the model opened, so after the second connect
    // it must be 2.
    QObject::connect(&dm, &TDM::EdadServicioLeida, [&](int i) { edad = i; });
    dm.ConectarBase();
    dm.qryCalculo->execute("UPDATE Estado SET EstadoDatoID=?", {second});
    dm.qryCalculo->execute("UPDATE Datos SET DatoEdadServicio=2 WHERE DatoID=?", {second});
    dm.qryCalculo->execute(
        "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
        "SuperficieOcupacion) VALUES (?, 'Maíz', 3, 99)",
        {second});
    dm.ConectarBase();

    EXPECT_EQ(edad, 2);
    EXPECT_EQ(dm.EstadoDatoID(), second);
    EXPECT_EQ(dm.tabDatos->fieldByName("DatoID")->asInteger(), second);
    EXPECT_EQ(dm.tabDatos->fieldByName("DatoModeloNombre")->asString(), "Segundo");
    struct Expect {
        SqlDataSet* ds;
        const char* modelField;
        int rows;
    };
    // Each dataset's expected row count for the second model. Every row must also carry that
    // model's id, so a filter left on the first model would show.
    const Expect expects[] = {
        {dm.tabSuperficie, "SuperficieDatoID", 7}, {dm.tabSuplementos, "SuperficieDatoID", 1},
        {dm.tabVentas, "HaciendaDatoID", 5},       {dm.tabCompras, "HaciendaDatoID", 2},
        {dm.tabEstructura, "CostoDatoID", 2},      {dm.tabCostos, "CostoDatoID", 4},
        {dm.tabHac_Param, "HacParamDatoID", 9},    {dm.tabHPCalc, "HacParamDatoID", 9},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.ds->name().toStdString());
        EXPECT_EQ(e.ds->recordCount(), e.rows);
        for (e.ds->first(); !e.ds->eof(); e.ds->next())
            EXPECT_EQ(e.ds->fieldByName(e.modelField)->asInteger(), second);
    }
    // The model list holds both models, not only the current one.
    EXPECT_EQ(dm.qryModelos->recordCount(), 2);
}

TEST(ConectarBase, FieldFormatsOfTheDesignPage) {
    // The Spanish (Argentina) locale gives a decimal comma and a dot for thousands, as in "1.000".
    // It is reset at the end so later tests format with the C locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    ConnectedDM c;
    EXPECT_EQ(c.dm->tabDatos->fieldByName("DatoPorcPrenez")->displayText(), "85,0 %");
    EXPECT_EQ(c.dm->tabDatos->fieldByName("DatoMortandad")->editText(), "2,5");
    EXPECT_EQ(c.dm->tabSuperficie->fieldByName("SuperficieSuperficie")->displayText(), "1.000");
    EXPECT_EQ(c.dm->tabSuperficie->fieldByName("CUnidad")->fieldName(), "CUnidad");
    // The last area row has no area set and shows an empty string, while a zero area shows a
    // single space.
    c.dm->tabSuperficie->last();  // an area left unset shows nothing, a zero one blank
    EXPECT_EQ(c.dm->tabSuperficie->fieldByName("SuperficieSuperficie")->displayText(), "");
    c.dm->tabSuperficie->edit();
    c.dm->tabSuperficie->fieldByName("SuperficieSuperficie")->setAsFloat(0);
    EXPECT_EQ(c.dm->tabSuperficie->fieldByName("SuperficieSuperficie")->displayText(), " ");
    c.dm->tabSuperficie->cancel();
    // The float nearest 0.85 is 0.85000002…, and the display must still round it to "0,85".
    c.dm->tabHac_Param->moveTo(4);  // VQ2_3, 0.85 stored as its single-precision form
    EXPECT_EQ(c.dm->tabHac_Param->fieldByName("HacParamEV")->displayText(), "0,85");
    QLocale::setDefault(QLocale::c());
}

TEST(ConectarBase, MissingDamagedOrForeignFileFails) {
    struct Case {
        const char* what;
        QByteArray content;  // empty: no file at all
    };
    const Case cases[] = {
        {"missing", {}},
        {"garbage", QByteArray("this is not a database at all, not even close").repeated(100)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        // Only cases with content write a file; the QFile closes when it leaves scope, before the
        // connect.
        if (!k.content.isEmpty()) {
            QFile f(folder + "tulve.mdb");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.content);
        }
        TDM dm(uniqueConnectionName());
        dm.DirDatos = folder;
        EXPECT_THROW(dm.ConectarBase(), DataError);
        // A failed connect leaves the datasets closed.
        EXPECT_FALSE(dm.tabDatos->active());
        EXPECT_FALSE(dm.tabSuperficie->active());
        // The program never makes a database file of its own.
        if (k.content.isEmpty()) {
            // With no file present, the failed connect must not create one.
            EXPECT_FALSE(QFile::exists(folder + "tulve.mdb"));
        }
    }
}

// A file that is not Tulve's database is told as such, left as it is, and never read again
// behind the refusal: whatever needs the database then says that none is open.
TEST(ConectarBase, AnEmptyOrForeignFileIsToldAndNotReadAgain) {
    for (ArchivoAjeno tipo :
         {ArchivoAjeno::CeroBytes, ArchivoAjeno::SqliteSinTablas, ArchivoAjeno::AlgunasTablas,
          ArchivoAjeno::SinUnaColumna, ArchivoAjeno::DeOtroPrograma, ArchivoAjeno::Danado}) {
        SCOPED_TRACE(NombreArchivoAjeno(tipo));
        QTemporaryDir dir;
        const QString archivo = dir.filePath("tulve.mdb");
        // Each kind of foreign file has its own expected refusal text from MensajeArchivoAjeno.
        EscribirArchivoAjeno(archivo, tipo);
        // The raw bytes are read before and after, so any write to the refused file shows.
        // "unreadable" stands in when the file cannot be opened.
        auto leer = [&] {
            QFile f(archivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        };
        const QByteArray antes = leer();

        TDM dm(uniqueConnectionName());
        dm.DirDatos = dir.path() + "/";
        try {
            dm.ConectarBase();
            // Reaching here means the foreign file was accepted, which fails the test.
            ADD_FAILURE() << "connected";
        } catch (const DataError& e) {
            EXPECT_EQ(e.text(), MensajeArchivoAjeno(tipo));
        }
        EXPECT_FALSE(dm.Conectado());
        for (DataSet* ds : {static_cast<DataSet*>(dm.tabEstado), static_cast<DataSet*>(dm.tabDatos),
                            static_cast<DataSet*>(dm.tabSuperficie)})
            EXPECT_FALSE(ds->active());

        const QString sinBase = QStringLiteral("No hay una base de datos abierta.");
        // Each action must throw DataError with the no-database text; if it returns normally, a
        // failure is recorded.
        auto falla = [&](const char* que, const std::function<void()>& accion) {
            SCOPED_TRACE(que);
            try {
                accion();
                ADD_FAILURE() << "went through";
            } catch (const DataError& e) {
                EXPECT_EQ(e.text(), sinBase);
            }
        };
        falla("a query", [&] { dm.AbrirConsulta(*dm.qryCalculo, "SELECT * FROM Datos"); });
        falla("a name test", [&] { dm.ExisteModelo("Nuevo"); });
        falla("a new model", [&] { dm.NuevoModelo("Nuevo"); });
        falla("re-querying the model", [&] { dm.FiltrarModeloActual(); });
        EXPECT_FALSE(dm.Conectado());
        EXPECT_EQ(leer(), antes);  // the program changes no file it refused
    }
}

TEST(ConectarBase, AStoreToAFileDeletedWhileOpenSaysSo) {
    ConnectedDM c;
    // The file is removed while the connection is still open, so the next post has nowhere to
    // write.
    ASSERT_TRUE(QFile::remove(c.db.file()));
    c.dm->tabDatos->edit();
    c.dm->tabDatos->fieldByName("DatoTierra")->setAsFloat(100);
    try {
        c.dm->tabDatos->post();
        FAIL() << "stored into a deleted file";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.text().startsWith(
            "El archivo de la base de datos ya no está en su carpeta o fue reemplazado"))
            << e.text().toStdString();
    }
    // Cancel takes the row out of edit mode after the failed post.
    c.dm->tabDatos->cancel();
}

// Filling a report reads the same rows many times: while a MismasLecturas lives, the reads of a
// model answer what they first read; the rows as they stand once the last one goes.
TEST(MismasLecturas, HoldTheFirstReadsOfTheModelUntilTheLastGoes) {
    ConnectedDM c;
    TDM& dm = *c.dm;
    const int primero = dm.EstadoDatoID();
    const int segundo = c.db.addModel("Segundo");
    // The area of every forage row and the price of every cost of the first model.
    auto fijar = [&](double v) {
        dm.qryCalculo->execute(
            "UPDATE Superficies SET SuperficieSuperficie=?, "
            "SuperficieRac_Ha_Ano=10, SuperficiePrecio=1, SuperficieCosto=1 "
            "WHERE SuperficieDatoID=?",
            {v, primero});
        dm.qryCalculo->execute("UPDATE Costos SET CostoPrecio=? WHERE CostoDatoID=?", {v, primero});
    };
    // What each read gives: its first row's figure, and its count of rows.
    auto leido = [&] {
        const auto oferta = dm.LeerOferta();
        const auto recursos = dm.LeerRecursos(Recursos::ConRaciones);
        const auto costos = dm.LeerCostos(Costos::DeEstructura);
        return QStringList{QString::number(oferta.at(0).Superficie),
                           QString::number(recursos.at(0).Superficie),
                           QString::number(costos.at(0).Precio), QString::number(oferta.size())};
    };
    auto hacerActual = [&](int id) {
        dm.tabEstado->edit();
        dm.tabEstado->fieldByName("EstadoDatoID")->setAsInteger(id);
        dm.tabEstado->post();
    };
    fijar(10);
    const QStringList diez{"10", "10", "10", "7"};
    EXPECT_EQ(leido(), diez);
    {
        // While retener lives, changes written by fijar must not reach the reads of this model.
        const TDM::MismasLecturas retener(dm);
        EXPECT_EQ(leido(), diez);
        fijar(20);
        EXPECT_EQ(leido(), diez);
        {
            // A nested hold adds nothing; when it goes, the outer one still answers the first
            // reads.
            const TDM::MismasLecturas tambien(dm);
            fijar(30);
            EXPECT_EQ(leido(), diez);
        }
        EXPECT_EQ(leido(), diez);  // the outer one still holds
        // Another model's rows are its own.
        hacerActual(segundo);
        EXPECT_NE(leido(), diez);
        hacerActual(primero);
    }
    // Once the last hold goes, the reads show 30, the figure written last.
    EXPECT_EQ(leido(), (QStringList{"30", "30", "30", "7"}));
}
