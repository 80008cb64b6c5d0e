#pragma once
#include <QString>
#include <iterator>

class DataSet;
class SqlDataSet;

// The figures and rows a new model starts with. The first database and the "Nuevo modelo"
// command both take them from here.

// Category parameter defaults, in the order the rows are made.
struct CategoriaPorDefecto {
    const char* codigo;
    const char* nombre;
    int PesoPorDefecto;  // kg per head
    float EVPorDefecto;  // equivalent cows per head (single precision, stored as such)
};
extern const CategoriaPorDefecto kCategoriasPorDefecto[9];

// Sale ("V") and purchase ("C") rows, in the order the rows are made.
struct HaciendaPorDefecto {
    const char* cv;
    const char* categoria;
    const char* unidad;
};
extern const HaciendaPorDefecto kHaciendasPorDefecto[7];

// Forage resources and costs a new model starts with.
constexpr int kRecursosForrajerosPorDefecto = 7;
constexpr int kCostosPorDefecto = 6;

// The rows a new model adds to the file: its Datos row and its detail rows.
constexpr int kFilasDeModeloNuevo = 1 + kRecursosForrajerosPorDefecto + kCostosPorDefecto +
                                    int(std::size(kHaciendasPorDefecto)) +
                                    int(std::size(kCategoriasPorDefecto));

// Appends the Datos row of a new model through a dataset open on Datos, with the name and the
// figures of a new model (kColumnasDatos), stores it and answers its DatoID. Columns the
// defaults leave unset stay null.
int AgregarDatosPorDefecto(DataSet& datos, const QString& nombre);

// Appends the forage, cost, trade and category rows of model datoId through the scratch query,
// which is reopened on each table in turn; each row is stored before the next one.
void AgregarDetallesPorDefecto(SqlDataSet& scratch, int datoId);
