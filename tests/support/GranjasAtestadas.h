#pragma once
// Farms that crowd the reports, as statements on the first database's model: figures past
// 10,000,000 and up to single precision's largest value, a bull bought at 1,500,000 $/cab, 12
// and 55 production costs with long names, 200 forage resources.
#include <QString>
#include <QVariantList>
#include <functional>

using EjecutarSql = std::function<void(const QString& sql, const QVariantList& params)>;

struct GranjaAtestada {
    const char* nombre;
    double hectareas;    // of natural pasture
    double precioVacas;  // $/kg of the cows sold
    double precioToro;   // $/cab of the bull bought
    int costos;          // production cost items added
    int recursos = 0;    // forage resources added, every third one costed
};

inline const GranjaAtestada kGranjasAtestadas[] = {
    // 87 cows and more sold at 420 kg and 2,100 $/kg: sales past 10,000,000.
    {"grande", 12000, 2100, 1500000, 0},
    {"toro caro", 1000, 1200, 1500000, 0},
    {"12 costos", 1000, 1200, 900000, 12},
    {"55 costos", 12000, 2100, 1500000, 55},
    {"200 recursos", 1000, 1200, 900000, 12, 200},
    // Sums of 16 and more digits, heads and sums past single precision (in exponent form or
    // the dash), and every figure at single precision's largest value.
    {"mil millones", 1.2e9, 2100, 1500000, 12},
    {"enorme", 3e37, 2100, 1500000, 12},
    {"la mayor", 3.402823e38, 3.402823e38, 3.402823e38, 55},
};

// The name of the i-th cost added: some short, some longer than their column.
inline QString NombreCostoAtestado(int i) {
    switch (i % 4) {
        case 0:
            return QStringLiteral("Insumo %1").arg(i);
        case 1:
            return QStringLiteral("Insumo veterinario número %1").arg(i);
        case 2:
            return QStringLiteral("Suplemento mineral para las vacas de cría del lote norte %1")
                .arg(i);
        default:
            return QStringLiteral("Flete %1").arg(i);
    }
}

// Turns model `modelo` of a first database into the farm: prices on every trade row, heifers
// bought, costed and amortised pastures, production and structure costs, land, forage resources.
inline void PrepararGranja(const GranjaAtestada& g, int modelo, const EjecutarSql& sql) {
    sql("UPDATE Superficies SET SuperficieSuperficie=? WHERE SuperficieDatoID=? AND "
        "SuperficieNombre='Campo natural'",
        {g.hectareas, modelo});
    sql("UPDATE Superficies SET SuperficieSuperficie=?, SuperficieRac_Ha_Ano=200, "
        "SuperficiePrecio=30000 WHERE SuperficieDatoID=? AND SuperficieNombre='Pasturas de alto'",
        {g.hectareas / 10, modelo});
    sql("UPDATE Superficies SET SuperficieSuperficie=?, SuperficieRac_Ha_Ano=150, "
        "SuperficiePrecio=40000 WHERE SuperficieDatoID=? AND "
        "SuperficieNombre='Verdeos de invierno'",
        {g.hectareas / 20, modelo});
    struct Fila {
        const char* cv;
        const char* categoria;
        double peso, precio, gastos;
        const char* unidad;
    };
    const Fila filas[] = {
        {"V", "Toros", 650, 1500, 4, "$/kg"},
        {"V", "Vacas", 420, g.precioVacas, 4, "$/kg"},
        {"V", "Vaquillonas", 300, 1600, 4, "$/kg"},
        {"V", "Terneros", 180, 2000, 4, "$/kg"},
        {"V", "Terneras", 170, 1900, 4, "$/kg"},
        {"C", "Toros", 600, g.precioToro, 2, "$/cab"},
        {"C", "Vaquillonas reposición", 300, 950000, 2, "$/cab"},
    };
    for (const Fila& f : filas)
        sql("UPDATE Haciendas SET HaciendaPeso=?, HaciendaPrecio=?, HaciendaGastos=?, "
            "HaciendaUnidad=? WHERE HaciendaDatoID=? AND HaciendaCV=? AND HaciendaCategoria=?",
            {f.peso, f.precio, f.gastos, QString::fromUtf8(f.unidad), modelo,
             QString::fromUtf8(f.cv), QString::fromUtf8(f.categoria)});
    sql("UPDATE Datos SET DatoCompraVac=5, DatoTierra=2500000, DatoMejoras=300000 WHERE DatoID=?",
        {modelo});
    const std::pair<const char*, std::pair<double, const char*>> costos[] = {
        {"Sanidad", {3500, "$/cab"}},
        {"Personal", {5000, "$/ha"}},
        {"Otros gastos/vientre", {2500, "$/vie"}},
        {"Estructura", {6000, "$/ha"}},
        {"Gastos varios", {1500, "$/ha"}},
    };
    for (const auto& [nombre, precio] : costos)
        sql("UPDATE Costos SET CostoPrecio=?, CostoUnidad=? WHERE CostoDatoID=? AND "
            "CostoNombre=?",
            {precio.first, QString::fromUtf8(precio.second), modelo, QString::fromUtf8(nombre)});
    for (int i = 1; i <= g.costos; ++i)
        sql("INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, CostoUnidad) "
            "VALUES (?, 'C', ?, ?, ?)",
            {modelo, NombreCostoAtestado(i), 500.0 * ((i * 37) % 11 + 1),
             QString::fromUtf8(i % 2 ? "$/ha" : "$/cab")});
    // The resources in one statement: named "Lote i", "Pastura consociada del bajo i" and
    // "Rastrojo de maíz i" in turn.
    if (g.recursos > 0)
        sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
            "SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, "
            "SuperficieOcupacion, SuperficieAmortiza, SuperficieDuracion) SELECT ?, CASE i % 3 "
            "WHEN 0 THEN 'Lote ' || i WHEN 1 THEN 'Pastura consociada del bajo ' || i ELSE "
            "'Rastrojo de maíz ' || i END, 5 + i % 17, 80 + i % 41 * 10, 0.3, i % 3 = 0, "
            "2000 + i % 7 * 500, 12, 0, 0 FROM n",
            {g.recursos, modelo});
}
