#pragma once
// Models with real prices in the window's file, for the comparison and the complete report.
#include <QStringList>

#include "FirstDatabase.h"
#include "MainWindowFixture.h"
#include "platform/dataset/SqlDataSet.h"

namespace comparados {

// Runs a statement on the window's file.
inline void Sql(MainWindowFixture& f, const QString& sql, const QVariantList& params = {}) {
    f.dm->EjecutarConsulta(*f.dm->qryCalculo, sql, params);
}

// Sales by weight, bulls bought per head, costs per head and per hectare, a priced pasture,
// land and improvements: the same for every model of the file.
inline void PonerPrecios(MainWindowFixture& f) {
    const std::tuple<const char*, const char*, double, double, double, const char*> hacienda[] = {
        {"V", "Toros", 650, 1500, 4, "$/kg"},       {"V", "Vacas", 420, 1200, 4, "$/kg"},
        {"V", "Vaquillonas", 300, 1600, 4, "$/kg"}, {"V", "Terneros", 180, 2000, 4, "$/kg"},
        {"V", "Terneras", 170, 1900, 4, "$/kg"},    {"C", "Toros", 600, 900000, 2, "$/cab"},
    };
    for (const auto& [cv, categoria, peso, precio, gastos, unidad] : hacienda)
        Sql(f,
            "UPDATE Haciendas SET HaciendaPeso=?, HaciendaPrecio=?, HaciendaGastos=?, "
            "HaciendaUnidad=? WHERE HaciendaCV=? AND HaciendaCategoria=?",
            {peso, precio, gastos, unidad, cv, QString::fromUtf8(categoria)});
    const std::tuple<const char*, double, const char*> costos[] = {
        {"Sanidad", 3500, "$/cab"}, {"Personal", 9000, "$/ha"}, {"Estructura", 6000, "$/ha"}};
    for (const auto& [nombre, precio, unidad] : costos)
        Sql(f, "UPDATE Costos SET CostoPrecio=?, CostoUnidad=? WHERE CostoNombre=?",
            {precio, unidad, QString::fromUtf8(nombre)});
    Sql(f, "UPDATE Datos SET DatoTierra=2500000, DatoMejoras=300000");
}

struct Modelo {
    const char* nombre;
    double hectareas;  // of natural pasture
    int edadServicio;  // item index of the service-age selector
    double prenez;
};

// Adds the models to the first database's "Modelo inicial", prices them all, and re-reads the
// file as the window does after a restore. Answers the names in list order (by name).
inline QStringList CrearModelos(MainWindowFixture& f, std::initializer_list<Modelo> modelos) {
    for (const Modelo& m : modelos) {
        const QString nombre = QString::fromUtf8(m.nombre);
        int id = 0;
        if (nombre == QLatin1String("Modelo inicial")) {
            id = f.dm->EstadoDatoID();
        } else {
            id = AgregarModeloPorDefecto(f.dbFile(), nombre);
        }
        Sql(f,
            "UPDATE Superficies SET SuperficieSuperficie=? WHERE SuperficieDatoID=? AND "
            "SuperficieNombre='Campo natural'",
            {m.hectareas, id});
        Sql(f, "UPDATE Datos SET DatoEdadServicio=?, DatoPorcPrenez=? WHERE DatoID=?",
            {m.edadServicio, m.prenez, id});
    }
    PonerPrecios(f);
    f.dm->ConectarBase();
    f.win->ActualizarModelo();
    QStringList nombres;
    for (f.dm->qryModelos->first(); !f.dm->qryModelos->eof(); f.dm->qryModelos->next())
        nombres << f.dm->qryModelos->fieldByName("DatoModeloNombre")->asString();
    f.dm->qryModelos->first();
    return nombres;
}

}  // namespace comparados
