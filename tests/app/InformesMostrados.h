#pragma once
// Reports the window would show, prepared but not shown: each with its first page's text and
// the PDF name it offers.
#include <vector>

#include "MainWindowFixture.h"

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
