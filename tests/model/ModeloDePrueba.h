#pragma once
#include <QString>
#include <QVariant>

#include "data/TotalesCorrientes.h"
#include "model/CalcularTotales.h"
#include "model/Calculos.h"
#include "support/db/TempDatabase.h"

// A fresh first database (one model with the defaults: "Campo natural" 1000 ha, 100 rations per
// ha per year, 12 months) with a connected data module, the running totals and the calculations.
// The service-age selector is played by `indice`.
struct ModeloDePrueba {
    ConnectedDM c;
    TotalesCorrientes totales;
    int indice = EdadServicio15;
    Calculos calc{*c.dm, totales, [this] { return indice; }};

    ModeloDePrueba() { Recalcular(); }

    TDM& dm() { return *c.dm; }
    int id() { return dm().EstadoDatoID(); }

    // Runs a statement on the file; call Recalcular() when the grids' rows matter.
    void Sql(const QString& sql, const QVariantList& params = {}) {
        dm().EjecutarConsulta(*dm().qryCalculo, sql, params);
    }
    // Re-queries the model's rows and recomputes the totals, as a model switch does.
    void Recalcular() {
        dm().FiltrarModeloActual();
        CalcularSuperficies(dm(), totales);
        CalcularSuplementacion(dm(), totales);
    }
    // Sets a field of the current Datos row as an edit does when it is left: not stored.
    void Fijar(const char* campo, const QVariant& valor) {
        if (!dm().tabDatos->isEditing()) dm().tabDatos->edit();
        dm().tabDatos->fieldByName(campo)->setValue(valor);
    }
    // Sets columns of the model's trade row of that direction and category.
    void Hacienda(const char* cv, const char* categoria, QVariant peso, QVariant precio,
                  QVariant gastos, QVariant unidad) {
        Sql("UPDATE Haciendas SET HaciendaPeso=?, HaciendaPrecio=?, HaciendaGastos=?, "
            "HaciendaUnidad=? WHERE HaciendaDatoID=? AND HaciendaCV=? AND HaciendaCategoria=?",
            {peso, precio, gastos, unidad, id(), cv, QString::fromUtf8(categoria)});
    }
    void Superficie(const char* nombre, const QString& asignaciones, const QVariantList& valores) {
        QVariantList p = valores;
        p << id() << QString::fromUtf8(nombre);
        Sql("UPDATE Superficies SET " + asignaciones +
                " WHERE SuperficieDatoID=? AND SuperficieNombre=?",
            p);
    }
    void AgregarSuperficie(const QString& nombre, double superficie, int raciones, int ocupacion,
                           bool costo = false, double precio = 0) {
        Sql("INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
            "SuperficieRac_Ha_Ano, SuperficieOcupacion, SuperficieCosto, SuperficiePrecio) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id(), nombre, superficie, raciones, ocupacion, costo ? 1 : 0, precio});
    }
    void Costo(const char* nombre, QVariant precio, QVariant unidad) {
        Sql("UPDATE Costos SET CostoPrecio=?, CostoUnidad=? WHERE CostoDatoID=? AND CostoNombre=?",
            {precio, unidad, id(), QString::fromUtf8(nombre)});
    }
};
