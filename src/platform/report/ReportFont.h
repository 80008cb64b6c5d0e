#pragma once
#include <QFont>
#include <QString>

#include "platform/report/FontSpec.h"

class QPaintDevice;

// The installed family that prints a layout's family: the family itself when installed, else
// its metric-compatible stand-in (Arial -> Liberation Sans, Times New Roman -> Liberation Serif,
// Courier New -> Liberation Mono).
QString resolvedFontFamily(const QString& family);

// A font of spec's size for drawing at unitsPerMm device units per millimetre on device,
// whatever the device's own resolution (screen, image, printer or PDF).
QFont reportFont(const FontSpec& spec, double unitsPerMm, const QPaintDevice* device);
