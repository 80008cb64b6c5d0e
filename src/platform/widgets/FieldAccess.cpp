/*
 * Reads a field's value or display text on any row of its dataset: the field itself for the
 * cursor's row, and the dataset's stored values for the other rows. It also checks typed
 * characters against the field's type, runs whole texts through a key rule, and compares key
 * values.
 */
#include "platform/widgets/FieldAccess.h"

#include "platform/dataset/DataError.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/TextRule.h"
#include "platform/dataset/VariantNumber.h"
#include "platform/format/NumberFormat.h"

namespace dbwidgets {

// An inactive dataset or an out-of-range row gives an invalid QVariant. The cursor's row reads the
// field, so unsaved edits show: with recNo 3, row 3 gives field.value() and row 4 gives the stored
// value.
QVariant fieldValueAt(const Field& field, int row) {
    const DataSet& ds = field.dataSet();
    if (!ds.active() || row < 0 || row >= ds.recordCount()) return {};
    if (row == ds.recNo()) return field.value();
    return ds.valueAt(row, field.index());
}

QString fieldDisplayTextAt(const Field& field, int row) {
    const DataSet& ds = field.dataSet();
    if (!ds.active() || row < 0 || row >= ds.recordCount()) return {};
    if (row == ds.recNo()) return field.displayText();
    const QVariant v = ds.valueAt(row, field.index());
    if (!v.isValid() || v.isNull()) return {};
    // Numbers use the field's displayFormat when it is set, else the general format; booleans map
    // to two fixed words; strings fall through to toString.
    switch (field.type()) {
        case FieldType::Integer:
        case FieldType::AutoInc:
        case FieldType::Float:
            return field.displayFormat.isEmpty()
                       ? numfmt::formatGeneral(v.toDouble())
                       : numfmt::formatFloat(field.displayFormat, v.toDouble());
        case FieldType::Boolean:
            return v.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
        case FieldType::String:
            break;
    }
    return v.toString();
}

bool fieldAcceptsChar(const Field& field, QChar ch, const QLocale& locale) {
    // Codes below 0x20 and DEL pass for every type, so editing keys are never refused.
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return true;
    const bool digitOrSign = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-';
    switch (field.type()) {
        case FieldType::Integer:
        case FieldType::AutoInc:
            return digitOrSign;
        case FieldType::Float:
            return digitOrSign || ch == 'e' || ch == 'E' || QString(ch) == locale.decimalPoint();
        case FieldType::String:
        case FieldType::Boolean:
            break;
    }
    return true;
}

QString typedText(const Field* field, const QString& text,
                  const std::function<void(QChar& ch)>& keyRule) {
    // Typing puts no control character in a line edit: such a text is refused whole.
    if (!isTypableText(text)) throw ConversionError(untypableTextMessage());
    QString typed;
    typed.reserve(text.size());
    for (const QChar original : text) {
        QChar ch = original;
        if (keyRule) keyRule(ch);
        // A null field skips the type check; a character the key rule nulls out refuses the whole
        // text.
        if (ch.isNull() || (field && !fieldAcceptsChar(*field, ch)))
            throw ConversionError(
                QStringLiteral("'%1' no se puede ingresar aquí: el carácter '%2' no se admite.")
                    .arg(text, QString(original)));
        typed += ch;
    }
    return typed;
}

bool sameKey(const QVariant& a, const QVariant& b) {
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    // Invalid and null count alike, so a missing key matches only another missing key.
    if (an || bn) return an && bn;
    bool okA = false, okB = false;
    const double da = variantNumber(a, &okA);
    const double db = variantNumber(b, &okB);
    // When both sides read as numbers they compare by value, so an int 5 and a double 5.0 are the
    // same key.
    if (okA && okB) return da == db;
    return a.toString() == b.toString();
}

}  // namespace dbwidgets
