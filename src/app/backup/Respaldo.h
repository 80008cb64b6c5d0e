#pragma once
#include <QString>
#include <functional>

class Dialogs;

// What backup and restore need from the main window.
struct EntornoRespaldo {
    Dialogs& dialogs;
    QString DirTemporal;  // ends with "/"
    QString DirDatos;     // ends with "/"; holds "tulve.mdb"
    // Stores the grids' pending rows, then closes the database connection and every dataset on
    // it; when a row cannot be stored, throws with nothing closed.
    std::function<void()> CerrarBase;
    // Opens it again (the data module's ConectarBase); may throw (DataError, std::exception).
    std::function<void()> ConectarBase;
    // After a restore that replaced the database and reconnected: the caption as after a
    // change of model, then the area, supplement and indicator recalculation. May throw.
    std::function<void()> ActualizarTrasRecuperar;
    // First of all, once the user has confirmed: stores the text typed into an edit or an open
    // grid cell and not yet written, as leaving it does; false when its field refused it (the
    // user has been told), and the command ends with nothing done.
    std::function<bool()> GuardarEdicion;
};

enum class ResultadoRespaldo {
    Cancelado,  // the user said no or cancelled a dialog; nothing changed
    Hecho,      // backup written / database restored, and the connection open again
    Fallido,    // the user has been told why
};

// "Sistema" > "Copia de seguridad" > "Guardar": writes the database into a zip file of the
// user's choice holding the one entry "tulve.mdb".
ResultadoRespaldo GuardarCopiaSeguridad(EntornoRespaldo& entorno);

// "Sistema" > "Copia de seguridad" > "Recuperar": replaces the database by a file the program
// makes afresh from the rows of the "tulve.mdb" of a backup file, when each of them is one the
// program could have written (RehacerBaseRecuperada); the previous database is kept as
// "tulve.mdb.bak". A working database that could not be replaced by a writable file is told so
// before anything is done.
ResultadoRespaldo RecuperarCopiaSeguridad(EntornoRespaldo& entorno);
