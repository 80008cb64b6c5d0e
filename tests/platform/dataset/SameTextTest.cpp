#include <QSqlQuery>

#include "SqlFixture.h"
#include "platform/dataset/SameText.h"

// The SQL function must answer exactly as the comparison in the program does, on the ASCII
// short cut and on the full path alike.
TEST_F(SqlFixture, SameTextInSqlAnswersAsTheProgramCompares) {
    QSqlDatabase db = QSqlDatabase::database(conn);
    ASSERT_TRUE(registerSameText(db));
    struct Case {
        QString a, b;
        bool same;
    };
    const Case cases[] = {
        {"Modelo inicial", "Modelo inicial", true},
        {"Modelo inicial", "  modelo INICIAL\t", true},  // blanks around, any case
        {"Modelo  inicial", "Modelo inicial", false},    // blanks inside count
        {"Modelo", "Modelo inicial", false},
        {QStringLiteral("Ñandú"), QStringLiteral("ñandú"), true},
        {QStringLiteral("ÑANDÚ "), QStringLiteral("ñandú"), true},
        {QStringLiteral("Ñandú"), QStringLiteral("Nandu"), false},
        {QStringLiteral("\u00a0Ñandú\u2003"), QStringLiteral("ñandú"), true},  // Unicode blanks
        {QStringLiteral("\u212a"), "k", true},  // the Kelvin sign folds to an ASCII letter
        {"", "   ", true},
        {"a_b", "A_B", true},
        {"[x]", "{X}", false},  // ASCII punctuation has no case
    };
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT same_text(?, ?)")));
    for (const Case& k : cases) {
        SCOPED_TRACE((k.a + QStringLiteral(" | ") + k.b).toStdString());
        EXPECT_EQ(sameText(k.a, k.b), k.same);
        for (const auto& [x, y] : {std::pair(k.a, k.b), std::pair(k.b, k.a)}) {
            q.addBindValue(x);
            q.addBindValue(y);
            ASSERT_TRUE(q.exec() && q.next());
            EXPECT_EQ(q.value(0).toBool(), k.same);
        }
    }
    // A null reads as an empty text.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT same_text(NULL, ' '), same_text(NULL, 'a')")));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
    EXPECT_FALSE(q.value(1).toBool());
}
