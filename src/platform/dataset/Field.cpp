#include "platform/dataset/Field.h"

#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/TextRule.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/Precision.h"

namespace {

const QString kTrue = QStringLiteral("Sí");
const QString kFalse = QStringLiteral("No");

int roundToInt(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);  // halves to even in the default rounding mode
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

// Boolean words a user or a program may write; nullopt when the text is none of them.
std::optional<bool> parseBoolean(const QString& text) {
    const QString t = text.trimmed().toLower();
    static const QStringList yes = {"sí", "si", "s", "verdadero", "true", "t", "1"};
    static const QStringList no = {"no", "n", "falso", "false", "f", "0"};
    if (yes.contains(t)) return true;
    if (no.contains(t)) return false;
    return std::nullopt;
}

// A number in the user's locale, else in the program's own C form.
bool parseNumber(const QString& text, double* out) {
    const QString t = text.trimmed();
    if (numfmt::parseFloat(t, out, QLocale())) return true;
    bool ok = false;
    *out = QLocale::c().toDouble(t, &ok);
    return ok;
}

QString notAWholeNumber(const QString& text) {
    return QStringLiteral("'%1' no es un valor entero válido").arg(text);
}

// A number all the same, told as one the program cannot hold.
QString tooLarge(const QString& text) {
    return QStringLiteral("'%1' es un número demasiado grande para el programa").arg(text);
}

QString tooSmall(const QString& text) {
    return QStringLiteral("'%1' es un número demasiado pequeño para el programa").arg(text);
}

// Digits with an optional sign: how a whole number is typed.
bool isWholeText(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return whole.match(text).hasMatch();
}

}  // namespace

Field::Field(DataSet* owner, int index, const QString& name, FieldType type, int size,
             bool calculated)
    : owner_(owner),
      index_(index),
      name_(name),
      type_(type),
      size_(size),
      calculated_(calculated),
      readOnly_(type == FieldType::AutoInc) {}

bool Field::isNumeric() const {
    return type_ == FieldType::Integer || type_ == FieldType::Float || type_ == FieldType::AutoInc;
}

QVariant Field::coerce(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QVariant();
    const int tid = v.typeId();
    switch (type_) {
        case FieldType::Integer:
        case FieldType::AutoInc: {
            if (tid == QMetaType::Bool) return QVariant(v.toBool() ? 1 : 0);
            if (tid == QMetaType::Int) return v;
            if (tid == QMetaType::LongLong) {  // as stored: no trip through a double
                const qlonglong n = v.toLongLong();
                if (n >= INT_MIN && n <= INT_MAX) return QVariant(int(n));
            }
            if (tid == QMetaType::QString) {
                double d = 0;
                if (!parseNumber(v.toString(), &d))
                    throw ConversionError(
                        QStringLiteral("'%1' no es un valor entero válido").arg(v.toString()));
                return QVariant(roundToInt(d));
            }
            return QVariant(roundToInt(v.toDouble()));
        }
        case FieldType::Float: {
            if (tid == QMetaType::Double) return v;
            if (tid == QMetaType::QString) {
                double d = 0;
                if (!parseNumber(v.toString(), &d))
                    throw ConversionError(
                        QStringLiteral("'%1' no es un valor numérico válido").arg(v.toString()));
                return QVariant(d);
            }
            return QVariant(v.toDouble());
        }
        case FieldType::Boolean: {
            if (tid == QMetaType::QString) {
                auto b = parseBoolean(v.toString());
                if (!b)
                    throw ConversionError(
                        QStringLiteral("'%1' no es un valor lógico válido").arg(v.toString()));
                return QVariant(*b);
            }
            if (tid == QMetaType::Bool) return v;
            return QVariant(v.toDouble() != 0.0);
        }
        case FieldType::String: {
            QString s = tid == QMetaType::Bool ? (v.toBool() ? kTrue : kFalse) : v.toString();
            if (size_ > 0 && s.size() > size_) {
                // Cut between characters, never inside one of two units.
                s.truncate(s.at(size_ - 1).isHighSurrogate() ? size_ - 1 : size_);
            }
            return QVariant(s);
        }
    }
    return v;
}

bool Field::holds(const QVariant& v) const {
    if (!v.isValid()) return true;
    if (v.isNull()) return false;
    switch (type_) {
        case FieldType::Integer:
        case FieldType::AutoInc:
            return v.typeId() == QMetaType::Int;
        case FieldType::Float:
            return v.typeId() == QMetaType::Double;
        case FieldType::Boolean:
            return v.typeId() == QMetaType::Bool;
        case FieldType::String:
            return v.typeId() == QMetaType::QString &&
                   (size_ <= 0 || static_cast<const QString*>(v.constData())->size() <= size_);
    }
    return false;
}

bool Field::isNull() const { return owner_->bufferValue(index_).isNull(); }

void Field::clear() { setValue(QVariant()); }

QVariant Field::value() const { return owner_->bufferValue(index_); }

void Field::setValue(const QVariant& v) {
    if (readOnly_)
        throw DataError(QStringLiteral("No se puede modificar el campo '%1'").arg(name_));
    owner_->setBufferValue(index_, coerce(v));
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull()) return 0.0;
    if (type_ == FieldType::String) {
        const QString t = v.toString();
        if (t.trimmed().isEmpty()) return 0.0;
        double d = 0;
        if (!parseNumber(t, &d))
            throw ConversionError(QStringLiteral("'%1' no es un valor numérico válido").arg(t));
        return d;
    }
    return v.toDouble();
}

void Field::setAsFloat(double v) {
    if (type_ == FieldType::String)
        setValue(numfmt::formatGeneral(v));
    else
        setValue(QVariant(v));
}

int Field::asInteger() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (type_ == FieldType::Integer || type_ == FieldType::AutoInc) return v.toInt();
    if (type_ == FieldType::Boolean) return v.toBool() ? 1 : 0;
    return roundToInt(asFloat());
}

void Field::setAsInteger(int v) {
    if (type_ == FieldType::String)
        setValue(QString::number(v));
    else
        setValue(QVariant(v));
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.isNull()) return false;
    if (type_ == FieldType::String) {
        auto b = parseBoolean(v.toString());
        if (!b)
            throw ConversionError(
                QStringLiteral("'%1' no es un valor lógico válido").arg(v.toString()));
        return *b;
    }
    if (type_ == FieldType::Boolean) return v.toBool();
    return v.toDouble() != 0.0;
}

void Field::setAsBoolean(bool v) { setValue(QVariant(v)); }

QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    switch (type_) {
        case FieldType::String:
            return v.toString();
        case FieldType::Boolean:
            return v.toBool() ? kTrue : kFalse;
        case FieldType::Integer:
        case FieldType::AutoInc:
            return QString::number(v.toInt());
        case FieldType::Float:
            return numfmt::formatGeneral(v.toDouble());
    }
    return v.toString();
}

// A typed value is stored as the program will read it, or not at all. A text takes only what
// typing can put in a line edit. A figure past what the column holds would otherwise be read as
// another one (an integer at its ends, a real of a single-precision column at its largest
// figure, or below its smallest normal figure at 0 or at a figure of fewer digits). A
// single-precision dataset's set-text handlers read whole numbers in single precision too.
// Texts that are not numbers are left to the reading proper, which may refuse them or, in a
// set-text handler, read them its way.
void Field::refuseUntypable(const QString& text) const {
    if (type_ == FieldType::String && !isTypableText(text))
        throw ConversionError(untypableTextMessage());
    if (!isNumeric()) return;
    const bool single = owner_->singlePrecision();
    double d = 0;
    const numfmt::NumberText read = numfmt::readFloat(text.trimmed(), &d, QLocale());
    if (read == numfmt::NumberText::NotANumber) return;
    if (type_ == FieldType::Float) {
        // Past a double: in any dataset. Past single precision: in a single-precision one.
        if (read == numfmt::NumberText::TooLarge) throw ConversionError(tooLarge(text));
        if (read == numfmt::NumberText::TooSmall) throw ConversionError(tooSmall(text));
        if (single && !precision::fitsSingle(d))
            throw ConversionError(std::fabs(d) > FLT_MAX ? tooLarge(text) : tooSmall(text));
        return;
    }
    const bool outsideSingle =
        read != numfmt::NumberText::Number || (single && !precision::fitsSingle(d));
    if (d < double(INT_MIN) || d > double(INT_MAX) || outsideSingle) {
        // Typed as a whole number, it can only be one past 32 bits.
        throw ConversionError(isWholeText(text) ? tooLarge(text) : notAWholeNumber(text));
    }
}

void Field::setAsString(const QString& text) {
    if (text.isEmpty()) {
        setValue(QVariant());
        return;
    }
    refuseUntypable(text);
    switch (type_) {
        case FieldType::String:
            setValue(QVariant(text));
            return;
        case FieldType::Boolean: {
            auto b = parseBoolean(text);
            if (!b)
                throw ConversionError(
                    QStringLiteral("'%1' no es un valor lógico válido").arg(text));
            setValue(QVariant(*b));
            return;
        }
        case FieldType::Integer:
        case FieldType::AutoInc: {
            // Whole numbers only: a decimal separator or exponent is refused, not rounded.
            bool ok = isWholeText(text);
            qlonglong n = ok ? text.trimmed().toLongLong(&ok) : 0;
            if (!ok || n > INT_MAX || n < INT_MIN)
                throw ConversionError(
                    QStringLiteral("'%1' no es un valor entero válido").arg(text));
            setValue(QVariant(int(n)));
            return;
        }
        case FieldType::Float: {
            double d = 0;
            if (!numfmt::parseFloat(text.trimmed(), &d, QLocale()))
                throw ConversionError(
                    QStringLiteral("'%1' no es un valor numérico válido").arg(text));
            setValue(QVariant(d));
            return;
        }
    }
}

QString Field::displayText() const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    if (isNumeric()) {
        const double d = v.toDouble();
        return displayFormat.isEmpty() ? numfmt::formatGeneral(d)
                                       : numfmt::formatFloat(displayFormat, d);
    }
    return asString();
}

QString Field::editText() const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    if (isNumeric()) {
        const double d = v.toDouble();
        return editFormat.isEmpty() ? numfmt::formatGeneral(d) : numfmt::formatFloat(editFormat, d);
    }
    return asString();
}

void Field::setText(const QString& text) {
    // A copy: the handler may replace or detach itself while it runs.
    const SetTextHandler handler = onSetText;
    if (handler) {
        refuseUntypable(text);  // setAsString checks for itself
        handler(*this, text);
    } else
        setAsString(text);
}
