#pragma once
// Reports the window would show, prepared but not shown: each with its first page's text and
// the PDF name it offers.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/widgets/DbLookupCombo.h"
#include "support/CatalogoInformes.h"

struct Mostrados {
    struct Informe {
        Report* report;
        QString texto;
        QString pdf;
    };
    std::vector<Informe> vistos;
    explicit Mostrados(TfrmMain& w) {
        w.MostrarInforme = [this](Report& r) {
            r.prepare();
            anotar(r);
        };
        // The complete report comes prepared.
        w.MostrarPreparado = [this](Report& r) { anotar(r); };
    }

private:
    void anotar(Report& r) {
        vistos.push_back(
            {&r, r.prepared().pages.value(0).plainText(), r.prepared().defaultPdfName});
    }
};

// The button and the menu item each show the report once, under the catalogue's PDF name,
// with the same first page holding every text given and the current model's name.
inline void ComprobarBotonYMenu(Mostrados& m, TfrmMain& w, IdInforme id,
                                const QStringList& textos) {
    Report* report = &w.informe(id);
    m.vistos.clear();
    w.boton(id)->click();
    w.itemMenu(id)->trigger();
    ASSERT_EQ(m.vistos.size(), 2u);
    for (const auto& v : m.vistos) {
        EXPECT_EQ(v.report, report);
        EXPECT_EQ(v.pdf, Esperado(id).pdf);
        for (const QString& t : textos) EXPECT_TRUE(v.texto.contains(t)) << t.toStdString();
        EXPECT_TRUE(v.texto.contains(w.cmbModelo->currentText()));
    }
    EXPECT_EQ(m.vistos[0].texto, m.vistos[1].texto);
    EXPECT_TRUE(report->unknownNames().isEmpty());
}
