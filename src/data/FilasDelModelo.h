#pragma once
#include <QString>
#include <cstdint>

// The rows of the current model that the herd model and the reports read through the data
// module's named reads (TDM_Lecturas.cpp), as plain values: a number without a value reads 0
// and a text without one reads empty.

// The trade row of a livestock category, picked by direction and category.
enum class CondicionHacienda : uint8_t {
    VentaToros,
    VentaVacas,
    VentaVaquillonas,
    VentaTerneros,
    VentaTerneras,
    CompraToros,
    CompraVaquillonas,  // the purchase row that is not the bulls': the replacement heifers
    Cantidad            // not a row: how many there are
};

struct FilaHaciendaLeida {
    bool Encontrada = false;  // false: no row matched, every number 0 and the unit empty
    double Peso = 0;          // kg per head, as stored
    double Precio = 0;        // as stored
    QString Unidad;           // as stored
    double Gastos = 0;        // percent, as stored
    // Numbers the row leaves without a value (a new model's rows have none): a listing that
    // prints them as stored prints nothing there. All three when no row matched.
    bool PesoNulo = true, PrecioNulo = true, GastosNulo = true;
};

// The livestock categories of HacParams, by their codes (HacParamCategoria). The first eight
// are numbered as the herd model's share table numbers them.
enum class CategoriaHacienda : uint8_t {
    Toros,  // TOROS
    VacCC,  // VACCC
    VqRep,  // VQREP
    Vq1_2,  // VQ1_2
    Vq2_3,  // VQ2_3
    VacBu,  // VACBU
    VacIn,  // VACIN
    VcCut,  // VCCUT
    TerHe,  // TERHE
};

// What TDM::ParametroHacienda gives of a category: its weight (kg) or its equivalent-cow value
// (EV), per head.
enum class CifraHacienda : uint8_t { Kg, EV };

// The resource rows of a read: Superficies rows (a forage resource, or a supplement).
enum class Recursos : uint8_t {
    ConCosto,            // costed and not amortised, with an area (tons) and a price
    Amortizados,         // every amortised one, costed or not
    AmortizadosConVida,  // amortised, with an area and a useful life
    ConRaciones,         // with an area (tons) and rations
    Cantidad             // not a read: how many there are
};

// The cost rows of a read: Costos rows of a type.
enum class Costos : uint8_t {
    DeProduccion,
    DeEstructura,
    Cantidad  // not a type: how many there are
};

// A row of Costos.
struct CostoLeido {
    QString Nombre;
    double Precio = 0;
    QString Unidad;
};

// A row of Superficies: a forage resource, or a supplement (Ocupacion 99; its area is its tons
// a year and its rations are per ton).
struct RecursoLeido {
    QString Nombre;
    double Superficie = 0;
    double Raciones = 0;  // per ha (per ton) a year
    int Ocupacion = 0;    // months a year
    double Precio = 0;
    double Duracion = 0;  // useful life in years
};

// What a row of Superficies gives the forage supply: every forage resource and supplement is
// read, each only for what feeds (the supply runs several times in each recalculation).
struct OfertaLeida {
    double Superficie = 0;  // ha, or tons of a supplement
    double Raciones = 0;    // per ha (per ton) a year
    int Ocupacion = 0;      // months a year; 99 marks a supplement
};
