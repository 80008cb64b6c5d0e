#pragma once
#include <QVariant>

// A variant's number as QVariant::toDouble gives it, read straight for the types rows hold
// (whole numbers and doubles): a key looked up among thousands of rows is compared with each,
// and Qt's general conversion costs more than the rest of the look-up.
inline double variantNumber(const QVariant& v, bool* ok) {
    switch (v.typeId()) {
        case QMetaType::Int:
            *ok = true;
            return *static_cast<const int*>(v.constData());
        case QMetaType::LongLong:
            *ok = true;
            return double(*static_cast<const qlonglong*>(v.constData()));
        case QMetaType::Double:
            *ok = true;
            return *static_cast<const double*>(v.constData());
        default:
            return v.toDouble(ok);
    }
}
