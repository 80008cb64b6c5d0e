// What the design page's recalculation stores: the derived fields of the current model's row,
// the bought heifers' weight and the purchase rows shown.
#include "data/TDM.h"
#include "platform/util/ScopeGuard.h"

void TDM::GuardarRecalculo(float reponer, float pesoVaquillonas, PasoRecalculo& paso) {
    paso = PasoRecalculo::Inicio;
    // A file without models (made or changed by hand) has no row to store into.
    if (tabDatos->active() && tabDatos->isEmpty())
        throw DataError(
            QStringLiteral("La base de datos no tiene ningún modelo. Cree uno con "
                           "\"Nuevo modelo\" del menú Modelos."));
    SqlDataSet& vista = *qryActualizaDatos;  // a second view of the current Datos row
    AbrirConsulta(vista, QStringLiteral("SELECT * FROM Datos WHERE DatoID=?"),
                  {tabDatos->fieldByName(NombreDato(Dato::ID))->asInteger()});
    vista.edit();
    paso = PasoRecalculo::FilaAbierta;
    vista.fieldByName(NombreDato(Dato::Reponer))->setAsFloat(reponer);

    // Purchases: only the bulls' row when no heifers are bought; otherwise the heifers' row
    // takes the weight of the category that enters service at the chosen age.
    if (vista.fieldByName(NombreDato(Dato::CompraVac))->asFloat() == 0) {
        FiltrarCompras(true);
    } else {
        tabCompras->afterPost = nullptr;
        tabCompras->disableControls();
        // The handler is attached again only after the re-query: the re-query stores a pending
        // grid edit, which must not recalculate again. Both come back even when it fails.
        ScopeGuard devolver([this] {
            tabCompras->afterPost = [this](DataSet& ds) { tabComprasAfterPost(ds); };
            tabCompras->enableControls();
        });
        ScopeGuard releer([this] { tabCompras->requery(); });
        SqlDataSet& compra = AbrirHacienda(CondicionHacienda::CompraVaquillonas);
        if (!compra.isEmpty()) {
            compra.first();
            compra.edit();
            compra.fieldByName(QStringLiteral("HaciendaPeso"))->setAsFloat(pesoVaquillonas);
            compra.post();
        }
        compra.close();
    }
    paso = PasoRecalculo::ComprasGuardadas;

    vista.fieldByName(NombreDato(Dato::PorcVtaTer))
        ->setAsFloat(
            double(100.0L - tabDatos->fieldByName(NombreDato(Dato::PorcVtaVaq))->asFloat()));

    // The derived fields, then the user's pending edit (only what the user changed).
    vista.post();
    // Only this row changed: the model list keeps the other rows as they were read.
    tabDatos->refreshCurrentRow();
    paso = PasoRecalculo::Terminado;
}
