#pragma once
#include <sqlite3.h>

#include <QString>
#include <memory>

// SQLite's C API on the files of a restore: the file taken out of a backup, read, and the file
// the restore makes. Shared by the copy (CopiaDeFilas) and the integrity checks (BaseIntegra).
namespace directa {

struct Rechazo {};  // not a database the program could have written, or one that does not read
struct DiscoLleno {};

struct CerrarConexion {
    void operator()(sqlite3* c) const { sqlite3_close_v2(c); }
};
using Conexion = std::unique_ptr<sqlite3, CerrarConexion>;
struct Finalizar {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, Finalizar>;

// No row of the program comes near it (a name of the longest the name box takes is under
// 100 kB): a value or row past it is refused as it is read, before it is held in memory.
constexpr int kLargoMaximo = 1 << 20;

// rc when it is a success; else throws DiscoLleno for a full disk, Rechazo for anything else.
int comprobar(int rc);
QString citado(const QString& nombre);  // an SQL name in double quotes
Sentencia preparar(sqlite3* c, const QString& sql);
void ejecutar(sqlite3* c, const QString& sql);  // every row, answers dropped
QString textoDe(sqlite3_stmt* s, int columna);

// A connection on which a backup's file may be read: nothing its schema declares may run with
// side effects, and no value past what the program stores is read. path may be a URI
// (ComoSeGuardo).
Conexion abrir(const QString& path, int flags);

// The URI of a file read as it lies: read-only, without taking or waiting for a lock, and
// without reading or writing a journal or log beside it (whatever mode its header states), so
// that every reading of it, together or one after the other, finds the same rows. For the file
// taken out of a backup, which nothing else writes.
QString ComoSeGuardo(const QString& path);

}  // namespace directa
