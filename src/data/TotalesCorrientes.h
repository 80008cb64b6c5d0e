#pragma once
#include <QLocale>
#include <QString>

// The running totals of the current model shown on the design page. They are recomputed in
// full when a model is made current and adjusted by the forage and supplement cell handlers
// while the user types; the calculations and the reports read them as they stand.
struct TotalesCorrientes {
    float SuperficieTotal = 0;      // ha of every forage resource
    float SuperficieGanadera = 0;   // ha x months / 12 of the resources that feed
    float TotalSuplementacion = 0;  // tons per year of the supplements that feed
};

// Label texts of the three totals: "1.000 ha" (grouped whole number) and "15 ton" (F0).
QString TextoSupTot(float superficieTotal, const QLocale& loc = QLocale());
QString TextoSupGan(float superficieGanadera, const QLocale& loc = QLocale());
QString TextoSuplementacion(float totalSuplementacion, const QLocale& loc = QLocale());
