// Yearly flows of the herd: kilograms produced, sales and purchases, costs and amortisation.
#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "model/FilaHacienda.h"
#include "platform/format/Precision.h"

using precision::Redondear;
using precision::Simple;

namespace {

// Sale rows in the order they are counted.
const QString kVentas[5] = {
    CondicionHacienda::VentaToros,       CondicionHacienda::VentaVacas,
    CondicionHacienda::VentaVaquillonas, CondicionHacienda::VentaTerneros,
    CondicionHacienda::VentaTerneras,
};

}  // namespace

long double Calculos::TorosPorVida(long double toros, float vidaToros) {
    if (vidaToros == 0) return 0;
    return toros / vidaToros;
}

long double Calculos::PesoHacienda(const QString& condicion) {
    return LeerFilaHacienda(dm_, condicion).Peso;
}

// The yearly sales of cows, fattened heifers, male and female calves, in that order.
void Calculos::VentasSinToros(float escala, float vientres, float ventas[4]) {
    const long double e = escala;
    const long double v = vientres;
    const long double vaquillonas = Vaquillonas(escala, vientres);
    const long double propia = PorcentajeReposicionPropia();
    const long double machos = Redondear(LeerPorcDTT() / 100.0L * v / 2);
    ventas[0] = Simple(
        Redondear(((((long double)PorcentajeNoDestetan() - LeerMortandad()) + LeerPorcCUT()) -
                   PorcentajeSegundoServicio()) *
                  e));
    ventas[1] = Simple(vaquillonas);
    ventas[2] = Simple(machos);
    ventas[3] = Simple(Redondear((machos - vaquillonas) - propia * e));
}

float Calculos::ProduccionKg() {
    const float escala = EscalaRodeo();
    const long double e = escala;
    // Here the herd's bulls are rounded and the yearly quotient is kept with its fraction.
    const float toros = Simple(TorosPorVida(Redondear(LeerPorcToros() * e), LeerVidaToros()));
    float ventas[5] = {toros};
    VentasSinToros(escala, Vientres(escala), ventas + 1);
    const float compraVaquillonas = Simple(Redondear(LeerCompraVaq() * e));

    float kilos = 0;
    for (int i = 0; i < 5; ++i) {
        if (ventas[i] == 0) continue;
        // The bulls' condition keeps its leading blank.
        const QString condicion = (i == 0 ? QStringLiteral(" ") : QString()) + kVentas[i];
        kilos = Simple(kilos + PesoHacienda(condicion) * ventas[i]);
    }
    if (toros != 0) kilos = Simple(kilos - PesoHacienda(CondicionHacienda::CompraToros) * toros);
    if (compraVaquillonas != 0)
        kilos =
            Simple(kilos - PesoHacienda(CondicionHacienda::CompraVaquillonas) * compraVaquillonas);
    return kilos;
}

float Calculos::IngresoVentas() {
    const float escala = EscalaRodeo();
    const long double e = escala;
    // Here the yearly bulls are rounded to whole heads.
    float ventas[5] = {Simple(Redondear(TorosPorVida(LeerPorcToros() * e, LeerVidaToros())))};
    VentasSinToros(escala, Vientres(escala), ventas + 1);

    float ingreso = 0;
    for (int i = 0; i < 5; ++i) {
        const long double n = ventas[i];
        if (n == 0) continue;
        const FilaHacienda f = LeerFilaHacienda(dm_, kVentas[i]);
        const long double peso = f.Peso, precio = f.Precio, gastos = f.Gastos;
        const float importe = f.PorKilo() ? Simple(peso * n * precio * (100 - gastos) / 100)
                                          : Simple(precio * n * (100 - gastos) / 100);
        ingreso = Simple(ingreso + (long double)importe);
    }
    return ingreso;
}

float Calculos::CostoCompras() {
    const long double e = EscalaRodeo();
    const float compras[2] = {
        Simple(Redondear(TorosPorVida(LeerPorcToros() * e, LeerVidaToros()))),
        Simple(Redondear(LeerCompraVaq() * e)),
    };
    const QString condiciones[2] = {CondicionHacienda::CompraToros,
                                    CondicionHacienda::CompraVaquillonas};

    float costo = 0;
    for (int i = 0; i < 2; ++i) {
        const long double n = compras[i];
        if (n == 0) continue;
        const FilaHacienda f = LeerFilaHacienda(dm_, condiciones[i]);
        const long double peso = f.Peso, precio = f.Precio, gastos = f.Gastos;
        const float importe = f.PorKilo() ? Simple(peso * n * precio * (gastos + 100) / 100)
                                          : Simple(precio * n * (gastos + 100) / 100);
        costo = Simple(costo + (long double)importe);
    }
    return costo;
}

float Calculos::CostosProduccion() {
    const float escala = EscalaRodeo();
    const float vientres = Vientres(escala);
    const long double cabezas = Cabezas(escala, vientres);
    const long double ganadera = totales_.SuperficieGanadera;
    const QString id = IdModelo();
    SqlDataSet& q = *dm_.qryCalculo;

    float costo = 0;
    dm_.AbrirConsulta(
        q, "SELECT * FROM Costos WHERE CostoDatoID=" + id + " AND CostoTipo='C' COLLATE NOCASE;");
    Field* precio = q.fieldByName(QStringLiteral("CostoPrecio"));
    Field* unidad = q.fieldByName(QStringLiteral("CostoUnidad"));
    for (q.first(); !q.eof(); q.next()) {
        const QString u = unidad->asString().trimmed().left(5);
        long double base;
        if (u == QLatin1String("$/cab"))
            base = cabezas;
        else if (u == QLatin1String("$/ha"))
            base = ganadera;
        else if (u == QLatin1String("$/vie"))
            base = vientres;
        else
            continue;
        costo = Simple(costo + precio->asFloat() * base);
    }

    // Costed resources that are not amortised: forage per ha, supplements per ton.
    dm_.AbrirConsulta(q, "SELECT * FROM Superficies WHERE SuperficieDatoID=" + id + " AND " +
                             "SuperficieSuperficie<>0 AND SuperficieCosto=1 AND "
                             "SuperficieAmortiza=0 AND SuperficiePrecio<>0");
    Field* precioSup = q.fieldByName(QStringLiteral("SuperficiePrecio"));
    Field* superficie = q.fieldByName(QStringLiteral("SuperficieSuperficie"));
    for (q.first(); !q.eof(); q.next())
        costo = Simple(costo + (long double)precioSup->asFloat() * superficie->asFloat());
    q.close();
    return costo;
}

// Every structure cost is per ha of livestock area, whatever its unit says.
float Calculos::GastosEstructura() {
    const long double ganadera = totales_.SuperficieGanadera;
    SqlDataSet& q = *dm_.qryCalculo;
    dm_.AbrirConsulta(
        q, "SELECT * FROM Costos WHERE CostoTipo='E' COLLATE NOCASE AND CostoDatoID=" + IdModelo());
    Field* precio = q.fieldByName(QStringLiteral("CostoPrecio"));
    float gastos = 0;
    for (q.first(); !q.eof(); q.next()) gastos = Simple(gastos + precio->asFloat() * ganadera);
    q.close();
    return gastos;
}

// The statement leaves out a useful life of 0.
float Calculos::AmortizacionAnual() {
    SqlDataSet& q = *dm_.qryCalculo2;
    dm_.AbrirConsulta(q, "SELECT * FROM Superficies WHERE SuperficieDatoID=" + IdModelo() +
                             " AND " + "SuperficieSuperficie<>0 AND SuperficieAmortiza=1 " +
                             "AND SuperficieDuracion<>0");
    Field* precio = q.fieldByName(QStringLiteral("SuperficiePrecio"));
    Field* superficie = q.fieldByName(QStringLiteral("SuperficieSuperficie"));
    Field* duracion = q.fieldByName(QStringLiteral("SuperficieDuracion"));
    float amortizacion = 0;
    for (q.first(); !q.eof(); q.next())
        amortizacion = Simple(amortizacion + (long double)precio->asFloat() *
                                                 superficie->asFloat() / duracion->asFloat());
    q.close();
    return amortizacion;
}
