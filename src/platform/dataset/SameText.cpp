#include "platform/dataset/SameText.h"

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <string_view>

bool sameText(QStringView a, QStringView b) {
    const QStringView ta = a.trimmed(), tb = b.trimmed();
    // Folding keeps every character's length: texts of other lengths never match.
    return ta.size() == tb.size() && ta.compare(tb, Qt::CaseInsensitive) == 0;
}

namespace {

bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view text(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string_view trimAscii(std::string_view s) {
    while (!s.empty() && isAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

unsigned char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Most names are ASCII: there Qt's folding is A-Z to a-z and its blanks are these six, so
// the bytes answer without building strings. Anything else goes through sameText. A null
// reads as an empty text, as a field's asString() gives it.
void sameTextSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string_view a = text(argv[0]);
    const std::string_view b = text(argv[1]);
    if (isAscii(a) && isAscii(b)) {
        const std::string_view ta = trimAscii(a), tb = trimAscii(b);
        bool same = ta.size() == tb.size();
        for (size_t i = 0; same && i < ta.size(); ++i)
            same = lowerAscii(ta[i]) == lowerAscii(tb[i]);
        sqlite3_result_int(ctx, same);
        return;
    }
    sqlite3_result_int(ctx, sameText(QString::fromUtf8(a.data(), qsizetype(a.size())),
                                     QString::fromUtf8(b.data(), qsizetype(b.size()))));
}

}  // namespace

bool registerSameText(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
    if (!handle) return false;
    return sqlite3_create_function_v2(handle, "same_text", 2,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, sameTextSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
