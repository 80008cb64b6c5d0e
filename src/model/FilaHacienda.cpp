#include "model/FilaHacienda.h"

#include "data/TDM.h"
#include "platform/format/Precision.h"

using precision::Simple;

bool FilaHacienda::PorKilo() const { return Unidad.trimmed() == QLatin1String("$/kg"); }

long double FilaHacienda::Bruto(float cabezas) const {
    const long double h = cabezas;
    return PorKilo() ? h * (long double)Peso * (long double)Precio : h * (long double)Precio;
}

ImporteHacienda ValorVenta(const FilaHacienda& fila, float cabezas) {
    const long double bruto = fila.Bruto(cabezas);
    return {Simple(bruto), Simple((100 - (long double)fila.Gastos) * bruto / 100)};
}

ImporteHacienda ValorCompra(const FilaHacienda& fila, float cabezas) {
    const long double bruto = fila.Bruto(cabezas);
    return {Simple(bruto), Simple(((long double)fila.Gastos + 100) * bruto / 100)};
}

FilaHacienda LeerFilaHacienda(TDM& dm, const QString& condicion) {
    SqlDataSet& q = *dm.qryCalculo2;
    dm.AbrirConsulta(q, QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=") +
                            QString::number(dm.EstadoDatoID()) + QStringLiteral(" AND ") +
                            condicion);
    FilaHacienda fila;
    q.first();
    if (!q.eof()) {
        const Field* peso = q.fieldByName(QStringLiteral("HaciendaPeso"));
        const Field* precio = q.fieldByName(QStringLiteral("HaciendaPrecio"));
        const Field* gastos = q.fieldByName(QStringLiteral("HaciendaGastos"));
        fila.Encontrada = true;
        fila.Peso = peso->asFloat();
        fila.Precio = precio->asFloat();
        fila.Unidad = q.fieldByName(QStringLiteral("HaciendaUnidad"))->asString();
        fila.Gastos = gastos->asFloat();
        fila.PesoNulo = peso->isNull();
        fila.PrecioNulo = precio->isNull();
        fila.GastosNulo = gastos->isNull();
    }
    q.close();
    return fila;
}
