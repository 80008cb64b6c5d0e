#pragma once
#include "data/FilasDelModelo.h"

class TDM;

// The trade row of a livestock category of the current model (table Haciendas) and the pricing
// of a number of heads by it. Shared by the herd model's yearly flows and by the listings and
// charts that value sales and purchases.

// The row as the data module reads it, priced here.
struct FilaHacienda : FilaHaciendaLeida {
    // Priced by weight: the unit without outer blanks is exactly "$/kg" (letter case counts).
    bool PorKilo() const;
    // Gross amount of that many heads, in extended precision.
    long double Bruto(float cabezas) const;
};

// Gross and net (sale) or cost (purchase) of a number of heads, in single precision.
struct ImporteHacienda {
    float Bruto = 0;
    float Neto = 0;
};
// A sale's net amount: the commercial expenses are taken off.
ImporteHacienda ValorVenta(const FilaHacienda& fila, float cabezas);
// A purchase's cost: the commercial expenses are added.
ImporteHacienda ValorCompra(const FilaHacienda& fila, float cabezas);

// The first row of the current model that meets condicion (TDM::LeerHacienda). Throws
// DataError.
FilaHacienda LeerFilaHacienda(TDM& dm, CondicionHacienda condicion);
