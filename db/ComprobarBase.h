#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "CopiaDeFilas.h"

// Whether the first 100 bytes of a file are the header of an SQLite database of a file format
// this program writes (a newer one would open read-only, or not at all).
bool CabeceraDeBaseConocida(const QByteArray& cabecera);

// The size of the SQLite database whose first 100 bytes are cabecera, as its header states it
// (page size times page count); nothing when the bytes are no SQLite header or the count is
// not kept there (files of SQLite before 3.7).
std::optional<quint64> TamanoSegunCabecera(const QByteArray& cabecera);

// Makes nueva, the database that is to take the working one's place, out of extraida, a
// database taken out of a backup: a fresh file of db/schema.sql holding extraida's rows, each
// value held to the rules of its column (CopiarEnBaseNueva). Hecha only when moreover
// - the tables extraida's rows are taken from pass SQLite's check (TablasIntegras);
// - the rows of each model are as the program keeps them, and the one current-model row names
//   a model (FilasComoLasDelPrograma, on nueva).
// extraida is read as it lies (directa::ComoSeGuardo): in whatever journal mode, no journal or
// log beside it is read. Whatever else it carries (its schema's text, its header, page size,
// encoding, free pages, journal mode, other tables, indexes, triggers, views, its keys and
// autonumbers) stays behind, unread.
// nueva is removed unless Hecha.
Copia RehacerBaseRecuperada(const QString& extraida, const QString& nueva);
