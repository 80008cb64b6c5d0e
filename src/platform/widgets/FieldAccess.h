#pragma once
#include <QChar>
#include <QLocale>
#include <QString>
#include <QVariant>

class Field;

// Reading a field on any row of its dataset without moving the cursor, and the characters a
// field's type lets the user type. Shared by the data-bound widgets.
namespace dbwidgets {

// The field's value on a row; the current row reads the edit buffer.
QVariant fieldValueAt(const Field& field, int row);
// The text that Field::displayText() gives when the cursor stands on that row.
QString fieldDisplayTextAt(const Field& field, int row);
// Whether a typed character fits the field's type: integer fields take digits and signs, real
// fields also the exponent letter and the locale's decimal separator. Control characters
// (backspace, Enter) always fit.
bool fieldAcceptsChar(const Field& field, QChar ch, const QLocale& locale = QLocale());
// Two key values are the same key (numbers compare by value, null only equals null).
bool sameKey(const QVariant& a, const QVariant& b);

}  // namespace dbwidgets
