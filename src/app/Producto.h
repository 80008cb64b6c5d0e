#pragma once
#include <QString>

// Fixed texts of the product: window captions, the about box and the PDF documents use them.
inline const QString kTituloAplicacion = QStringLiteral("Tulve");
inline const QString kDominioWeb = QStringLiteral("www.tulve.com.ar");
inline const QString kDireccionWeb = QStringLiteral("https://www.tulve.com.ar");
