// The design page through its real edits: typed figures, the splits, the service age.
#include <gtest/gtest.h>

#include <QLabel>

#include "MainWindowFixture.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/PickListCombo.h"

namespace {

// A column of the current model as stored in the file.
double stored(MainWindowFixture& f, const char* column) {
    SqlDataSet q("check", f.dm->connectionName());
    q.setSql(QStringLiteral("SELECT %1 FROM Datos WHERE DatoID=%2")
                 .arg(column)
                 .arg(f.dm->EstadoDatoID()));
    q.open();
    return q.fields()[0]->asFloat();
}

QStringList purchaseRows(MainWindowFixture& f) {
    QStringList rows;
    for (int r = 0; r < f.dm->tabCompras->recordCount(); ++r)
        rows << f.win->dbgCompras->cellText(r, 0);
    return rows;
}

}  // namespace

TEST(DesignPage, PointBecomesCommaUnderASpanishLocale) {
    MainWindowFixture f;
    typeAndLeave(f.win->edtPorcPrenez, "8.5");
    EXPECT_EQ(stored(f, "DatoPorcPrenez"), 8.5);
    EXPECT_EQ(f.win->edtPorcPrenez->text(), "8,5 %");
}

TEST(DesignPage, PointPassesUnderAPointLocale) {
    MainWindowFixture f;
    QLocale::setDefault(QLocale::c());
    typeAndLeave(f.win->edtPorcPrenez, "8.5");
    EXPECT_EQ(stored(f, "DatoPorcPrenez"), 8.5);
}

TEST(DesignPage, TextThatIsNotANumberIsRefused) {
    MainWindowFixture f;
    typeAndLeave(f.win->edtPorcDTT, "7,5,5");
    ASSERT_FALSE(f.dialogs.shown.empty());
    EXPECT_TRUE(f.dialogs.lastText().contains("7,5,5"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.win->edtPorcDTT->hasFocus(); }));
    EXPECT_EQ(stored(f, "DatoPorcDTT"), 78.0);
}

TEST(DesignPage, SaleSplitBothWays) {
    MainWindowFixture f;
    typeAndLeave(f.win->edtPorcVtaTer, "30");
    EXPECT_EQ(stored(f, "DatoPorcVtaVaq"), 70.0);
    EXPECT_EQ(f.win->edtPorcVtaVaq->text(), "70,0");  // it has the focus now: edit format
    typeAndLeave(f.win->edtPorcVtaVaq, "25");
    EXPECT_EQ(stored(f, "DatoPorcVtaTer"), 75.0);
    EXPECT_EQ(f.win->edtPorcVtaTer->text(), "75,0 %");
}

TEST(DesignPage, ReplacementSplit) {
    struct Case {
        const char* prenez;  // nullptr: the default 85
        const char* propia;
        double repVaqInt, vaca2, compraVac;
        QStringList compras;
    };
    const Case cases[] = {
        {nullptr, "100", 29.5, 0, 0, {"Toros"}},
        {nullptr, "50", 14.75, 14.75, 0, {"Toros"}},
        {"95", "50", 14.75, 5, 9.75, {"Toros", QStringLiteral("Vaquillonas reposición")}},
        // The empty cows cover all that is open (20.65 < 25): nothing is left to buy, even
        // where 20.65 has no exact binary form.
        {"75", "30", 8.85, 20.65, 0, {"Toros"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.prenez ? k.prenez : "85") + " / " + k.propia);
        MainWindowFixture f;
        if (k.prenez) typeAndLeave(f.win->edtPorcPrenez, k.prenez);
        typeAndLeave(f.win->edtRepConTer, k.propia);
        EXPECT_EQ(stored(f, "DatoRepVaqInt"), k.repVaqInt);
        EXPECT_EQ(stored(f, "DatoVaca2"), k.vaca2);
        EXPECT_EQ(stored(f, "DatoCompraVac"), k.compraVac);
        EXPECT_EQ(purchaseRows(f), k.compras);
        if (k.compraVac > 0) {
            // The bought heifers weigh what the heifers entering service at 15 months weigh.
            f.dm->tabCompras->last();
            EXPECT_EQ(f.dm->tabCompras->fieldByName("HaciendaPeso")->asInteger(), 160);
        }
    }
}

// Purchase rows written in small letters ("c", "toros") are found all the same: the purchases
// grid shows them and the bought heifers' row, not the bulls', takes the heifers' weight.
TEST(DesignPage, ReplacementSplitFindsPurchaseRowsInAnyLetterCase) {
    const std::pair<const char*, QStringList> cases[] = {
        {"100", {"toros"}},
        {"50", {"toros", QStringLiteral("vaquillonas reposición")}},
    };
    for (const auto& [propia, compras] : cases) {
        SCOPED_TRACE(propia);
        MainWindowFixture f;
        f.dm->qryCalculo->execute(
            "UPDATE Haciendas SET HaciendaCV=lower(HaciendaCV), "
            "HaciendaCategoria=lower(HaciendaCategoria), HaciendaPeso=600");
        f.dm->FiltrarModeloActual();
        typeAndLeave(f.win->edtPorcPrenez, "95");
        typeAndLeave(f.win->edtRepConTer, propia);
        EXPECT_EQ(purchaseRows(f), compras);
        SqlDataSet q("check", f.dm->connectionName());
        q.setSql(
            QStringLiteral("SELECT HaciendaPeso FROM Haciendas WHERE HaciendaCV='c' "
                           "ORDER BY HaciendaID"));
        q.open();
        QList<int> pesos;
        for (q.first(); !q.eof(); q.next()) pesos << q.fields()[0]->asInteger();
        EXPECT_EQ(pesos, (QList<int>{600, compras.size() > 1 ? 160 : 600}));
    }
}

TEST(DesignPage, ServiceAgeByMouseRecalculatesAndIsStored) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    // Heifers bought, so the heifers' purchase row follows the service age.
    typeAndLeave(w.edtPorcPrenez, "95");
    typeAndLeave(w.edtRepConTer, "50");
    const QString before = w.lblVVEntorados->text();
    w.cmbEdadServicio->showPopup();
    w.cmbEdadServicio->setCurrentIndex(1);  // "24-27 meses"
    w.cmbEdadServicio->hidePopup();
    QTest::qWait(20);
    EXPECT_EQ(stored(f, "DatoEdadServicio"), 1.0);
    EXPECT_NE(w.lblVVEntorados->text(), before);  // heifers 1 to 2 years now eat forage
    f.dm->tabCompras->last();
    EXPECT_EQ(f.dm->tabCompras->fieldByName("HaciendaPeso")->asInteger(), 260);
}

TEST(DesignPage, NoSurplusHidesTheSaleControls) {
    MainWindowFixture f;
    typeAndLeave(f.win->edtPorcDTT, "0");
    EXPECT_EQ(f.win->lblExcedente->text(), "No hay excedente");
    for (QWidget* w : std::initializer_list<QWidget*>{f.win->lblValExc, f.win->lblExcedente2,
                                                      f.win->lblVtaDtt, f.win->lblVtaVaq,
                                                      f.win->edtPorcVtaTer, f.win->edtPorcVtaVaq})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(f.win->lblMarcados->text(), "0 cab");  // no calves marked
}

TEST(DesignPage, PageChangeRefiltersTheForageRows) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    f.dm->qryCalculo->execute(
        "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
        "SuperficieRac_Ha_Ano, SuperficieCosto, SuperficiePrecio, SuperficieOcupacion) "
        "VALUES (?, 'Maiz', 5, 1000, 1, 120, 99)",
        {f.dm->EstadoDatoID()});
    f.dm->qryCalculo->execute(
        "UPDATE Superficies SET SuperficieCosto=1 WHERE SuperficieNombre='Campo natural'");
    w.ActualizarModelo();

    w.pgcDatos->setCurrentWidget(w.tbsEconomicos);  // as the user would
    QTest::qWait(20);  // a hidden selector must not switch the model behind the page's back
    ASSERT_EQ(w.dbgCostoRF->cellText(0, 0), "Campo natural");
    ASSERT_EQ(f.dm->tabSuperficie->recordCount(), 2);
    EXPECT_EQ(w.dbgCostoRF->cellText(1, 0), "Maiz");
    EXPECT_EQ(w.dbgCostoRF->cellText(1, 2), "$/ton");
    EXPECT_EQ(w.dbgCostoRF->cellText(0, 2), "$/ha");

    w.pgcDatos->setCurrentWidget(w.tbsOferta);
    QTest::qWait(20);
    EXPECT_EQ(f.dm->tabSuperficie->recordCount(), 7);
}

// A recalculation that fails while it sets the bought heifers' weight still gives the purchases
// grid back its after-post handler and its controls, even when the re-query fails too.
TEST(DesignPage, FailedHeifersWeightLeavesThePurchasesGridWorking) {
    MainWindowFixture f;
    typeAndLeave(f.win->edtPorcPrenez, "95");
    typeAndLeave(f.win->edtRepConTer, "50");  // heifers bought: the weight is set at every run
    ASSERT_EQ(stored(f, "DatoCompraVac"), 9.75);
    f.dm->EjecutarConsulta(*f.dm->qryCalculo, "ALTER TABLE Haciendas RENAME TO HaciendasAparte");
    const size_t shown = f.dialogs.shown.size();
    typeAndLeave(f.win->edtPorcDTT, "80");
    EXPECT_EQ(f.dialogs.shown.size(), shown + 1);  // the failure reaches the user
    EXPECT_TRUE(bool(f.dm->tabCompras->afterPost));
    EXPECT_FALSE(f.dm->tabCompras->controlsDisabled());
}
