#include "platform/dataset/MemoryDataSet.h"

std::vector<QVector<QVariant>> MemoryDataSet::loadRows() {
    // Opening starts empty; a refresh keeps what is held.
    return active() ? currentRows() : std::vector<QVector<QVariant>>{};
}

void MemoryDataSet::clearRows() {
    if (!active())
        throw DataError(
            QStringLiteral("No se puede realizar esta operación en un conjunto de datos cerrado"));
    discardRows();
}
