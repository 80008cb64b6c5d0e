#pragma once
#include <QString>

class TDM;

// The trade row of a livestock category of the current model (table Haciendas) and the pricing
// of a number of heads by it. Shared by the herd model's yearly flows and by the listings and
// charts that value sales and purchases.

// Conditions that pick the row of each category. Types and categories are matched in any letter
// case: an older file or a row typed by hand may say "v" or "terneros".
namespace CondicionHacienda {
inline const QString VentaToros =
    QStringLiteral("HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Toros' COLLATE NOCASE");
inline const QString VentaVacas =
    QStringLiteral("HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Vacas' COLLATE NOCASE");
inline const QString VentaVaquillonas = QStringLiteral(
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Vaquillonas' COLLATE NOCASE");
inline const QString VentaTerneros =
    QStringLiteral("HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Terneros' COLLATE NOCASE");
inline const QString VentaTerneras =
    QStringLiteral("HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Terneras' COLLATE NOCASE");
inline const QString CompraToros =
    QStringLiteral("HaciendaCV='C' COLLATE NOCASE AND HaciendaCategoria='Toros' COLLATE NOCASE");
// The purchase row that is not the bulls': the replacement heifers.
inline const QString CompraVaquillonas =
    QStringLiteral("HaciendaCV='C' COLLATE NOCASE AND HaciendaCategoria<>'Toros' COLLATE NOCASE");
}  // namespace CondicionHacienda

struct FilaHacienda {
    bool Encontrada = false;  // false: no row matched, every number 0 and the unit empty
    double Peso = 0;          // kg per head, as stored
    double Precio = 0;        // as stored
    QString Unidad;           // as stored
    double Gastos = 0;        // percent, as stored
    // Numbers the row leaves without a value (a new model's rows have none): a listing that
    // prints them as stored prints nothing there. All three when no row matched.
    bool PesoNulo = true, PrecioNulo = true, GastosNulo = true;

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

// The first row of the current model that meets condicion, read through the data module's
// scratch query qryCalculo2 (closed again before returning). Throws DataError.
FilaHacienda LeerFilaHacienda(TDM& dm, const QString& condicion);
