/*
 * Writes the rows a new model starts with. AgregarDatosPorDefecto must run first: it stores the
 * model's Datos row and returns its key, and AgregarDetallesPorDefecto needs that key to tie the
 * Superficies, Costos, Haciendas and HacParams rows to the model. Each detail table goes through
 * FilasNuevas, which points the one scratch query at the new model's rows of that table. It then
 * appends each row with the model column already set and stores it. Tables are written one after
 * another on the same query, which ends closed.
 */
#include "data/ModeloPorDefecto.h"

#include "data/ColumnasDatos.h"
#include "platform/dataset/SqlDataSet.h"

// These rows follow the order of CategoriaHacienda, so the first eight match the herd model's
// share table.
const CategoriaPorDefecto kCategoriasPorDefecto[9] = {
    {"TOROS", "Toros", 600, 1.2f},
    {"VACCC", "Vacas con cría", 400, 1.0f},
    {"VQREP", "Vaquillonas reposición", 160, 0.7f},
    {"VQ1_2", "Vaquillonas 1", 260, 0.8f},
    {"VQ2_3", "Vaquillonas 2", 320, 0.85f},
    {"VACBU", "Vacas vacías buenas", 400, 1.0f},
    {"VACIN", "Vacas de invernada", 400, 0.85f},
    {"VCCUT", "Vacas CUT", 400, 1.0f},
    {"TERHE", "Terneras", 160, 0.7f},
};

// The five sale rows come first, then the two purchase rows, in the order of CondicionHacienda.
// Sales start in "$/kg" and purchases in "$/cab", the first entry each grid's unit list offers.
const HaciendaPorDefecto kHaciendasPorDefecto[7] = {
    {"V", "Toros", "$/kg"},
    {"V", "Vacas", "$/kg"},
    {"V", "Vaquillonas", "$/kg"},
    {"V", "Terneros", "$/kg"},
    {"V", "Terneras", "$/kg"},
    {"C", "Toros", "$/cab"},
    {"C", "Vaquillonas reposición", "$/cab"},
};

namespace {

void set(DataSet& ds, const char* field, const QVariant& v) { ds.fieldByName(field)->setValue(v); }

// A text cell; nullptr leaves the column unset.
QVariant texto(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// The rows of one table appended for a new model through the scratch query, which is opened on
// that model's rows only (none yet).
class FilasNuevas {
public:
    // Table and column names are spliced into the SQL and the key is bound as a parameter. For a
    // model just created the select finds no rows, and opening it gives append a dataset to add
    // to.
    FilasNuevas(SqlDataSet& q, const char* tabla, const char* columnaModelo, int datoId)
        : q_(q), columnaModelo_(columnaModelo), datoId_(datoId) {
        q.close();
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(tabla, columnaModelo));
        q.setParams({datoId});
        q.open();
    }
    // Appends a row of the model with these cells, in this order (a null value leaves its
    // column unset), and stores it.
    void agregar(std::initializer_list<std::pair<const char*, QVariant>> celdas) {
        // The model column is written before the given cells, so no row is stored without its
        // owner.
        q_.append();
        set(q_, columnaModelo_, datoId_);
        for (const auto& [campo, valor] : celdas)
            if (!valor.isNull()) set(q_, campo, valor);
        q_.post();
    }

private:
    // The caller's scratch query, reused for every table. Its current SQL is replaced each time a
    // FilasNuevas is built.
    SqlDataSet& q_;
    const char* columnaModelo_;
    int datoId_;
};

// QVariant cells so that a null one leaves its column unset. Ocupacion, the months a year, is
// always given.
struct Recurso {
    const char* nombre;
    QVariant superficie, racAno, racDia, costo, amortiza;
    int ocupacion;
    QVariant duracion;
};

}  // namespace

// The name is written first, then every column that has a value for a new model. Integer columns
// take the value truncated by int(): EdadServicio 0 picks "15 meses" and VidaToros gets 6. The key
// is read after post, once the autonumber has been assigned.
int AgregarDatosPorDefecto(DataSet& datos, const QString& nombre) {
    datos.append();
    datos.fieldByName(NombreDato(Dato::ModeloNombre))->setValue(nombre);
    for (const ColumnaDatos& c : kColumnasDatos) {
        if (!c.nuevo) continue;
        set(datos, c.nombre,
            c.tipo == FieldType::Integer ? QVariant(int(*c.nuevo)) : QVariant(*c.nuevo));
    }
    datos.post();
    return datos.fieldByName(NombreDato(Dato::ID))->asInteger();
}

// Only "Campo natural" starts with an area (1000) and rations (100 per ha a year). The two
// pastures are costed and amortised, with useful lives of 5 and 10 years.
void AgregarDetallesPorDefecto(SqlDataSet& q, int datoId) {
    const QVariant nulo;
    // "Campo natural" keeps 0.27 rations per ha per day as a stored constant.
    const Recurso recursos[kRecursosForrajerosPorDefecto] = {
        {"Campo natural", 1000.0, 100, 0.27, nulo, nulo, 12, nulo},
        {"Pasturas de alto", nulo, nulo, nulo, true, true, 12, 5},
        {"Pasturas de bajo", nulo, nulo, nulo, true, true, 12, 10},
        {"Verdeos de invierno", nulo, nulo, nulo, true, nulo, 6, nulo},
        {"Verdeos de verano", nulo, nulo, nulo, true, nulo, 4, nulo},
        {"Rastrojos", nulo, nulo, nulo, nulo, nulo, 2, nulo},
        {"No ganadero", nulo, nulo, nulo, nulo, nulo, 12, nulo},
    };
    FilasNuevas superficies(q, "Superficies", "SuperficieDatoID", datoId);
    for (const Recurso& r : recursos)
        superficies.agregar({{"SuperficieNombre", texto(r.nombre)},
                             {"SuperficieSuperficie", r.superficie},
                             {"SuperficieRac_Ha_Ano", r.racAno},
                             {"SuperficieRac_Ha_Dia", r.racDia},
                             {"SuperficieCosto", r.costo},
                             {"SuperficieAmortiza", r.amortiza},
                             {"SuperficieOcupacion", r.ocupacion},
                             {"SuperficieDuracion", r.duracion}});

    struct Costo {
        const char* nombre;
        const char* tipo;
        const char* unidad;  // nullptr: left unset
    };
    // Four rows of type "C" then two of type "E". A null unit stays unset for the user to pick.
    const Costo costos[kCostosPorDefecto] = {
        {"Sanidad", "C", "$/cab"},      {"Personal", "C", nullptr},
        {"Otros gastos", "C", nullptr}, {"Otros gastos/vientre", "C", "$/vie"},
        {"Estructura", "E", nullptr},   {"Gastos varios", "E", nullptr},
    };
    FilasNuevas filasCostos(q, "Costos", "CostoDatoID", datoId);
    for (const Costo& c : costos)
        filasCostos.agregar({{"CostoTipo", texto(c.tipo)},
                             {"CostoNombre", texto(c.nombre)},
                             {"CostoUnidad", texto(c.unidad)}});

    FilasNuevas haciendas(q, "Haciendas", "HaciendaDatoID", datoId);
    for (const HaciendaPorDefecto& h : kHaciendasPorDefecto)
        haciendas.agregar({{"HaciendaCV", texto(h.cv)},
                           {"HaciendaCategoria", texto(h.categoria)},
                           {"HaciendaUnidad", texto(h.unidad)}});

    FilasNuevas categorias(q, "HacParams", "HacParamDatoID", datoId);
    for (const CategoriaPorDefecto& c : kCategoriasPorDefecto)
        // The double nearest to the single-precision constant, as the model stores it.
        categorias.agregar({{"HacParamCategoria", texto(c.codigo)},
                            {"HacParamNombre", texto(c.nombre)},
                            {"HacParamPeso", c.PesoPorDefecto},
                            {"HacParamEV", double(c.EVPorDefecto)}});
    // The scratch query is left closed, with its SQL still on HacParams.
    q.close();
}
