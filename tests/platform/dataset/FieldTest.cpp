#include <gtest/gtest.h>

#include <QLocale>

#include "platform/dataset/MemoryDataSet.h"
#include "support/QStringPrint.h"

namespace {

// One row of every field type, under a Spanish locale (comma for decimals).
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        ds.addField(QStringLiteral("F"), FieldType::Float);
        ds.addField(QStringLiteral("I"), FieldType::Integer);
        ds.addField(QStringLiteral("B"), FieldType::Boolean);
        ds.addField(QStringLiteral("S"), FieldType::String, 5);
        ds.open();
        ds.append();
    }
    void TearDown() override { QLocale::setDefault(saved_); }

    Field& f(const char* name) { return *ds.fieldByName(name); }

    MemoryDataSet ds{QStringLiteral("vt")};

private:
    QLocale saved_;
};

}  // namespace

TEST_F(FieldTest, TextIsReadAsTheFieldTypeOrRefusedBeforeAnythingChanges) {
    struct Case {
        const char* field;
        const char* text;
        QVariant expected;  // invalid: refused with a conversion error
    };
    const Case cases[] = {
        {"F", "1,5", 1.5},   {"F", "-2,25", -2.25},
        {"F", "abc", {}},    {"F", "1,5,2", {}},
        {"I", "12", 12},     {"I", "-3", -3},
        {"I", "2,5", {}},    {"I", "x", {}},
        {"B", "Sí", true},   {"B", "No", false},
        {"B", "quizás", {}}, {"S", "abcdefgh", QStringLiteral("abcde")},  // cut to the field's size
    };
    const QVariant before[] = {7.0, 7, true, QStringLiteral("zz")};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.text);
        f("F").setAsFloat(7);
        f("I").setAsInteger(7);
        f("B").setAsBoolean(true);
        f("S").setAsString("zz");
        Field& field = f(c.field);
        if (c.expected.isValid()) {
            field.setAsString(QString::fromUtf8(c.text));
            EXPECT_EQ(field.value(), c.expected);
        } else {
            EXPECT_THROW(field.setAsString(QString::fromUtf8(c.text)), ConversionError);
            EXPECT_EQ(field.value(), before[field.index()]);
        }
    }
    // Any type: an empty text is null.
    for (const char* name : {"F", "I", "B", "S"}) {
        f(name).setAsString(QString());
        EXPECT_TRUE(f(name).isNull()) << name;
    }
}

TEST_F(FieldTest, ReadersNullsAndRounding) {
    EXPECT_EQ(f("F").asFloat(), 0.0);
    EXPECT_EQ(f("I").asInteger(), 0);
    EXPECT_FALSE(f("B").asBoolean());
    EXPECT_EQ(f("S").asString(), "");
    EXPECT_EQ(f("F").displayText(), "");

    // A float read as an integer rounds halves to even; a float stored in an integer field too.
    struct Case {
        double value;
        int rounded;
    };
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2.4999, 2}}) {
        f("F").setAsFloat(c.value);
        EXPECT_EQ(f("F").asInteger(), c.rounded) << c.value;
        f("I").setAsFloat(c.value);
        EXPECT_EQ(f("I").asInteger(), c.rounded) << c.value;
    }
}

TEST_F(FieldTest, DisplayAndEditTexts) {
    Field& pct = f("F");
    pct.displayFormat = QStringLiteral("0.0 %;;0.0 %");
    pct.editFormat = QStringLiteral("0.0");
    pct.setAsFloat(85);
    EXPECT_EQ(pct.displayText(), "85,0 %");
    EXPECT_EQ(pct.editText(), "85,0");
    pct.displayFormat.clear();
    pct.editFormat.clear();
    pct.setAsFloat(1.5);
    EXPECT_EQ(pct.displayText(), "1,5");
    EXPECT_EQ(pct.editText(), "1,5");
    EXPECT_EQ(pct.asString(), "1,5");
    f("B").setAsBoolean(true);
    EXPECT_EQ(f("B").displayText(), "Sí");
    f("I").setAsInteger(1500);
    EXPECT_EQ(f("I").displayText(), "1500");
}

TEST_F(FieldTest, SetTextGoesThroughTheHandlerWhileOneIsAttached) {
    Field& qty = f("I");
    QStringList seen;
    qty.onSetText = [&seen](Field& field, const QString& text) {
        seen << text;
        if (text != "ignorar") field.setAsInteger(text.toInt() * 2);
    };
    qty.setText("4");
    EXPECT_EQ(qty.asInteger(), 8);
    qty.setText("ignorar");
    EXPECT_EQ(qty.asInteger(), 8);
    qty.onSetText = nullptr;
    qty.setText("4");
    EXPECT_EQ(qty.asInteger(), 4);
    EXPECT_EQ(seen, QStringList({"4", "ignorar"}));
    EXPECT_THROW(qty.setText("4,5"), ConversionError);
}

// Values as a database gives them: whole numbers of 64 bits, doubles, texts longer than the
// field. An integer beyond the field's range stops at its ends.
TEST_F(FieldTest, StoredValuesAreTakenAsTheFieldType) {
    const struct {
        const char* field;
        QVariant stored, taken;
    } cases[] = {
        {"I", QVariant(qlonglong(42)), QVariant(42)},
        {"I", QVariant(qlonglong(-7)), QVariant(-7)},
        {"I", QVariant(qlonglong(5000000000)), QVariant(INT_MAX)},
        {"I", QVariant(qlonglong(-5000000000)), QVariant(INT_MIN)},
        {"I", QVariant(3), QVariant(3)},
        {"I", QVariant(2.5), QVariant(2)},
        {"F", QVariant(0.1), QVariant(0.1)},
        {"F", QVariant(qlonglong(3)), QVariant(3.0)},
        {"S", QVariant(QStringLiteral("abcdefg")), QVariant(QStringLiteral("abcde"))},
        {"I", QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant v = f(c.field).coerce(c.stored);
        EXPECT_EQ(v, c.taken) << c.field << " " << c.stored.toString().toStdString();
        EXPECT_EQ(v.typeId(), c.taken.typeId()) << c.field;
    }
}
