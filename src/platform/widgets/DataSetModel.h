#pragma once
#include <QAbstractTableModel>
#include <QMetaObject>
#include <QPointer>
#include <QVector>

#include "platform/dataset/DataSet.h"
#include "platform/widgets/DbGridColumn.h"
class Field;

// A table model over a dataset: one row per dataset row, one column per grid column. It
// follows the dataset's signals; it never moves the cursor itself. Cell texts of rows other
// than the current one are formatted from the stored values like the field would.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }
    // Empty: one column per field of the dataset.
    void setColumns(const QVector<DbGridColumn>& columns);
    const QVector<DbGridColumn>& columns() const { return columns_; }
    void setEditable(bool editable);

    Field* fieldAt(int column) const;
    bool isColumnEditable(int column) const;  // text editing (check boxes are not)
    bool isCheckBoxColumn(int column) const;
    bool isNumericColumn(int column) const;
    QVariant valueAt(int row, const QString& fieldName) const;
    QString cellText(int row, int column) const;

    // Writes a cell's text through Field::setText on the current row, entering edit state
    // first; throws DataError (ConversionError for a text that is not a number).
    void writeText(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void cursorRowChanged(int row);  // the dataset's cursor moved (or the rows were re-read)
    void stateChanged();             // the dataset's state changed (the indicator shows it)
    // The rows were read again with the same columns and count: no model reset follows, only
    // dataChanged over every cell.
    void rowsReread();

private:
    QVector<DbGridColumn> madeColumns() const;  // the declared ones, else one per field
    bool sameShape(const QVector<DbGridColumn>& columns, int rows) const;
    void reset();
    bool countChanged();
    void onRowChanged(int row);

    QPointer<DataSet> dataSet_;
    QList<QMetaObject::Connection> links_;
    QVector<DbGridColumn> declared_;
    QVector<DbGridColumn> columns_;
    int rows_ = 0;
    bool editable_ = true;
};
