/*
 * Serves a dataset from an SQL SELECT on a named SQLite connection and writes its edits back to
 * one table as INSERT, UPDATE and DELETE statements. Prepared statements are kept in statements_
 * by their text. Each one carries the field shape and the column-to-field map made from it, so a
 * text opened again skips describing its columns. describeFields creates the dynamic fields, typed
 * from the table's declared column types where it can, and keeps the rows it read in prefetched_;
 * the next loadRows hands those over once instead of querying again. Rows are found for writing by
 * the single key column, else by the values of all table columns.
 */
#include "platform/dataset/SqlDataSet.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <climits>

#include "platform/dataset/SqlErrorText.h"
#include "platform/dataset/SqliteStatement.h"

namespace {

// Told when an update or delete changed no row, or when no table column is left to find the row
// by.
const QString kRowGone = QStringLiteral(
    "No se encuentra la fila para actualizar. Algunos valores pueden haber cambiado desde la "
    "última lectura.");

// Wraps an identifier in double quotes and doubles any quote inside it, so a"b becomes "a""b" and
// a name with blanks or quotes stays one identifier.
QString quoted(const QString& identifier) {
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Field type from a column's declared type; false when the text names no type we know.
bool typeFromDeclared(const QString& declared, bool primaryKey, FieldType* type, int* size) {
    // The tests run in order and the first match wins: BOOL before INT, INT before CHAR/TEXT/CLOB,
    // those before the real-number words. So BIGINT reads as Integer, and only a plain INTEGER key
    // becomes AutoInc.
    const QString d = declared.trimmed().toUpper();
    *size = 0;
    // Only the text branch uses this; it takes the first number after an opening parenthesis, so
    // VARCHAR(40) and NVARCHAR( 20 ) give sizes 40 and 20.
    static const QRegularExpression lengthRe(QStringLiteral("\\(\\s*(\\d+)"));
    if (d.contains(QLatin1String("BOOL"))) {
        *type = FieldType::Boolean;
    } else if (d.contains(QLatin1String("INT"))) {
        // Only INTEGER PRIMARY KEY is the row's own number (autonumber).
        *type =
            (primaryKey && d == QLatin1String("INTEGER")) ? FieldType::AutoInc : FieldType::Integer;
    } else if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT")) ||
               d.contains(QLatin1String("CLOB"))) {
        *type = FieldType::String;
        auto m = lengthRe.match(d);
        if (m.hasMatch()) *size = m.captured(1).toInt();
    } else if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
               d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUMERIC")) ||
               d.contains(QLatin1String("DECIMAL"))) {
        *type = FieldType::Float;
    } else {
        // An empty or unknown declared type gives false, and describeFields then uses the result
        // column's own type.
        return false;
    }
    return true;
}

// Gives the type used when the table declares none; every type that is not numeric or boolean
// becomes String.
FieldType typeFromMeta(QMetaType meta) {
    switch (meta.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return FieldType::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return FieldType::Float;
        case QMetaType::Bool:
            return FieldType::Boolean;
        default:
            return FieldType::String;
    }
}

// A column's value, numbers already in the field's own type where that is what the field
// would make of them: the row needs no second conversion.
QVariant typedValue(const SqliteStatement& q, int column, FieldType type) {
    // Example: an Integer field reading a stored integer 42 gets int 42. A stored 5000000000 does
    // not fit an int, so it falls through to q.value. A Float field reading a stored integer 7
    // gets 7.0.
    switch (type) {
        case FieldType::Integer:
        case FieldType::AutoInc:
            if (q.isInteger(column)) {
                const qint64 n = q.integer(column);
                if (n >= INT_MIN && n <= INT_MAX) return QVariant(int(n));
            }
            break;
        case FieldType::Float:
            if (q.isReal(column)) return QVariant(q.real(column));
            if (q.isInteger(column)) return QVariant(double(q.integer(column)));
            break;
        default:
            break;
    }
    return q.value(column);
}

// Prepares the statement, binds values by position in list order and runs it forward-only. A
// failed prepare or exec throws DataError with sqlErrorText. Callers read rows, lastInsertId or
// numRowsAffected from the returned query.
QSqlQuery runStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DataError(sqlErrorText(q.lastError(), db));
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) throw DataError(sqlErrorText(q.lastError(), db));
    return q;
}

}  // namespace

SqlDataSet::Statement::Statement() = default;
SqlDataSet::Statement::~Statement() = default;

SqlDataSet::SqlDataSet(const QString& name, const QString& connectionName, QObject* parent)
    : DataSet(name, parent), connection_(connectionName) {}

SqlDataSet::~SqlDataSet() = default;

void SqlDataSet::setSql(const QString& sql) { sql_ = sql; }

void SqlDataSet::setConnectionName(const QString& c) {
    // Cached statements were prepared on the old connection, so a new name drops them all; setting
    // the same name keeps them.
    if (c != connection_) statements_.clear();
    connection_ = c;
}

void SqlDataSet::setUpdateTable(const QString& table) {
    // Each cached shape stores the table's columns and key, so another update table drops the
    // cached statements.
    if (table != updateTable_) statements_.clear();
    updateTable_ = table;
}

QSqlDatabase SqlDataSet::database() const {
    // Never opened (the file was missing at start), or closed and not opened again by its
    // owner: the user is told so. Reopening it here would read a file that its owner refused
    // (empty, or not of this program).
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase();
    // The false passed above fetches the connection without opening it, so a closed or unknown
    // connection ends here.
    if (!db.isOpen()) throw DataError(QStringLiteral("No hay una base de datos abierta."));
    return db;
}

QString SqlDataSet::tableName() const {
    if (!updateTable_.isEmpty()) return updateTable_;
    // Takes the first FROM followed by a name in double quotes, brackets, backquotes or bare, so
    // FROM "my table" gives my table without its quotes; a FROM followed by a parenthesis does not
    // match at that place.
    static const QRegularExpression fromRe(
        QStringLiteral(
            "\\bFROM\\s+(?:\"([^\"]+)\"|\\[([^\\]]+)\\]|`([^`]+)`|([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = fromRe.match(sql_);
    if (!m.hasMatch()) return QString();
    for (int i = 1; i <= 4; ++i)
        if (!m.captured(i).isEmpty()) return m.captured(i);
    return QString();
}

// Hands back the cached statement only if it was prepared for the same number of parameters and on
// the connection now registered under connection_; otherwise it returns nullptr and run prepares
// the text again.
SqlDataSet::Statement* SqlDataSet::preparedStatement(const QString& text, qsizetype params) const {
    auto it = statements_.constFind(text);
    if (it == statements_.constEnd()) return nullptr;
    Statement& st = **it;
    // Closing the connection finalizes its statements.
    if (st.params != params || !QSqlDatabase::contains(connection_) ||
        !st.query->preparedOn(QSqlDatabase::database(connection_, false)))
        return nullptr;
    return &st;
}

// The returned reference is owned by statements_ and stays valid until that entry is removed or
// the cache is cleared.
SqlDataSet::Statement& SqlDataSet::run(const QString& text, const QVariantList& params) {
    const QSqlDatabase db = database();
    Statement* st = preparedStatement(text, params.size());
    if (!st) {
        // A stale entry, with another parameter count or connection, is dropped before its
        // replacement goes in.
        statements_.remove(text);
        // Texts with values pasted in can be many: keep the latest ones only.
        if (statements_.size() >= kKeptStatements) statements_.clear();
        auto fresh = std::make_unique<Statement>();
        fresh->text = text;
        fresh->query = std::make_unique<SqliteStatement>(db, text);
        fresh->params = params.size();
        st = fresh.get();
        statements_.insert(text, std::shared_ptr<Statement>(std::move(fresh)));
    }
    // A statement that fails to start is dropped, so the next call prepares it anew instead of
    // reusing it.
    try {
        st->query->start(params);
    } catch (...) {
        statements_.remove(text);
        throw;
    }
    return *st;
}

// Tells whether the fields made at the last describe can serve sql_ as well, so loadRows may skip
// describing it.
bool SqlDataSet::fieldsStillValid() const {
    const Statement* st = preparedStatement(sql_, params_.size());
    if (!st || !st->shape || st->shape->version != fieldsVersion()) return false;
    if (describedSql_ == sql_) return true;
    if (describedSql_.isEmpty()) return false;  // the last open failed
    // Another text over the same table (another condition) makes the very same fields.
    const Shape& shape = *st->shape;
    if (shape.keyField != keyField_ || shape.tableColumns != tableColumns_) return false;
    // The other text must give the same dynamic fields, matched against shape.fields by position
    // with equal names, types and sizes, and neither more nor fewer.
    size_t next = 0;
    for (const auto& f : fields()) {
        if (!f->isDynamic()) continue;
        if (next >= shape.fields.size()) return false;
        const Shape::NewField& made = shape.fields[next++];
        if (f->fieldName() != made.name || f->type() != made.type || f->size() != made.size)
            return false;
    }
    return next == shape.fields.size();
}

void SqlDataSet::readTableInfo() {
    tableColumns_.clear();
    keyField_.clear();
    const QString table = tableName();
    if (table.isEmpty()) return;
    // A table's columns do not change while the program runs: read them once per file.
    struct TableInfo {
        QHash<QString, Column> columns;
        QString key;
    };
    // The cache is shared by every SqlDataSet. Its key joins the connection name, the file name
    // and the lower-cased table, so the same table in another file is read again.
    static QHash<QString, TableInfo> cache;
    const QString cacheKey = connection_ + QLatin1Char('\n') + database().databaseName() +
                             QLatin1Char('\n') + table.toLower();
    if (auto hit = cache.constFind(cacheKey); hit != cache.constEnd()) {
        tableColumns_ = hit->columns;
        keyField_ = hit->key;
        return;
    }
    QSqlQuery q =
        runStatement(database(), QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), {});
    QStringList keys;
    while (q.next()) {
        Column c;
        const QString name = q.value(1).toString();
        c.declaredType = q.value(2).toString();
        c.primaryKey = q.value(5).toInt() > 0;
        if (c.primaryKey) keys << name;
        tableColumns_.insert(name.toLower(), c);
    }
    if (keys.size() == 1) keyField_ = keys.first();
    // A table with a composite key is written like one without a key: by all its columns.
    if (keys.size() > 1)
        for (auto& c : tableColumns_) c.primaryKey = false;
    // An empty result, as for a table that is not found, is not cached, so it is asked for again
    // next time.
    if (!tableColumns_.isEmpty()) cache.insert(cacheKey, {tableColumns_, keyField_});
}

void SqlDataSet::describeFields() {
    prefetched_.reset();
    describedSql_.clear();
    Statement* known = preparedStatement(sql_, params_.size());
    if (known && known->shape && known->shape->version == fieldsVersion()) {
        // This text was opened before with the same declared fields: make the same fields
        // without asking the result for its columns again.
        const Shape& shape = *known->shape;
        tableColumns_ = shape.tableColumns;
        keyField_ = shape.keyField;
        for (const Shape::NewField& f : shape.fields) addField(f.name, f.type, f.size);
        describedSql_ = sql_;
        return;
    }
    // Clearing shape and targetVersion makes readRows rebuild the column map. It also keeps an old
    // shape from being reused if this describe fails.
    Statement& st = runSelect();
    st.shape.reset();
    st.targetVersion = -1;
    SqliteStatement& q = *st.query;
    Shape shape;
    // Stays true only while every new field takes its type from the table's declared types.
    bool typedByTable = true;
    try {
        readTableInfo();
        QStringList columns;
        for (int i = 0; i < q.columnCount(); ++i) columns << q.columnName(i);
        for (int i = 0; i < columns.size(); ++i) {
            const QString& name = columns[i];
            if (findField(name)) continue;  // declared before open, or a repeated column name
            FieldType type = FieldType::String;
            int size = 0;
            // Table columns are looked up lower-cased, so a result column Name finds the table's
            // column name.
            auto col = tableColumns_.constFind(name.toLower());
            if (col == tableColumns_.constEnd() ||
                !typeFromDeclared(col->declaredType, col->primaryKey, &type, &size)) {
                type = typeFromMeta(q.columnMetaType(i));
                size = 0;
                typedByTable = false;
            }
            addField(name, type, size);
            shape.fields.push_back({name, type, size});
        }
        // Each declared field that is not calculated must come back as a result column, compared
        // without regard to case. If one is missing, the open fails and names the dataset and the
        // field.
        for (const auto& f : fields())
            if (!f->isCalculated() && !columns.contains(f->fieldName(), Qt::CaseInsensitive))
                throw DataError(
                    QStringLiteral("%1: no se encontró el campo '%2'").arg(name(), f->fieldName()));
    } catch (...) {
        q.finish();  // the first row stays read otherwise, and with it the file's read lock
        throw;
    }
    // A key column left out of the result cannot identify rows, so writes fall back to matching
    // all table columns.
    if (!keyField_.isEmpty() && !findField(keyField_)) keyField_.clear();
    describedSql_ = sql_;
    try {
        // runSelect already started the statement, so its rows are read now and kept for the next
        // loadRows instead of being run again.
        prefetched_ = readRows(st);
    } catch (...) {
        // fieldsStillValid takes an empty describedSql_ to mean that the last open failed.
        describedSql_.clear();
        throw;
    }
    // A computed column's type follows its first value: such a text is described every time.
    if (typedByTable) {
        shape.version = fieldsVersion();
        shape.tableColumns = tableColumns_;
        shape.keyField = keyField_;
        st.shape = std::move(shape);
    }
}

// Reads each remaining row of st into a vector of fieldCount values in field order; fields that
// have no result column stay null QVariants.
std::vector<QVector<QVariant>> SqlDataSet::readRows(Statement& st) {
    SqliteStatement& q = *st.query;
    // target maps result column i to a field index, or to -1 when there is no field or the field
    // is calculated. Example: columns (id, name) with field name at 0 and id at 1 give {1, 0}.
    if (st.targetSql != describedSql_ || st.targetVersion != fieldsVersion()) {
        // Made once per statement and set of fields: the same columns come back.
        st.targetSql = describedSql_;
        st.targetVersion = fieldsVersion();
        st.target = QVector<int>(q.columnCount(), -1);
        for (int i = 0; i < st.target.size(); ++i) {
            const Field* f = findField(q.columnName(i));
            if (f && !f->isCalculated()) st.target[i] = f->index();
        }
    }
    const QVector<int> target = st.target;
    QVector<FieldType> types(target.size(), FieldType::String);
    for (int i = 0; i < target.size(); ++i)
        if (target[i] >= 0) types[i] = fields()[size_t(target[i])]->type();
    std::vector<QVector<QVariant>> rows;
    try {
        for (; q.atRow(); q.next()) {
            QVector<QVariant> values(fieldCount());
            for (int i = 0; i < target.size(); ++i)
                if (target[i] >= 0) values[target[i]] = typedValue(q, i, types[i]);
            rows.push_back(std::move(values));
        }
    } catch (...) {
        // A statement that fails while stepping is dropped, so the next run prepares it afresh.
        statements_.remove(st.text);
        throw;
    }
    return rows;
}

// Rows prefetched by describeFields are handed over once and then cleared, so each later call runs
// the statement again.
std::vector<QVector<QVariant>> SqlDataSet::loadRows() {
    if (prefetched_) {
        auto rows = std::move(*prefetched_);
        prefetched_.reset();
        return rows;
    }
    // Fields kept from another text of the same shape now stand for this one.
    if (describedSql_ != sql_ && fieldsStillValid()) describedSql_ = sql_;
    try {
        return readRows(runSelect());
    } catch (...) {
        // A failed open keeps the fields of the open before: they are not this text's.
        describedSql_.clear();
        throw;
    }
}

// Rereads one row by its key through the dataset's own SELECT, so computed columns come back as
// the list shows them. Gives nullopt without a key, with a null key, or when not exactly one row
// matches.
std::optional<QVector<QVariant>> SqlDataSet::loadRow(const QVector<QVariant>& values) {
    const int key = keyFieldIndex();
    if (key < 0 || values.value(key).isNull()) return std::nullopt;
    // The statement itself, narrowed to the key: the row reads as the statement gives it.
    QString inner = sql_.trimmed();
    while (inner.endsWith(QLatin1Char(';'))) inner = inner.chopped(1).trimmed();
    // Example: SELECT * FROM t; becomes SELECT * FROM (SELECT * FROM t) WHERE "id" = ?. The
    // trailing semicolons are cut above so they do not end up inside the parentheses.
    const QString text = QStringLiteral("SELECT * FROM (%1) WHERE %2 = ?")
                             .arg(inner, quoted(fields()[size_t(key)]->fieldName()));
    // The dataset's own parameters bind first, for the placeholders of the inner text, and the key
    // value binds last.
    QVariantList binds = params_;
    binds << dbValue(key, values.value(key));
    auto rows = readRows(run(text, binds));
    if (rows.size() != 1) return std::nullopt;
    return std::move(rows.front());
}

int SqlDataSet::keyFieldIndex() const {
    const Field* f = keyField_.isEmpty() ? nullptr : findField(keyField_);
    return f ? f->index() : -1;
}

// Only table columns that are not calculated are written; a computed result column that is not in
// the table never reaches a statement.
bool SqlDataSet::isTableColumn(int fieldIndex) const {
    const Field& f = *fields()[size_t(fieldIndex)];
    return !f.isCalculated() && tableColumns_.contains(f.fieldName().toLower());
}

// Booleans are written as 1 and 0; a null value stays null.
QVariant SqlDataSet::dbValue(int fieldIndex, const QVariant& v) const {
    if (v.isNull()) return QVariant();
    if (fields()[size_t(fieldIndex)]->type() == FieldType::Boolean)
        return QVariant(v.toBool() ? 1 : 0);
    return v;
}

// Builds the WHERE part that finds the row these values came from. Its bind values are appended
// after any the caller added, because its placeholders follow the caller's.
QString SqlDataSet::rowCondition(const QVector<QVariant>& values, QVariantList* binds) const {
    const int key = keyFieldIndex();
    if (key >= 0 && !values.value(key).isNull()) {
        binds->append(dbValue(key, values.value(key)));
        return quoted(fields()[size_t(key)]->fieldName()) + QStringLiteral(" = ?");
    }
    // No key: the first row holding all these values (one row only, like a cursor would).
    QStringList parts;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!isTableColumn(i)) continue;
        // IS is used instead of =, so a NULL column matches a null value.
        parts << quoted(fields()[size_t(i)]->fieldName()) + QStringLiteral(" IS ?");
        binds->append(dbValue(i, values.value(i)));
    }
    if (parts.isEmpty()) throw DataError(kRowGone);
    // The rowid subquery with LIMIT 1 picks a single row even when several hold the same values,
    // so one edit changes one row.
    return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
        .arg(quoted(tableName()), parts.join(QStringLiteral(" AND ")));
}

// Inserts values as a new row of the update table. It then reads the stored row back into values,
// so autonumbers and table defaults show in the dataset.
void SqlDataSet::writeInsert(QVector<QVariant>& values) {
    const QString table = tableName();
    QStringList cols, marks;
    QVariantList binds;
    // Only the columns given a value: the others take the table's default.
    for (int i = 0; i < fieldCount(); ++i) {
        if (!isTableColumn(i) || values.value(i).isNull()) continue;
        cols << quoted(fields()[size_t(i)]->fieldName());
        marks << QStringLiteral("?");
        binds << dbValue(i, values.value(i));
    }
    // When no column has a value, DEFAULT VALUES still inserts a row made entirely of the table's
    // defaults.
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(table), cols.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")));
    const QSqlDatabase db = database();
    const QVariant rowId = runStatement(db, sql, binds).lastInsertId();
    // Without a row id the values stay as they were given.
    if (!rowId.isValid()) return;

    // Read the stored row back: its autonumber and the defaults the table gave.
    QStringList all;
    QVector<int> which;
    for (int i = 0; i < fieldCount(); ++i)
        if (isTableColumn(i)) {
            all << quoted(fields()[size_t(i)]->fieldName());
            which << i;
        }
    if (all.isEmpty()) return;
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(all.join(QStringLiteral(", ")), quoted(table)),
                               {rowId});
    if (!q.next()) return;
    for (int k = 0; k < which.size(); ++k) {
        try {
            // Stored values pass through coerce into the field types. A value for which coerce
            // throws DataError is left null instead of failing an insert that is already done.
            values[which[k]] = fields()[size_t(which[k])]->coerce(q.value(k));
        } catch (const DataError&) {
            values[which[k]] = QVariant();
        }
    }
}

// Sets only the changed table columns and finds the row by its values before the edit, so a
// changed key still finds the stored row.
void SqlDataSet::writeUpdate(const QVector<QVariant>& oldValues, const QVector<QVariant>& values,
                             const QVector<bool>& changed) {
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!changed.value(i) || !isTableColumn(i)) continue;
        sets << quoted(fields()[size_t(i)]->fieldName()) + QStringLiteral(" = ?");
        binds << dbValue(i, values.value(i));
    }
    // With nothing changed, no statement runs and no check for a missing row is made.
    if (sets.isEmpty()) return;
    const QString where = rowCondition(oldValues, &binds);
    QSqlQuery q =
        runStatement(database(),
                     QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(quoted(tableName()), sets.join(QStringLiteral(", ")), where),
                     binds);
    // No row changed means the row was deleted, or its old values no longer match it.
    if (q.numRowsAffected() == 0) throw DataError(kRowGone);
}

// Deletes the row that rowCondition finds; like writeUpdate, it fails with kRowGone when no row
// matched.
void SqlDataSet::writeDelete(const QVector<QVariant>& values) {
    QVariantList binds;
    const QString where = rowCondition(values, &binds);
    QSqlQuery q = runStatement(
        database(), QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(tableName()), where),
        binds);
    if (q.numRowsAffected() == 0) throw DataError(kRowGone);
}

// Runs any statement with positional parameters outside the statement cache; its result is never
// read.
void SqlDataSet::execute(const QString& sql, const QVariantList& params) {
    runStatement(database(), sql, params);
}
