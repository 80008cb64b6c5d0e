#include "data/ModeloPorDefecto.h"

#include "data/ColumnasDatos.h"
#include "platform/dataset/SqlDataSet.h"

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

const HaciendaPorDefecto kHaciendasPorDefecto[7] = {
    {"V", "Toros", "$/kg"},       {"V", "Vacas", "$/kg"},
    {"V", "Vaquillonas", "$/kg"}, {"V", "Terneros", "$/kg"},
    {"V", "Terneras", "$/kg"},    {"C", "Toros", "$/cab"},
    {"C", "Vaquillonas reposición", "$/cab"},
};

namespace {

void set(DataSet& ds, const char* field, const QVariant& v) { ds.fieldByName(field)->setValue(v); }

// Opens a table's rows of the new model only (none yet): they are appended to it.
void reabrir(SqlDataSet& q, const char* tabla, const char* columnaModelo, int datoId) {
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(tabla, columnaModelo));
    q.setParams({datoId});
    q.open();
}

struct Recurso {
    const char* nombre;
    QVariant superficie, racAno, racDia, costo, amortiza;
    int ocupacion;
    QVariant duracion;
};

}  // namespace

int AgregarDatosPorDefecto(DataSet& datos, const QString& nombre) {
    datos.append();
    set(datos, "DatoModeloNombre", nombre);
    for (const ColumnaDatos& c : kColumnasDatos) {
        if (!c.nuevo) continue;
        set(datos, c.nombre,
            c.tipo == FieldType::Integer ? QVariant(int(*c.nuevo)) : QVariant(*c.nuevo));
    }
    datos.post();
    return datos.fieldByName("DatoID")->asInteger();
}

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
    reabrir(q, "Superficies", "SuperficieDatoID", datoId);
    for (const Recurso& r : recursos) {
        q.append();
        set(q, "SuperficieDatoID", datoId);
        set(q, "SuperficieNombre", QString::fromUtf8(r.nombre));
        if (!r.superficie.isNull()) set(q, "SuperficieSuperficie", r.superficie);
        if (!r.racAno.isNull()) set(q, "SuperficieRac_Ha_Ano", r.racAno);
        if (!r.racDia.isNull()) set(q, "SuperficieRac_Ha_Dia", r.racDia);
        if (!r.costo.isNull()) set(q, "SuperficieCosto", r.costo);
        if (!r.amortiza.isNull()) set(q, "SuperficieAmortiza", r.amortiza);
        set(q, "SuperficieOcupacion", r.ocupacion);
        if (!r.duracion.isNull()) set(q, "SuperficieDuracion", r.duracion);
        q.post();
    }

    struct Costo {
        const char* nombre;
        const char* tipo;
        const char* unidad;  // nullptr: left unset
    };
    const Costo costos[] = {
        {"Sanidad", "C", "$/cab"},      {"Personal", "C", nullptr},
        {"Otros gastos", "C", nullptr}, {"Otros gastos/vientre", "C", "$/vie"},
        {"Estructura", "E", nullptr},   {"Gastos varios", "E", nullptr},
    };
    reabrir(q, "Costos", "CostoDatoID", datoId);
    for (const Costo& c : costos) {
        q.append();
        set(q, "CostoDatoID", datoId);
        set(q, "CostoTipo", QString::fromUtf8(c.tipo));
        set(q, "CostoNombre", QString::fromUtf8(c.nombre));
        if (c.unidad) set(q, "CostoUnidad", QString::fromUtf8(c.unidad));
        q.post();
    }

    reabrir(q, "Haciendas", "HaciendaDatoID", datoId);
    for (const HaciendaPorDefecto& h : kHaciendasPorDefecto) {
        q.append();
        set(q, "HaciendaDatoID", datoId);
        set(q, "HaciendaCV", QString::fromUtf8(h.cv));
        set(q, "HaciendaCategoria", QString::fromUtf8(h.categoria));
        set(q, "HaciendaUnidad", QString::fromUtf8(h.unidad));
        q.post();
    }

    reabrir(q, "HacParams", "HacParamDatoID", datoId);
    for (const CategoriaPorDefecto& c : kCategoriasPorDefecto) {
        q.append();
        set(q, "HacParamDatoID", datoId);
        set(q, "HacParamCategoria", QString::fromUtf8(c.codigo));
        set(q, "HacParamNombre", QString::fromUtf8(c.nombre));
        set(q, "HacParamPeso", c.PesoPorDefecto);
        // The double nearest to the single-precision constant, as the model stores it.
        set(q, "HacParamEV", double(c.EVPorDefecto));
        q.post();
    }
    q.close();
}
