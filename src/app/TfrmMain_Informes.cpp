// Results: the report components, the results page's buttons and the menu "Listados y gráficos".
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <utility>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "app/TfrmMainLayoutKit.h"
#include "data/TDM.h"
#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/DbLookupCombo.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoResultadosEconomicos.h"
#include "reports/ListadoResultadosFisicos.h"
#include "reports/TablaInformes.h"

std::array<Report, kCantidadInformes> TfrmMain::CrearInformes() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Report, kCantidadInformes>{
            Report(QString::fromUtf8(TablaInformes()[I].componente))...};
    }
    (std::make_index_sequence<kCantidadInformes>());
}

void TfrmMain::EnlazarInformes() {
    // The layouts are compiled in: a failure here is a fault of the program, told all the same.
    try {
        // A layout that fails to load ends this loop, so later layouts stay unloaded, but the
        // wiring below still runs for every entry.
        for (const FichaInforme& f : TablaInformes())
            if (f.diseno) CargarDiseno(informe(f.id), f.id);
    } catch (const ReportError& e) {
        dialogs.message(e.text(), kTituloAplicacion, Dialogs::Icon::Error);
    }

    const auto tabla = TablaInformes();
    for (std::size_t i = 0; i < tabla.size(); ++i) {
        const FichaInforme& f = tabla[i];
        // The button is looked up by report id in botones_, so CrearBotonesInforme has to have run
        // for this entry's group before this.
        connect(boton(f.id), &QPushButton::clicked, this, [this, id = f.id] { PulsarInforme(id); });
        QAction* item = Listados1->addAction(QString::fromUtf8(f.menu));
        item->setObjectName(QString::fromUtf8(f.nombreMenu));
        // Each item does exactly what its button does.
        connect(item, &QAction::triggered, this, [this, id = f.id] { boton(id)->click(); });
        items_[Indice(f.id)] = item;
        // A separator goes only between neighbouring entries of different groups, never after the
        // last; groups Listado, Listado, Grafico give one separator, after the second item.
        if (i + 1 < tabla.size() && tabla[i + 1].grupo != f.grupo) Listados1->addSeparator();
    }
}

void TfrmMain::CrearBotonesInforme(GrupoInforme grupo, QBoxLayout* into) {
    for (const FichaInforme& f : TablaInformes()) {
        if (f.grupo != grupo) continue;
        QPushButton* b;
        // Listing and chart buttons take the layout kit's result style; buttons of the other
        // groups are plain and added straight to the layout.
        if (grupo == GrupoInforme::Listado || grupo == GrupoInforme::Grafico) {
            b = layoutkit::resultButton(into, f.boton, f.nombreBoton);
        } else {
            b = new QPushButton(QString::fromUtf8(f.boton));
            b->setObjectName(QString::fromUtf8(f.nombreBoton));
            into->addWidget(b);
        }
        botones_[Indice(f.id)] = b;
    }
}

void TfrmMain::PulsarInforme(IdInforme id) {
    // A report shows the figures as typed; the comparison moves the current model's row.
    if (!GuardarEdicion()) return;
    // The complete and comparison reports have handlers of their own; any other report is filled
    // from its table entry, and a data or report error becomes a message.
    switch (Ficha(id).grupo) {
        case GrupoInforme::Completo:
            butCompletoClick();
            return;
        case GrupoInforme::Comparacion:
            butComparadosClick();
            return;
        default:
            Protegido([this, id] { LlenarInforme(id, informe(id)); });
    }
}

InformeContexto TfrmMain::ContextoInforme() {
    // Without a database every figure would read 0: no report of zeros.
    if (!DM.Conectado()) throw DataError(QStringLiteral("No hay una base de datos abierta."));
    PreviewContext vista{this, &dialogs, {}};
    vista.pdf.author = kDireccionWeb;
    return InformeContexto{DM,
                           calc(),
                           DM.Totales,
                           cmbModelo->currentText(),
                           GenerandoInformeCompleto,
                           chk3D->isChecked(),
                           vista,
                           MostrarInforme};
}

void TfrmMain::LlenarInforme(IdInforme id, Report& fr) {
    // The guard is held until the fill ends, as the comparison holds one for each column it fills.
    const TDM::MismasLecturas mismas(DM);
    Ficha(id).llenar(fr, ContextoInforme());
}

// Each call builds a fresh context; the comparison passes the model id and column number, and -1
// with column 3 to empty that column.
void TfrmMain::ListadoResultadosFisicos(Report& fr, int nModeloID, int nOrden) {
    ::ListadoResultadosFisicos(fr, ContextoInforme(), nModeloID, nOrden);
}

void TfrmMain::ListadoResultadosEconomicos(Report& fr, int nModeloID, int nOrden) {
    ::ListadoResultadosEconomicos(fr, ContextoInforme(), nModeloID, nOrden);
}
