// Running totals and the recalculation of the design page's indicators.
#include <QLabel>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "model/CalcularTotales.h"
#include "model/IndicadoresDiseno.h"
#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"
#include "platform/report/ReportError.h"
#include "platform/util/ScopeGuard.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/LabelText.h"
#include "platform/widgets/WaitCursor.h"

void TfrmMain::Protegido(const std::function<void()>& accion, bool repetidas) {
    try {
        accion();
    } catch (const DataError& e) {
        if (repetidas || !e.repeated())
            dialogs.message(e.text(), kTituloAplicacion, Dialogs::Icon::Error);
    } catch (const ReportError& e) {
        dialogs.message(e.text(), kTituloAplicacion, Dialogs::Icon::Error);
    }
}

void TfrmMain::CalcularSuperficies() {
    ::CalcularSuperficies(DM, DM.Totales);
    setLabelText(lblSupTot, TextoSupTot(DM.Totales.SuperficieTotal));
    setLabelText(lblSupGan, TextoSupGan(DM.Totales.SuperficieGanadera));
}

void TfrmMain::CalcularSuplementacion() {
    ::CalcularSuplementacion(DM, DM.Totales);
    setLabelText(lblSuplementacion, TextoSuplementacion(DM.Totales.TotalSuplementacion));
}

namespace {

// A figure in Fn with its unit; the dash alone when it has none.
QString cifraF(float valor, int decimales, const char* unidad) {
    return numfmt::withUnit(numfmt::formatF(valor, decimales), QString::fromUtf8(unidad));
}

// Writes the indicators of the steps the store went through: after a failure, the labels
// written before it keep their new text and the others their old one.
void mostrar(TfrmMain& w, const IndicadoresDiseno& d, TDM::PasoRecalculo hecho) {
    using Paso = TDM::PasoRecalculo;
    if (hecho < Paso::FilaAbierta) return;
    setLabelText(w.lblReceptividad, cifraF(d.Receptividad, 2, " EV/ha"));
    if (hecho < Paso::ComprasGuardadas) return;

    // The surplus of weaned female calves and how it is sold.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.lblValExc, w.lblExcedente2, w.lblVtaDtt, w.lblVtaVaq,
                                         w.edtPorcVtaTer, w.edtPorcVtaVaq})
        c->setVisible(d.HayExcedente);
    if (d.HayExcedente) {
        setLabelText(w.lblExcedente, QStringLiteral("Después de la reposición sobra el"));
        setLabelText(w.lblValExc, cifraF(d.Excedente, 1, "%"));
        setLabelText(
            w.lblExcedente2,
            QStringLiteral("de las terneras destetadas. Indique cómo vende este excedente."));
    } else {
        setLabelText(w.lblExcedente, QStringLiteral("No hay excedente"));
    }

    setLabelText(w.lblVVEntorados, cifraF(d.Vientres, 0, " cab"));
    // Written every time: with no weaning or no breeding females no calf is marked, and the
    // label must not keep a figure of an earlier state or of another model.
    setLabelText(w.lblMarcados, precision::Desbordado(d.Marcados)
                                    ? kSinCifra
                                    : numfmt::formatGrouped(d.Marcados) + QStringLiteral(" cab"));

    // Without a livestock area the stocking has no figure: the dash, never the text of an
    // earlier state or of another model beside the fresh figures above.
    if (const auto& h = d.PorHectarea) {
        setLabelText(w.lblCarga, h->HayArea ? cifraF(h->Carga, 0, " kg/ha") : kSinCifra);
        setLabelText(w.lblExistencia, h->HayArea ? cifraF(h->Existencia, 2, " cab/ha") : kSinCifra);
        setLabelText(w.lblProduccion, h->HayArea ? cifraF(h->Produccion, 0, " kg/ha") : kSinCifra);
    }
}

}  // namespace

// Derive, store, show. What the store writes comes from the first derivation, which reads
// nothing the store changes; the stocking is derived after it, because the production weighs
// the bought heifers at the weight just stored. After a failure the labels of the steps that
// went through are written all the same.
void TfrmMain::ActualizarCalculos2() {
    // Pending repaints wait until the recalculation is over: they show its result.
    WaitCursor reloj;
    IndicadoresDiseno d = DerivarIndicadores(calc());
    auto hecho = TDM::PasoRecalculo::Inicio;
    ScopeGuard mostrarAlFinal([&] { mostrar(*this, d, hecho); });
    DM.GuardarRecalculo(d.Reponer, d.PesoVaquillonas, hecho);
    d.PorHectarea = DerivarCarga(calc(), DM.Totales.SuperficieGanadera);
}
