#pragma once
#include <QStringList>

// What the pick lists of the grids and the service-age selector offer: the only values those
// columns take, as no key types into them.

// Price units of a sale and of a purchase (HaciendaUnidad), in the order each grid lists them.
inline const QStringList kUnidadesVenta = {QStringLiteral("$/kg"), QStringLiteral("$/cab")};
inline const QStringList kUnidadesCompra = {QStringLiteral("$/cab"), QStringLiteral("$/kg")};

// Units of a production cost (CostoUnidad).
inline const QStringList kUnidadesCosto = {QStringLiteral("$/ha"), QStringLiteral("$/cab"),
                                           QStringLiteral("$/vie")};

// Ages at first service; DatoEdadServicio holds the index of the one chosen.
inline const QStringList kEdadesServicio = {
    QStringLiteral("15 meses"), QStringLiteral("24-27 meses"), QStringLiteral("32 o más meses")};
