#pragma once
#include <QString>
#include <optional>
#include <variant>

// What each column of db/schema.sql can hold: the values the program's commands, cells, edits
// and pick lists can leave there, and nothing else. The restore holds every value of a backup to
// these rules.

// Bytes, or a text that is not valid in its encoding: never a value of the program.
struct BytesSueltos {};

// A value as read from a database file.
using ValorLeido = std::variant<std::monostate, qint64, double, QString, BytesSueltos>;
// A value as the program stores it: null, a whole number, a figure or a text.
using Valor = std::variant<std::monostate, qint64, double, QString>;

enum class ClaseColumna {
    ClaveModelo,   // a model's own key, which the model columns name
    Clave,         // a detail row's own key
    Modelo,        // the key of the model a row belongs to, or of the current model
    NombreModelo,  // a model's name: the name rule, never empty
    Texto,         // text within the length the column declares
    Entero,        // a whole number within 32 bits
    SiNo,          // 0 or 1, never empty
    Cifra,         // a figure typed into a cell or an edit: within single precision
    // A figure the replacement split works out from typed and derived single-precision ones (a
    // product of two, differences): 0, or of a magnitude a product of two single-precision
    // figures has, from FLT_TRUE_MIN² to FLT_MAX².
    Calculada,
    // A result of the recalculation, written in single precision: a figure single precision
    // holds exactly, its smallest (subnormal) ones too. The copy works it out again.
    Recalculada,
};

struct ReglaColumna {
    const char* columna;
    ClaseColumna clase;
    bool nula = true;      // may be empty (null)
    bool negativa = true;  // a figure may be below 0
    // The values the column takes besides (pick lists, ranges); null: any of its class.
    bool (*admite)(const Valor&) = nullptr;
};

// The rule of a column of db/schema.sql, by name (the names are unique across the tables);
// nullptr for a column it does not know.
const ReglaColumna* ReglaDe(const QString& columna);

// The value v stands for in a column of that rule, whose declared text length is largo (0:
// none), as the program stores it; nothing when no command or cell could have stored it. A key
// or a model's key comes out as the number read: the restore gives it its new place.
std::optional<Valor> Admitir(const ReglaColumna& regla, const ValorLeido& v, int largo);
