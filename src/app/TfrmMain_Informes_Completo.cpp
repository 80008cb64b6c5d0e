// Results: the complete report of the current model, every listing and chart in one document.
#include <QDir>
#include <exception>

#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/report/LayoutJson.h"
#include "platform/widgets/WaitCursor.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

namespace {

// The flag that keeps the routines from showing, set for as long as the building and the
// preview last, whatever happens; the hourglass until the preview opens.
class Armando {
public:
    explicit Armando(bool& generando) : generando_(generando) { generando_ = true; }
    ~Armando() {
        cursorNormal();
        generando_ = false;
    }
    void cursorNormal() { reloj_.restore(); }
    Armando(const Armando&) = delete;
    Armando& operator=(const Armando&) = delete;

private:
    bool& generando_;
    WaitCursor reloj_;
};

// Writes the layout a part passes through its file: a chart's without the points its own
// report last showed, which the part's routine sets anew once the layout is loaded.
void GuardarDiseno(const Report& parte, const QString& archivo) {
    Layout diseno = parte.layout();
    for (ChartView* c : diseno.charts())
        for (ChartSeries& s : c->series) s.clearData();
    LayoutJson::save(diseno, archivo);
}

}  // namespace

void TfrmMain::butCompletoClick() {
    Report& frCompleto = informe(IdInforme::Completo);
    std::exception_ptr falla;
    {
        Armando armando(GenerandoInformeCompleto);
        // No page of an earlier run may pass for this one's.
        frCompleto.prepared().clear();
        try {
            QDir().mkpath(DirTemporal);  // it may have been removed since the start
            // Every part reads the model's rows as the first one did: nothing writes them now.
            const TDM::MismasLecturas mismas(DM);
            bool primera = true;
            // The parts in table order, each through a file of the temporary folder.
            for (const FichaInforme& p : TablaInformes()) {
                if (!p.archivoCompleto) continue;
                const QString archivo = DirTemporal + QString::fromLatin1(p.archivoCompleto);
                // A chart's data lives in the views of the loaded layout: loaded first, then
                // filled.
                const bool grafico = p.grupo == GrupoInforme::Grafico;
                // Each part prints what its own routine set now, never another part's text
                // under the same name.
                frCompleto.clearVariables();
                if (!grafico) LlenarInforme(p.id, frCompleto);
                GuardarDiseno(informe(p.id), archivo);
                frCompleto.loadFromFile(archivo);
                if (grafico) LlenarInforme(p.id, frCompleto);
                // Before the next routine runs: the cost listings share one row table.
                frCompleto.prepare(!primera);
                primera = false;
            }
            frCompleto.setPreviewButtons(kBotonesVista);
        } catch (...) {
            falla = std::current_exception();
        }
        armando.cursorNormal();
        // The pages prepared so far are previewed, also after a failure, whose message follows
        // the preview; a failure before the first part leaves nothing to show.
        if (!frCompleto.prepared().isEmpty())
            Protegido([this, &frCompleto] {
                if (MostrarPreparado)
                    MostrarPreparado(frCompleto);
                else
                    frCompleto.showPrepared(ContextoInforme().vista);
            });
    }
    if (falla) Protegido([&] { std::rethrow_exception(falla); });
}
