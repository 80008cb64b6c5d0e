#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class DataSet;

enum class FieldType { Integer, Float, String, Boolean, AutoInc };

// One column of a dataset's current row. Values live in the dataset's row buffer; a Field is a
// typed view on the current row's cell.
class Field {
public:
    // Replaces the field's own conversion of a committed text (grid cells, edits).
    using SetTextHandler = std::function<void(Field& field, const QString& text)>;

    Field(DataSet* owner, int index, const QString& name, FieldType type, int size = 0,
          bool calculated = false);

    const QString& fieldName() const { return name_; }
    FieldType type() const { return type_; }
    int index() const { return index_; }
    int size() const { return size_; }           // text length limit, 0 = none
    bool isDynamic() const { return dynamic_; }  // made from the source's columns at open
    bool isCalculated() const { return calculated_; }
    bool isNumeric() const;  // Integer, Float, AutoInc
    DataSet& dataSet() const { return *owner_; }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool ro) { readOnly_ = ro; }

    // Display format when idle, edit format while editing (pattern language of format/).
    QString displayFormat;
    QString editFormat;
    SetTextHandler onSetText;

    bool isNull() const;
    void clear();  // set to null
    QVariant value() const;
    void setValue(const QVariant& v);

    double asFloat() const;  // null reads 0
    void setAsFloat(double v);
    int asInteger() const;  // null reads 0; a float rounds half to even
    void setAsInteger(int v);
    bool asBoolean() const;
    void setAsBoolean(bool v);
    // Text of the value: numbers in the general form with the locale's decimal separator.
    QString asString() const;
    // Reads text as the field's type with the locale's separators; throws ConversionError
    // (Spanish text) when it is not a number for a numeric field, or a value the column
    // cannot hold (see setText). An empty text sets null.
    void setAsString(const QString& text);

    QString displayText() const;  // with displayFormat, else general form; null -> ""
    QString editText() const;     // with editFormat, else general form; null -> ""
    // What a control commits: runs onSetText when set, else setAsString. Either way a value
    // the column cannot hold is refused first, with a ConversionError and nothing changed: a
    // text typing could not give (isTypableText), an integer outside 32 bits, or in a
    // single-precision dataset (DataSet::singlePrecision) a real outside single precision's
    // range (precision::fitsSingle), and a whole number as small; any number past a double. A
    // number refused for its size is told as too large or too small for the program, not as
    // no number.
    void setText(const QString& text);

    // The value converted to this field's storage type (Integer/AutoInc int, Float double,
    // Boolean bool, String QString cut to size); null stays an invalid QVariant.
    QVariant coerce(const QVariant& v) const;
    // v is already what coerce would make of it.
    bool holds(const QVariant& v) const;

private:
    friend class DataSet;

    void refuseUntypable(const QString& text) const;

    DataSet* owner_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    bool calculated_;
    bool readOnly_ = false;
    bool dynamic_ = false;  // made from the source's columns at open, not declared
};
