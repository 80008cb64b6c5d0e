/*
 * Turns one cost amount into six texts by dividing it by the run's divisors, then writes them as
 * one appended row of the report table or as six report variables under a prefix. kSufijos lists
 * the variable suffixes in the same order as the CifrasCosto fields that FijarTotales reads.
 */
#include "reports/FilaCosto.h"

#include "data/TotalesCorrientes.h"
#include "platform/dataset/MemoryDataSet.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"

// A total past single precision has no figure to divide by.
float BasesCosto::A() const { return precision::Cifra(totales.SuperficieGanadera); }

namespace {

// a / d in Cn; empty when there is nothing to divide by.
QString Por(float a, float d, int decimales) {
    if (d == 0) return QString();
    // Widened to long double before dividing, so the quotient is not cut to float precision.
    return numfmt::formatC((long double)a / d, decimales);
}

// The empty first suffix makes the bare prefix hold the amount itself.
const char* const kSufijos[] = {"", "KG", "CAB", "VIENTRE", "HA", "PORC"};

}  // namespace

CifrasCosto Cifras(float a, const BasesCosto& b) {
    CifrasCosto c;
    c.importe = numfmt::formatC(a, 0);
    c.kg = Por(a, b.P, b.decimalesKg);
    // Per head, per female and per ha keep one decimal; only the kg column's decimals vary.
    c.cab = Por(a, b.H, 1);
    c.vientre = Por(a, b.V, 1);
    c.ha = Por(a, b.A(), 1);
    // Example: a = 250 with total = 1000 gives 25.0 with the % unit; a zero total leaves porc
    // empty.
    if (b.total != 0)
        c.porc = numfmt::withUnit(numfmt::formatC((long double)a / b.total * 100, 1),
                                  QStringLiteral("%"));
    return c;
}

void VaciarFilas(MemoryDataSet& vt) {
    if (!vt.active()) vt.open();
    vt.clearRows();
}

void AgregarFila(MemoryDataSet& vt, const QString& desc, const QString& tipo,
                 const CifrasCosto& c) {
    vt.append();
    vt.fieldByName(QStringLiteral("Desc"))->setAsString(desc);
    vt.fieldByName(QStringLiteral("Tipo"))->setAsString(tipo);
    vt.fieldByName(QStringLiteral("Importe"))->setAsString(c.importe);
    vt.fieldByName(QStringLiteral("Kg"))->setAsString(c.kg);
    vt.fieldByName(QStringLiteral("Cab"))->setAsString(c.cab);
    vt.fieldByName(QStringLiteral("Vientre"))->setAsString(c.vientre);
    vt.fieldByName(QStringLiteral("Ha"))->setAsString(c.ha);
    vt.fieldByName(QStringLiteral("Porc"))->setAsString(c.porc);
    vt.post();
}

void VaciarTotales(Report& fr, const QString& x) {
    for (const char* s : kSufijos) fr.setVariable(x + QLatin1String(s), QString());
}

void FijarTotales(Report& fr, const QString& x, const CifrasCosto& c) {
    const QString* textos[] = {&c.importe, &c.kg, &c.cab, &c.vientre, &c.ha, &c.porc};
    for (int i = 0; i < 6; ++i) fr.setVariable(x + QLatin1String(kSufijos[i]), *textos[i]);
}
