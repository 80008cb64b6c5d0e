/*
 * Sums the forage and supplement rows of a dataset into TotalesCorrientes, and turns the three
 * totals into label texts. Each sum reads cells by row and column index through valueAt. After
 * each row it rounds through Simple, so the float fields are updated step by step. The text
 * functions show numfmt::kNoFigure for a total that precision::Desbordado flags, and otherwise add
 * the unit.
 */
#include "data/TotalesCorrientes.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/VariantNumber.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"

using precision::Simple;

namespace {

// A figure of a row as its field reads it: null reads 0.
long double cifra(const DataSet& ds, int fila, int columna) {
    const QVariant v = ds.valueAt(fila, columna);
    bool leida = false;
    return v.isNull() ? 0 : variantNumber(v, &leida);
}

}  // namespace

void SumarSuperficies(const DataSet& ds, TotalesCorrientes& totales) {
    // Both totals are reset before the active check, so an inactive dataset leaves them at 0.
    totales.SuperficieTotal = 0;
    totales.SuperficieGanadera = 0;
    if (!ds.active()) return;
    // Column indexes are looked up once, outside the loop.
    const int sup = ds.fieldByName(QStringLiteral("SuperficieSuperficie"))->index();
    const int rac = ds.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"))->index();
    const int ocu = ds.fieldByName(QStringLiteral("SuperficieOcupacion"))->index();
    for (int fila = 0; fila < ds.recordCount(); ++fila) {
        const long double superficie = cifra(ds, fila, sup);
        // Only a resource that feeds counts as livestock area.
        if (cifra(ds, fila, rac) != 0)
            totales.SuperficieGanadera =
                Simple(superficie * cifra(ds, fila, ocu) / 12 + totales.SuperficieGanadera);
        // The total area counts every row, whether or not it feeds.
        totales.SuperficieTotal = Simple(superficie + totales.SuperficieTotal);
    }
}

void SumarSuplementacion(const DataSet& ds, TotalesCorrientes& totales, int sinFila) {
    totales.TotalSuplementacion = 0;
    if (!ds.active()) return;
    const int sup = ds.fieldByName(QStringLiteral("SuperficieSuperficie"))->index();
    const int rac = ds.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"))->index();
    for (int fila = 0; fila < ds.recordCount(); ++fila) {
        // Only a supplement that feeds counts.
        if (fila != sinFila && cifra(ds, fila, rac) != 0)
            totales.TotalSuplementacion =
                Simple(totales.TotalSuplementacion + cifra(ds, fila, sup));
    }
}

QString TextoSupTot(float superficieTotal, const QLocale& loc) {
    // A total single precision cannot hold (stopped at its largest value) shows the dash.
    if (precision::Desbordado(superficieTotal)) return numfmt::kNoFigure;
    return numfmt::formatGrouped(superficieTotal, loc) + QStringLiteral(" ha");
}

QString TextoSupGan(float superficieGanadera, const QLocale& loc) {
    if (precision::Desbordado(superficieGanadera)) return numfmt::kNoFigure;
    return numfmt::formatGrouped(superficieGanadera, loc) + QStringLiteral(" ha");
}

QString TextoSuplementacion(float totalSuplementacion, const QLocale& loc) {
    if (precision::Desbordado(totalSuplementacion)) return numfmt::kNoFigure;
    // Rounded to whole tons (F0 formatting) before the unit is added.
    return numfmt::formatF(totalSuplementacion, 0, loc) + QStringLiteral(" ton");
}
