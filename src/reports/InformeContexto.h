#pragma once
#include <QString>
#include <functional>

#include "platform/report/ReportPreview.h"

class Calculos;
class Report;
class TDM;
struct TotalesCorrientes;

// What a report routine reads besides its report component: the data module, the herd
// calculations, the running totals and the state of the main window at the moment of the run.
// The window builds one for each run; tests build their own without a window.
struct InformeContexto {
    TDM& DM;
    Calculos& calc;
    const TotalesCorrientes& Totales;
    QString NombreModelo;                   // the model selector's text
    bool GenerandoInformeCompleto = false;  // fill only: the complete report prepares the part
    bool Vista3D = true;                    // the "3D" box of the results page
    PreviewContext vista{};                 // parent, dialogs and PDF settings of the preview
    // Prepares and shows the report; unset, the modal preview. Tests put their own here.
    std::function<void(Report&)> Mostrar{};
};
