#pragma once
// Which columns of a grid its viewport does not show whole.
#include <QStringList>

#include "platform/widgets/DbGrid.h"

inline QStringList cutColumns(DbGrid* g) {
    QStringList cut;
    const int room = g->viewport()->width();
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->columnViewportPosition(c) < 0 ||
            g->columnViewportPosition(c) + g->columnWidth(c) > room)
            cut << g->columns()[c].heading();
    return cut;
}
