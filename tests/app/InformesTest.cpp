// The results page's buttons and the menu "Listados y gráficos" through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "InformesMostrados.h"
#include "MainWindowFixture.h"
#include "app/Producto.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/DbLookupCombo.h"
#include "support/CatalogoInformes.h"

namespace {

TEST(Informes, TheMenuListsTheFourteenResultsAndEachItemClicksItsButton) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Mostrados mostrados(w);
    // The catalogue's results, with a separator between two groups.
    std::vector<const InformeEsperado*> esperados;
    // Walks the catalogue in order and inserts a null wherever the group changes, so the expected
    // list mirrors the menu with its separators; groups A, A, B give A, A, null, B.
    for (const InformeEsperado& e : kCatalogoInformes) {
        if (!esperados.empty() && esperados.back()->grupo != e.grupo) esperados.push_back(nullptr);
        esperados.push_back(&e);
    }
    // The menu's actions must match the expected list one for one, separators included.
    const QList<QAction*> items = w.Listados1->actions();
    ASSERT_EQ(items.size(), esperados.size());
    EXPECT_EQ(w.Listados1->title(), "Listados y gráficos");
    for (size_t i = 0; i < esperados.size(); ++i) {
        const InformeEsperado* e = esperados[i];
        SCOPED_TRACE(i);
        if (!e) {
            EXPECT_TRUE(items[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(e->menu));
        EXPECT_EQ(items[i]->objectName(), e->nombreMenu);
        // itemMenu, boton and informe must resolve the same catalogue entry to its menu action,
        // its named button and its report component.
        EXPECT_EQ(w.itemMenu(e->id), items[i]);
        QPushButton* boton = w.boton(e->id);
        EXPECT_EQ(boton->objectName(), e->boton);
        EXPECT_EQ(w.informe(e->id).name(), e->componente);
        // Triggering the menu item must click its button exactly once, which the spy counts.
        QSignalSpy pulsado(boton, &QPushButton::clicked);
        items[i]->trigger();
        EXPECT_EQ(pulsado.count(), 1);
    }
    // The first item gives the herd composition listing (the others come with their routines).
    ASSERT_FALSE(mostrados.vistos.empty());
    EXPECT_EQ(mostrados.vistos[0].report, &w.informe(IdInforme::CompRodeo));
}

TEST(Informes, MenuItemAndButtonGiveTheSameListing) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Report& frCompRodeo = w.informe(IdInforme::CompRodeo);
    Report& frCompleto = w.informe(IdInforme::Completo);
    Mostrados mostrados(w);
    w.boton(IdInforme::CompRodeo)->click();
    w.itemMenu(IdInforme::CompRodeo)->trigger();
    ASSERT_EQ(mostrados.vistos.size(), 2u);
    for (const auto& v : mostrados.vistos) {
        EXPECT_EQ(v.report, &frCompRodeo);
        EXPECT_EQ(v.pdf, "Composicion de los rodeos");
        EXPECT_TRUE(v.texto.contains(w.cmbModelo->currentText()));
        EXPECT_TRUE(v.texto.contains("Total rodeos"));
    }
    EXPECT_EQ(mostrados.vistos[0].texto, mostrados.vistos[1].texto);
    EXPECT_EQ(frCompRodeo.variable("NOMBRE"), "Modelo inicial");
    EXPECT_TRUE(f.dialogs.shown.empty());

    // While the complete report is assembled the routine fills its report and shows nothing.
    w.GenerandoInformeCompleto = true;
    // Clearing the listing's own variables first shows that the fill below writes to the report
    // passed in, while frCompRodeo stays empty.
    frCompRodeo.clearVariables();
    w.LlenarInforme(IdInforme::CompRodeo, frCompleto);
    w.GenerandoInformeCompleto = false;
    // Still two records: the fill during assembly showed nothing.
    EXPECT_EQ(mostrados.vistos.size(), 2u);
    EXPECT_EQ(frCompleto.variable("NOMBRE"), "Modelo inicial");
    EXPECT_EQ(frCompleto.defaultPdfName(), "Composicion de los rodeos");
    EXPECT_FALSE(frCompleto.variable("TOT").isEmpty());
    EXPECT_TRUE(frCompRodeo.variables().isEmpty());
}

TEST(Informes, AFailureIsToldAndNoPreviewOpens) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Mostrados mostrados(w);
    // Dropping a table the listing reads makes its query fail; the click must end in one error
    // message naming the table and no recorded report.
    f.dm->qryCalculo->execute("DROP TABLE Superficies");
    w.boton(IdInforme::CompRodeo)->click();
    EXPECT_TRUE(mostrados.vistos.empty());
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].kind, "message");
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(f.dialogs.shown[0].text.contains("Superficies"))
        << f.dialogs.shown[0].text.toStdString();

    f.dialogs.clear();
    // Protegido runs the callable and turns a ReportError into a message with the error's text and
    // the application title as caption.
    w.Protegido([] { throw ReportError("No se puede escribir el archivo x.pdf"); });
    EXPECT_EQ(f.dialogs.lastText(), "No se puede escribir el archivo x.pdf");
    EXPECT_EQ(f.dialogs.shown.back().caption, kTituloAplicacion);
}

}  // namespace
