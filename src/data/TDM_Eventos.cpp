// Events of the data module's datasets: new-row defaults, refused inserts (a row past the caps
// of TopesDeFilas.h is not started), re-reads after a cancel or a delete, the recalculation
// after a store, the unit column of the forage costs and the cell handlers that keep the
// running totals current while the user types.
#include <QLocale>
#include <climits>
#include <cmath>

#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"

using precision::Simple;

namespace {

int entero(long double x) {
    const long double r = std::nearbyint(x);  // halves to even
    if (r >= INT_MAX) return INT_MAX;
    if (r <= INT_MIN) return INT_MIN;
    return int(r);
}

ConversionError noEsNumero(const QString& text) {
    return ConversionError(QStringLiteral("'%1' no es un valor numérico válido").arg(text));
}

// A decimal number with the locale's separator, in single precision (the field has refused
// what single precision cannot hold).
float leerDecimal(const QString& text) {
    double d = 0;
    if (!numfmt::parseFloat(text.trimmed(), &d, QLocale())) throw noEsNumero(text);
    return float(d);
}

// Rations per year: an optional sign and digits. Anything else ends the reading, and what was
// read counts without its sign; an empty text or a lone sign reads 0. Never fails.
float leerRaciones(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    long double n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) {
            negativo = false;
            break;
        }
        n = std::min<long double>(n * 10 + (t[i].unicode() - '0'), INT_MAX);
    }
    return Simple(negativo ? -n : n);
}

Field& campo(DataSet& ds, const char* nombre) { return *ds.fieldByName(QString::fromUtf8(nombre)); }

}  // namespace

void TDM::EnlazarEventos() {
    auto on = [this](void (TDM::*h)(DataSet&)) {
        return [this, h](DataSet& ds) { (this->*h)(ds); };
    };
    tabSuperficie->afterPost = on(&TDM::tabSuperficieAfterPost);
    tabSuperficie->afterCancel = on(&TDM::tabSuperficieAfterCancel);
    tabSuperficie->onCalcFields = on(&TDM::tabSuperficieCalcFields);
    tabSuperficie->onNewRecord = on(&TDM::tabSuperficieNewRecord);
    tabSuplementos->afterPost = on(&TDM::tabSuplementosAfterPost);
    tabSuplementos->afterCancel = on(&TDM::tabSuplementosAfterCancel);
    tabSuplementos->afterDelete = on(&TDM::tabSuplementosAfterDelete);
    tabSuplementos->onNewRecord = on(&TDM::tabSuplementosNewRecord);
    tabVentas->afterInsert = on(&TDM::tabVentasAfterInsert);
    tabVentas->afterPost = on(&TDM::tabVentasAfterPost);
    tabVentas->afterCancel = on(&TDM::tabVentasAfterCancel);
    tabCompras->afterInsert = on(&TDM::tabComprasAfterInsert);
    tabCompras->afterPost = on(&TDM::tabComprasAfterPost);
    tabCompras->afterCancel = on(&TDM::tabComprasAfterCancel);
    tabEstructura->afterCancel = on(&TDM::tabEstructuraAfterCancel);
    tabEstructura->onNewRecord = on(&TDM::tabEstructuraNewRecord);
    tabCostos->afterCancel = on(&TDM::tabCostosAfterCancel);
    tabCostos->onNewRecord = on(&TDM::tabCostosNewRecord);
    tabHac_Param->afterInsert = on(&TDM::tabHac_ParamAfterInsert);
    tabHac_Param->afterCancel = on(&TDM::tabHac_ParamAfterCancel);

    auto setText = [this](void (TDM::*h)(Field&, const QString&)) {
        return [this, h](Field& f, const QString& text) { (this->*h)(f, text); };
    };
    campo(*tabSuperficie, "SuperficieSuperficie").onSetText =
        setText(&TDM::tabSuperficieSuperficieSuperficieSetText);
    campo(*tabSuperficie, "SuperficieOcupacion").onSetText =
        setText(&TDM::tabSuperficieSuperficieOcupacionSetText);
    campo(*tabSuperficie, "SuperficieRac_Ha_Ano").onSetText =
        setText(&TDM::tabSuperficieSuperficieRac_Ha_AnoSetText);
    campo(*tabSuperficie, "SuperficieRac_Ha_Dia").onSetText =
        setText(&TDM::tabSuperficieSuperficieRac_Ha_DiaSetText);
    campo(*tabSuplementos, "SuperficieSuperficie").onSetText =
        setText(&TDM::tabSuplementosSuperficieSuperficieSetText);
    campo(*tabSuplementos, "SuperficieRac_Ha_Ano").onSetText =
        setText(&TDM::tabSuplementosSuperficieRac_Ha_AnoSetText);

    // A re-query or a close drops a pending edit without a cancel: its totals go too.
    for (DataSet* ds :
         {static_cast<DataSet*>(tabSuperficie), static_cast<DataSet*>(tabSuplementos)}) {
        connect(ds, &DataSet::stateChanged, this, [this, ds](DataSetState s) {
            if (s == DataSetState::Inactive)
                restaurarTotales(*ds);
            else if (s == DataSetState::Edit || s == DataSetState::Insert)
                olvidarTotales(*ds);  // a new edit starts from the totals as they are
        });
    }
}

// --- Totals of an edit in progress.

void TDM::escribirEtiqueta(EtiquetaTotal e) { emit TotalCambiado(e); }

void TDM::guardarTotalesAntesDeEditar(DataSet& ds) {
    if (&ds == tabSuperficie && !totalesForrajeAntes_)
        totalesForrajeAntes_ = {Totales.SuperficieTotal, Totales.SuperficieGanadera};
    else if (&ds == tabSuplementos && !totalSuplementosAntes_)
        totalSuplementosAntes_ = Totales.TotalSuplementacion;
}

void TDM::restaurarTotales(DataSet& ds) {
    if (&ds == tabSuperficie && totalesForrajeAntes_) {
        Totales.SuperficieTotal = totalesForrajeAntes_->SuperficieTotal;
        Totales.SuperficieGanadera = totalesForrajeAntes_->SuperficieGanadera;
        escribirEtiqueta(EtiquetaTotal::SupTot);
        escribirEtiqueta(EtiquetaTotal::SupGan);
        totalesForrajeAntes_.reset();
    } else if (&ds == tabSuplementos && totalSuplementosAntes_) {
        Totales.TotalSuplementacion = *totalSuplementosAntes_;
        escribirEtiqueta(EtiquetaTotal::Suplementacion);
        totalSuplementosAntes_.reset();
    }
}

void TDM::olvidarTotales(DataSet& ds) {
    if (&ds == tabSuperficie) totalesForrajeAntes_.reset();
    if (&ds == tabSuplementos) totalSuplementosAntes_.reset();
}

// The totals summed again from the rows, the edit in progress included: an adjustment in
// single precision would keep the trace of a large figure typed before.
void TDM::sumarSuperficies(DataSet& ds) {
    guardarTotalesAntesDeEditar(ds);
    SumarSuperficies(ds, Totales);
}

void TDM::sumarSuplementacion(DataSet& ds) {
    guardarTotalesAntesDeEditar(ds);
    SumarSuplementacion(ds, Totales);
    escribirEtiqueta(EtiquetaTotal::Suplementacion);
}

// The rations decide whether a resource feeds: the livestock area changes when they leave 0
// or come back to it.
void TDM::sumarGanadera(DataSet& ds) {
    const float antes = Totales.SuperficieGanadera;
    sumarSuperficies(ds);
    if (Totales.SuperficieGanadera != antes) escribirEtiqueta(EtiquetaTotal::SupGan);
}

// --- Dataset events.

void TDM::tabSuperficieAfterPost(DataSet& ds) {
    olvidarTotales(ds);
    emit FilaGuardada();
}

// The totals never show the figures of an abandoned edit.
void TDM::tabSuperficieAfterCancel(DataSet& ds) { restaurarTotales(ds); }

void TDM::tabSuperficieCalcFields(DataSet& ds) {
    // A supplement's price is per ton, a forage resource's per hectare.
    campo(ds, "CUnidad")
        .setAsString(campo(ds, "SuperficieOcupacion").asInteger() == 99 ? QStringLiteral("$/ton")
                                                                        : QStringLiteral("$/ha"));
}

// A new forage or supplement row of the current model: nothing grazed, fed or costed yet.
void TDM::valoresRecursoNuevo(DataSet& ds, bool costo, int ocupacion) {
    campo(ds, "SuperficieDatoID").setAsInteger(EstadoDatoID());
    campo(ds, "SuperficieSuperficie").setAsFloat(0);
    campo(ds, "SuperficieRac_Ha_Ano").setAsInteger(0);
    campo(ds, "SuperficieRac_Ha_Dia").setAsFloat(0);
    campo(ds, "SuperficieAmortiza").setAsBoolean(false);
    campo(ds, "SuperficieCosto").setAsBoolean(costo);
    campo(ds, "SuperficiePrecio").setAsFloat(0);
    campo(ds, "SuperficieOcupacion").setAsInteger(ocupacion);
    campo(ds, "SuperficieDuracion").setAsInteger(0);
}

void TDM::tabSuperficieNewRecord(DataSet& ds) {
    ExigirLugarParaFila(ds);
    valoresRecursoNuevo(ds, false, 12);
}

void TDM::tabSuplementosAfterPost(DataSet& ds) {
    olvidarTotales(ds);
    emit FilaGuardada();
}

void TDM::tabSuplementosAfterCancel(DataSet& ds) {
    restaurarTotales(ds);
    tabSuplementos->refresh();
}

void TDM::tabSuplementosAfterDelete(DataSet& ds) {
    olvidarTotales(ds);  // the deletion has taken the row's tons off already
    tabSuplementos->refresh();
}

void TDM::tabSuplementosNewRecord(DataSet& ds) {
    ExigirLugarParaFila(ds);
    valoresRecursoNuevo(ds, true, 99);
    emit SuplementoNuevo();
}

// A new production ("C") or structure ("E") cost of the current model: nothing costed yet,
// per hectare.
void TDM::valoresCostoNuevo(DataSet& ds, const QString& tipo) {
    campo(ds, "CostoDatoID").setAsInteger(EstadoDatoID());
    campo(ds, "CostoTipo").setAsString(tipo);
    campo(ds, "CostoPrecio").setAsFloat(0);
    campo(ds, "CostoUnidad").setAsString(QStringLiteral("$/ha"));
}

// The model's sale, purchase and category rows are fixed: a started insert goes at once, and
// the cancel re-reads the stored rows.
void TDM::tabVentasAfterInsert(DataSet& ds) { ds.cancel(); }

void TDM::tabVentasAfterPost(DataSet&) { emit FilaGuardada(); }

void TDM::tabVentasAfterCancel(DataSet&) { tabVentas->refresh(); }

void TDM::tabComprasAfterInsert(DataSet& ds) { ds.cancel(); }

void TDM::tabComprasAfterPost(DataSet&) { emit FilaGuardada(); }

void TDM::tabComprasAfterCancel(DataSet&) { tabCompras->refresh(); }

void TDM::tabEstructuraAfterCancel(DataSet&) { tabEstructura->refresh(); }

void TDM::tabEstructuraNewRecord(DataSet& ds) {
    ExigirLugarParaFila(ds);
    valoresCostoNuevo(ds, QStringLiteral("E"));
}

void TDM::tabCostosAfterCancel(DataSet&) { tabCostos->refresh(); }

void TDM::tabCostosNewRecord(DataSet& ds) {
    ExigirLugarParaFila(ds);
    valoresCostoNuevo(ds, QStringLiteral("C"));
}

void TDM::tabHac_ParamAfterInsert(DataSet& ds) { ds.cancel(); }

void TDM::tabHac_ParamAfterCancel(DataSet&) { tabHac_Param->refresh(); }

// --- Cell handlers. Each reads the text first, so that a refused text changes nothing.

void TDM::tabSuperficieSuperficieSuperficieSetText(Field& Sender, const QString& Text) {
    const float nuevo = leerDecimal(Text);
    DataSet& ds = Sender.dataSet();
    if (!ds.isEditing()) ds.edit();
    Sender.setAsFloat(nuevo);
    if (nuevo == 0) {
        // A resource without area feeds nothing.
        campo(ds, "SuperficieRac_Ha_Ano").setAsInteger(0);
        campo(ds, "SuperficieRac_Ha_Dia").setAsFloat(0);
    }
    sumarSuperficies(ds);
    escribirEtiqueta(EtiquetaTotal::SupTot);
    escribirEtiqueta(EtiquetaTotal::SupGan);
}

void TDM::tabSuperficieSuperficieOcupacionSetText(Field& Sender, const QString& Text) {
    if (Text.trimmed().isEmpty()) return;
    const float nuevo = leerDecimal(Text);
    if (!(nuevo >= 0 && nuevo < 13)) return;  // out of range: ignored without a word
    if (nuevo != std::nearbyint(nuevo))
        throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(Text));
    DataSet& ds = Sender.dataSet();
    if (!ds.isEditing()) ds.edit();
    Sender.setAsInteger(int(nuevo));
    // The months count only where the resource feeds.
    if (campo(ds, "SuperficieRac_Ha_Ano").asFloat() == 0) return;
    sumarSuperficies(ds);
    escribirEtiqueta(EtiquetaTotal::SupGan);
}

// The rations of a forage row typed per year or, with porDia, per day: the other figure
// follows through the months grazed.
void TDM::escribirRaciones(Field& Sender, float nuevo, bool porDia) {
    DataSet& ds = Sender.dataSet();
    if (!ds.isEditing()) ds.edit();
    const long double meses = campo(ds, "SuperficieOcupacion").asInteger();
    if (porDia) {
        if (meses != 0)
            campo(ds, "SuperficieRac_Ha_Ano").setAsInteger(entero(nuevo / (meses / 12 / 365)));
        Sender.setAsFloat(nuevo);
    } else {
        if (meses != 0)
            campo(ds, "SuperficieRac_Ha_Dia").setAsFloat(double(meses * nuevo / 12 / 365));
        Sender.setAsInteger(entero(nuevo));
    }
    sumarGanadera(ds);
}

void TDM::tabSuperficieSuperficieRac_Ha_AnoSetText(Field& Sender, const QString& Text) {
    escribirRaciones(Sender, leerRaciones(Text), false);
}

void TDM::tabSuperficieSuperficieRac_Ha_DiaSetText(Field& Sender, const QString& Text) {
    escribirRaciones(Sender, leerDecimal(Text), true);
}

void TDM::tabSuplementosSuperficieSuperficieSetText(Field& Sender, const QString& Text) {
    const float nuevo = leerDecimal(Text);
    DataSet& ds = Sender.dataSet();
    if (!ds.isEditing()) ds.edit();
    // Only a supplement that feeds counts, as in the full recomputation.
    const bool alimenta = campo(ds, "SuperficieRac_Ha_Ano").asFloat() != 0;
    Sender.setAsFloat(nuevo);
    if (nuevo == 0) campo(ds, "SuperficieRac_Ha_Ano").setAsInteger(0);
    if (alimenta) sumarSuplementacion(ds);
}

// A supplement's tons count from the moment its rations per ton leave 0, and stop when they
// come back to 0. The text is read by the field's own conversion.
void TDM::tabSuplementosSuperficieRac_Ha_AnoSetText(Field& Sender, const QString& Text) {
    DataSet& ds = Sender.dataSet();
    if (!ds.isEditing()) ds.edit();
    const bool alimentaba = Sender.asFloat() != 0;
    Sender.setAsString(Text);
    if ((Sender.asFloat() != 0) != alimentaba) sumarSuplementacion(ds);
}
