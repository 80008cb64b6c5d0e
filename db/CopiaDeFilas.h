#pragma once
#include <QString>

enum class Copia { Hecha, Rechazada, SinEspacio };

// Makes the database file destino (replacing one of that name) from db/schema.sql and copies
// into it, table by table and column by column, the rows of the database origen, each value
// held to its column's rule (ReglasColumnas). origen is read as it lies (directa::ComoSeGuardo),
// each table from its own b-tree, none of its indexes read. The new file numbers the rows anew,
// in the order of their keys: each detail row goes with its model, and the current-model row
// names the same model under its new key. A model's cows to replace are worked out again from
// its rates, as the recalculation does (PorcentajeReponerDe), where the backup holds a figure.
// Rechazada at the first value no command or cell could have stored, a table missing or not a plain
// table or with computed columns, more than 1,000,000 rows in all, a column missing, a detail row
// of no model, a file whose texts are not UTF-8 (the program writes no other) or one that does not
// read; SinEspacio when destino's disk is full. Other tables, columns, indexes, triggers and views
// of origen are left behind. destino is removed unless Hecha.
Copia CopiarEnBaseNueva(const QString& origen, const QString& destino);
