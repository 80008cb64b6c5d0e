#pragma once
#include <QString>

// What the unit of a production cost multiplies its price by.
struct BasesUnidad {
    float cabezas = 0;   // "$/cab": head of the herd
    float ganadera = 0;  // "$/ha": ha of livestock area
    float vientres = 0;  // "$/vie": breeding females in service
};

// The yearly amount of a production cost of that price and unit, in extended precision: the
// unit without outer blanks and cut to five characters is compared exactly (letter case
// counts); any other unit costs nothing. Each caller rounds it as its sum needs.
long double CostoAnual(long double precio, const QString& unidad, const BasesUnidad& b);
