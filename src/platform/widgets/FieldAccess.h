#pragma once
#include <QChar>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <functional>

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
// What typing a text that arrives at once (pasted, dropped) would leave: each character
// through the program's key rule, which may replace it or swallow it with QChar(), then through
// the field's type. A character either would swallow or refuse refuses the whole text: throws
// ConversionError naming the text and that character; a text typing could not give at all
// (isTypableText: a tab, a line break) is refused so too, with untypableTextMessage.
QString typedText(const Field* field, const QString& text,
                  const std::function<void(QChar& ch)>& keyRule);
// Two key values are the same key (numbers compare by value, null only equals null).
bool sameKey(const QVariant& a, const QVariant& b);

}  // namespace dbwidgets
