/*
 * Hands out connection names numbered by one process-wide atomic counter.
 */
#include "ConexionPropia.h"

#include <QAtomicInt>

QString NombreConexionPropia() {
    static QAtomicInt n;
    return QStringLiteral("tulve-propia-%1").arg(n.fetchAndAddRelaxed(1));
}
