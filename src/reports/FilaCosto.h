#pragma once
#include <QString>

class MemoryDataSet;
class Report;
struct TotalesCorrientes;

// What the cost listings share: one amount shown as it is and per kg produced, per head, per
// breeding female, per ha of livestock area and as a share of a whole; the report rows they
// hand to their layouts; their total variables.

// The divisors of a run, read once at its start; the livestock area is read at each use.
struct BasesCosto {
    const TotalesCorrientes& totales;
    float P = 0;          // kg of beef produced
    float H = 0;          // head of the herd
    float V = 0;          // breeding females in service
    float total = 0;      // the whole the share column is taken of
    int decimalesKg = 1;  // the "$/kg" column's decimals
    float A() const;      // ha of livestock area
};

// The six texts of an amount; a column whose divisor is 0 is empty.
struct CifrasCosto {
    QString importe, kg, cab, vientre, ha, porc;
};
CifrasCosto Cifras(float a, const BasesCosto& b);

// Opens the report-row table when closed and empties it.
void VaciarFilas(MemoryDataSet& vt);
// Appends and posts one report row.
void AgregarFila(MemoryDataSet& vt, const QString& desc, const QString& tipo, const CifrasCosto& c);

// The total variables X, XKG, XCAB, XVIENTRE, XHA and XPORC.
void VaciarTotales(Report& fr, const QString& x);
void FijarTotales(Report& fr, const QString& x, const CifrasCosto& c);
