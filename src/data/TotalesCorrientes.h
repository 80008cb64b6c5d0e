#pragma once
#include <QLocale>
#include <QString>

class DataSet;

// The running totals of the current model shown on the design page. They are recomputed in
// full when a model is made current and again by the forage and supplement cell handlers
// while the user types; the calculations and the reports read them as they stand.
struct TotalesCorrientes {
    float SuperficieTotal = 0;      // ha of every forage resource
    float SuperficieGanadera = 0;   // ha x months / 12 of the resources that feed
    float TotalSuplementacion = 0;  // tons per year of the supplements that feed
};

// SuperficieTotal and SuperficieGanadera of the forage rows as they stand, a row being edited
// with its edit, the cursor left where it is: summed in row order and rounded to single
// precision after each row, so that a large figure once typed leaves no trace when it goes.
void SumarSuperficies(const DataSet& forrajes, TotalesCorrientes& totales);

// TotalSuplementacion of the supplement rows as they stand, in the same manner; the row
// `sinFila` (a row about to be deleted) left out.
void SumarSuplementacion(const DataSet& suplementos, TotalesCorrientes& totales, int sinFila = -1);

// Label texts of the three totals: "1.000 ha" (grouped whole number) and "15 ton" (F0).
QString TextoSupTot(float superficieTotal, const QLocale& loc = QLocale());
QString TextoSupGan(float superficieGanadera, const QLocale& loc = QLocale());
QString TextoSuplementacion(float totalSuplementacion, const QLocale& loc = QLocale());
