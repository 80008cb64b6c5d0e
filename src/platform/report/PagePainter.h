#pragma once
#include <QPointF>

#include "platform/report/PreparedDocument.h"

class QPainter;

// Draws prepared pages; the one painter of the preview, the printer and the PDF.
namespace PagePainter {

// Draws page with its top-left corner at origin, at unitsPerMm device units per millimetre.
// highlightText, when not -1, is the index of a text drawn on a marker colour (a Find hit).
// The paper itself is not filled.
void paint(QPainter& painter, const PreparedPage& page, QPointF origin, double unitsPerMm,
           int highlightText = -1);

}  // namespace PagePainter
