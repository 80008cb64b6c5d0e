// Results: the livestock trade listings, purchases and sales and the net income.
#include "app/TfrmMain.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoCompraVenta.h"
#include "reports/ListadoIngresoNeto.h"

void TfrmMain::ListadoCompraVenta(Report& fr) { ::ListadoCompraVenta(fr, ContextoInforme()); }

void TfrmMain::ListadoIngresoNeto(Report& fr) { ::ListadoIngresoNeto(fr, ContextoInforme()); }

void TfrmMain::butCompraVentaClick() {
    Protegido([this] { ListadoCompraVenta(frComprasyVentas); });
}

void TfrmMain::butDetIngClick() {
    Protegido([this] { ListadoIngresoNeto(frDetalleIngresos); });
}
