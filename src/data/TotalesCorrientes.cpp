#include "data/TotalesCorrientes.h"

#include "platform/format/NumberFormat.h"

QString TextoSupTot(float superficieTotal, const QLocale& loc) {
    return numfmt::formatGrouped(superficieTotal, loc) + QStringLiteral(" ha");
}

QString TextoSupGan(float superficieGanadera, const QLocale& loc) {
    return numfmt::formatGrouped(superficieGanadera, loc) + QStringLiteral(" ha");
}

QString TextoSuplementacion(float totalSuplementacion, const QLocale& loc) {
    return numfmt::formatF(totalSuplementacion, 0, loc) + QStringLiteral(" ton");
}
