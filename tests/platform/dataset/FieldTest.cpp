#include <gtest/gtest.h>

#include <QLocale>
#include <climits>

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
        {"F", "1,5", 1.5},
        {"F", "-2,25", -2.25},
        {"F", "abc", {}},
        {"F", "1,5,2", {}},
        {"I", "12", 12},
        {"I", "-3", -3},
        {"I", "2,5", {}},
        {"I", "x", {}},
        {"B", "Sí", true},
        {"B", "No", false},
        {"B", "quizás", {}},
        {"S", "abcdefgh", QStringLiteral("abcde")},  // cut to the field's size
        // A text takes only what typing gives: no tab, line break or ESC; a character of two
        // units is one character.
        {"S", "a\tb", {}},
        {"S", "a\nb", {}},
        {"S", "\x1b", {}},
        {"S", "ñ\U0001F600", QString::fromUtf8("ñ\U0001F600")},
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

// A typed number the column cannot hold is refused with nothing changed, whichever way the text
// comes in (read by the field itself or by a set-text handler, which then never sees it): an
// integer past 32 bits; in a single-precision dataset, a real past single precision's largest
// figure or below its smallest normal one, and a whole number as small; any number past a
// double. The message tells a number too large or too small from one that is no whole number.
// Texts that are no number are the reading's own business (the handler may read them its way).
TEST_F(FieldTest, TypedNumbersPastWhatTheColumnHoldsAreRefused) {
    // Taken, refused as too large, too small or as no whole number, or left to the reading.
    enum Kind { Taken, Large, Small, NotWhole, NoNumber };
    struct Case {
        const char* field;
        bool single;  // the dataset reads its reals in single precision
        const char* text;
        Kind kind;
        QVariant taken = {};
    };
    const Case cases[] = {
        {"F", true, "1E308", Large},
        {"F", true, "-1E308", Large},
        {"F", true, "1E39", Large},
        {"F", true, "-1e39", Large},
        {"F", true, "3,5E38", Large},
        {"F", true, "1E-50", Small},
        {"F", true, "-1E-50", Small},
        {"F", true, "1E309", Large},  // past double too
        {"F", true, "-1E-400", Small},
        {"F", false, "1E400", Large},
        {"F", false, "0,0000001E-330", Small},
        {"F", true, "nan", NoNumber},
        {"F", true, "inf", NoNumber},
        {"F", true, "-inf", NoNumber},
        {"F", true, "1E", NoNumber},
        {"F", true, "3,4E38", Taken, 3.4e38},
        {"F", true, "-3,4E38", Taken, -3.4e38},
        {"F", true, "1E-40", Small},  // not 0 in single precision, but fewer digits
        {"F", true, "-1,4E-45", Small},
        {"F", true, "1,1E-38", Small},
        {"F", true, "1,2E-38", Taken, 1.2e-38},  // single precision's smallest normal figures
        {"F", true, "-1,2E-38", Taken, -1.2e-38},
        {"F", false, "1E-40", Taken, 1e-40},
        {"F", true, "0", Taken, 0.0},
        {"F", true, "0E-999", Taken, 0.0},
        {"F", true, " 150,5 ", Taken, 150.5},
        {"F", false, "1E308", Taken, 1e308},
        {"F", false, "1E-50", Taken, 1e-50},
        {"I", true, "2147483647", Taken, INT_MAX},
        {"I", true, "-2147483648", Taken, INT_MIN},
        {"I", false, "2147483648", Large},
        {"I", true, "-2147483649", Large},
        {"I", true, "99999999999", Large},
        {"I", true, " +99999999999999999999999999999999999999999999 ", Large},
        {"I", true, "1E10", NotWhole},
        {"I", true, "1E308", NotWhole},
        {"I", true, "1E400", NotWhole},
        {"I", true, "12x", NoNumber},
        {"I", true, "1e-46", NotWhole},  // a handler reading it as a real would take 0
        {"I", false, "1e-46", NoNumber},
    };
    auto mensaje = [](Kind kind, const std::string& field) {
        if (kind == Large)
            return QStringLiteral("'%1' es un número demasiado grande para el programa");
        if (kind == Small)
            return QStringLiteral("'%1' es un número demasiado pequeño para el programa");
        if (kind == NoNumber && field == "F")
            return QStringLiteral("'%1' no es un valor numérico válido");
        return QStringLiteral("'%1' no es un valor entero válido");
    };
    enum Way { AsString, Text, Handler };
    for (const Case& c : cases) {
        for (Way way : {AsString, Text, Handler}) {
            SCOPED_TRACE(std::string(c.field) + (c.single ? " single <- " : " <- ") + c.text +
                         " way " + std::to_string(way));
            ds.setSinglePrecision(c.single);
            f("F").setAsFloat(7);
            f("I").setAsInteger(7);
            Field& field = f(c.field);
            int handled = 0;
            field.onSetText = nullptr;
            if (way == Handler)
                field.onSetText = [&handled](Field& fl, const QString& t) {
                    ++handled;
                    fl.setAsString(t);
                };
            const QString text = QString::fromUtf8(c.text);
            auto set = [&] { way == AsString ? field.setAsString(text) : field.setText(text); };
            if (c.kind == Taken) {
                set();
                EXPECT_EQ(field.value(), c.taken);
            } else {
                try {
                    set();
                    ADD_FAILURE() << "taken as " << field.value().toString().toStdString();
                } catch (const ConversionError& e) {
                    EXPECT_EQ(e.text(), mensaje(c.kind, c.field).arg(text));
                }
                EXPECT_EQ(field.value(), field.index() == 0 ? QVariant(7.0) : QVariant(7));
                if (way == Handler) {
                    EXPECT_EQ(handled, c.kind == NoNumber ? 1 : 0);
                }
            }
            field.onSetText = nullptr;
        }
    }
}
