#include "data/TotalesCorrientes.h"

#include "platform/format/NumberFormat.h"

QString TextoSupTot(float superficieTotal, const QLocale& loc) {
    // A total single precision cannot hold (stopped at its largest value) shows the dash.
    if (precision::Desbordado(superficieTotal)) return numfmt::kNoFigure;
    return numfmt::formatGrouped(superficieTotal, loc) + QStringLiteral(" ha");
}

QString TextoSupGan(float superficieGanadera, const QLocale& loc) {
    if (precision::Desbordado(superficieGanadera)) return numfmt::kNoFigure;
    return numfmt::formatGrouped(superficieGanadera, loc) + QStringLiteral(" ha");
}

QString TextoSuplementacion(float totalSuplementacion, const QLocale& loc) {
    if (precision::Desbordado(totalSuplementacion)) return numfmt::kNoFigure;
    return numfmt::formatF(totalSuplementacion, 0, loc) + QStringLiteral(" ton");
}
