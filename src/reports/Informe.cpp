#include "reports/Informe.h"

#include "platform/report/Report.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

// Outside any namespace, as Qt's resource initialiser asks.
static void RegistrarDisenos() { Q_INIT_RESOURCE(layouts); }

void IniciarInforme(Report& fr, const InformeContexto& ctx, IdInforme id) {
    fr.setVariable(QStringLiteral("NOMBRE"), ctx.NombreModelo);
    fr.setDefaultPdfName(NombrePdf(id));
}

void TerminarInforme(Report& fr, const InformeContexto& ctx, bool mostrar) {
    fr.setPreviewButtons(kBotonesVista);
    if (ctx.GenerandoInformeCompleto || !mostrar) return;
    if (ctx.Mostrar)
        ctx.Mostrar(fr);
    else
        fr.showReport(ctx.vista);
}

void CargarDiseno(Report& fr, const QString& recurso) {
    // The layouts live in this static library: register them once, before the first load.
    static const bool registrados = (RegistrarDisenos(), true);
    (void)registrados;
    fr.loadLayout(recurso);
}
