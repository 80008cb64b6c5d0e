#pragma once
#include <QHash>
#include <memory>
#include <optional>

#include "platform/dataset/DataSet.h"

class QSqlDatabase;
class SqliteStatement;

// A dataset over one SELECT statement on a Qt Sql connection. Edits are written back to the
// table named after FROM (or set with setUpdateTable), by the table's primary key, writing only
// the columns changed. Column types come from the table's declared types (INTEGER, REAL, TEXT,
// BOOLEAN; an INTEGER PRIMARY KEY is an AutoInc field).
class SqlDataSet : public DataSet {
    Q_OBJECT
public:
    SqlDataSet(const QString& name, const QString& connectionName, QObject* parent = nullptr);
    ~SqlDataSet() override;

    void setSql(const QString& sql);  // takes effect at the next open
    const QString& sql() const { return sql_; }
    void setConnectionName(const QString& c);
    const QString& connectionName() const { return connection_; }
    void setUpdateTable(const QString& table);  // default: the table after FROM
    // Runs a statement that returns no rows on the connection (INSERT, UPDATE, DELETE).
    // Throws DataError with the database's text.
    void execute(const QString& sql, const QVariantList& params = {});
    // Values bound to "?" placeholders of the SELECT at the next open.
    void setParams(const QVariantList& params) { params_ = params; }

protected:
    std::vector<QVector<QVariant>> loadRows() override;
    std::optional<QVector<QVariant>> loadRow(const QVector<QVariant>& values) override;
    void describeFields() override;
    bool fieldsStillValid() const override;
    void writeInsert(QVector<QVariant>& values) override;
    void writeUpdate(const QVector<QVariant>& oldValues, const QVector<QVariant>& values,
                     const QVector<bool>& changed) override;
    void writeDelete(const QVector<QVariant>& values) override;
    int keyFieldIndex() const override;

private:
    struct Column {
        QString declaredType;
        bool primaryKey = false;
        bool operator==(const Column&) const = default;
    };
    QSqlDatabase database() const;
    QString tableName() const;  // the update table, else the first name after FROM
    // The fields a statement's result makes (after the declared ones), as made at its first
    // open.
    struct Shape {
        struct NewField {
            QString name;
            FieldType type;
            int size;
        };
        std::vector<NewField> fields;
        int version = 0;  // of the declared fields
        QHash<QString, Column> tableColumns;
        QString keyField;
    };
    // One SELECT text, prepared once; a close of the connection finalizes it.
    struct Statement {
        Statement();
        ~Statement();
        QString text;
        std::unique_ptr<SqliteStatement> query;
        qsizetype params = 0;
        std::optional<Shape> shape;  // none: described at every open
        QVector<int> target;         // result column -> field index, for the fields below
        QString targetSql;           // the text the fields were made from
        int targetVersion = -1;      // and the version of the declared fields
    };
    static constexpr int kKeptStatements = 32;
    // A text's statement when it is still prepared for this connection and number of values.
    Statement* preparedStatement(const QString& text, qsizetype params) const;
    // Runs a SELECT text with these values, preparing it when needed.
    Statement& run(const QString& text, const QVariantList& params);
    Statement& runSelect() { return run(sql_, params_); }
    void readTableInfo();
    std::vector<QVector<QVariant>> readRows(Statement& st);
    bool isTableColumn(int fieldIndex) const;
    QVariant dbValue(int fieldIndex, const QVariant& v) const;
    // WHERE text that finds the stored row of these values: by key, else by all its columns.
    QString rowCondition(const QVector<QVariant>& values, QVariantList* binds) const;

    QHash<QString, Column> tableColumns_;  // of the update table, by lower-case name
    std::optional<std::vector<QVector<QVariant>>> prefetched_;  // read while describing
    QString connection_;
    QString sql_;
    QString updateTable_;
    QString keyField_;
    QVariantList params_;

    QHash<QString, std::shared_ptr<Statement>> statements_;  // by text
    QString describedSql_;  // the text the current fields were made from
};
