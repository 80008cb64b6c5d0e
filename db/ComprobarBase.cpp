#include "ComprobarBase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>
#include <exception>
#include <future>

#include "BaseIntegra.h"
#include "ConexionPropia.h"
#include "CopiaDeFilas.h"
#include "FilasModelos.h"
#include "FirstDatabase.h"

namespace {

const QByteArray kFirma = QByteArrayLiteral("SQLite format 3\0");

bool filasComoLasDelPrograma(const QString& path) {
    try {
        return ConConexionPropia(path, [](const QString& conexion) {
            QSqlQuery q(QSqlDatabase::database(conexion, false));
            q.setForwardOnly(true);
            return FilasComoLasDelPrograma(q);
        });
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool CabeceraDeBaseConocida(const QByteArray& cabecera) {
    if (cabecera.size() < 100 || !cabecera.startsWith(kFirma)) return false;
    // The versions that write and read the file: 1 with a rollback journal, 2 with a log.
    for (const int i : {18, 19})
        if (cabecera[i] != 1 && cabecera[i] != 2) return false;
    return true;
}

std::optional<quint64> TamanoSegunCabecera(const QByteArray& cabecera) {
    if (cabecera.size() < 100 || !cabecera.startsWith(kFirma)) return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(cabecera.constData());
    const quint32 tamPagina = qFromBigEndian<quint16>(b + 16);
    const quint64 pagina = tamPagina == 1 ? 65536 : tamPagina;
    const quint32 cambios = qFromBigEndian<quint32>(b + 24);
    const quint32 paginas = qFromBigEndian<quint32>(b + 28);
    const quint32 valeParaCambio = qFromBigEndian<quint32>(b + 92);
    // The page count is only kept by writers that also stamp the change it belongs to.
    if (paginas == 0 || valeParaCambio != cambios) return std::nullopt;
    return pagina * paginas;
}

Copia RehacerBaseRecuperada(const QString& extraida, const QString& nueva) {
    if (!QFileInfo(extraida).isFile()) return Copia::Rechazada;
    // The check reads the pages of the tables the copy reads: they run side by side, so that
    // the restore costs little more than the copy alone, whatever else the file holds. Both
    // read the file as it lies, so neither waits for the other nor finds other rows.
    const QStringList tablas = TablasEsquema();
    auto integras = [extraida, tablas] { return TablasIntegras(extraida, tablas); };
    std::future<bool> integra;
    try {
        integra = std::async(std::launch::async, integras);
    } catch (const std::exception&) {
        // No thread to be had: one after the other.
    }
    const Copia copia = CopiarEnBaseNueva(extraida, nueva);
    const bool sana = integra.valid() ? integra.get() : integras();
    if (copia != Copia::Hecha) return copia;
    if (sana && filasComoLasDelPrograma(nueva)) return Copia::Hecha;
    QFile::remove(nueva);
    return Copia::Rechazada;
}
