/*
 * Presents a DataSet as a flat table: each row is a record index, and the columns are the declared
 * DbGridColumns or, when none are declared, one per field, with Boolean fields shown as check
 * boxes. setDataSet ties the dataset's signals to reset, onRowChanged and the model's own cursor
 * and state signals. reset keeps the view's shape when neither the columns nor the count changed
 * and does a full model reset otherwise. Reads go through fieldAt and the dbwidgets helpers, and
 * edits go from setData to writeText.
 */
#include "platform/widgets/DataSetModel.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/FieldAccess.h"

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setDataSet(DataSet* dataSet) {
    // Old connections are dropped first so that a previous dataset's signals no longer reach this
    // model.
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    dataSet_ = dataSet;
    if (dataSet_) {
        links_ << connect(dataSet_, &DataSet::dataReset, this, [this] { reset(); });
        links_ << connect(dataSet_, &DataSet::rowChanged, this,
                          [this](int row) { onRowChanged(row); });
        links_ << connect(dataSet_, &DataSet::cursorMoved, this, [this](int row) {
            // A changed record count needs a full reset, and reset itself emits cursorRowChanged,
            // so the plain signal is sent only when the count is unchanged.
            if (countChanged()) return reset();
            emit cursorRowChanged(row);
        });
        links_ << connect(dataSet_, &DataSet::stateChanged, this, [this](DataSetState) {
            if (countChanged()) return reset();
            emit stateChanged();
        });
    }
    // This also runs with a null dataset, which leaves 0 rows.
    reset();
}

void DataSetModel::setColumns(const QVector<DbGridColumn>& columns) {
    declared_ = columns;
    reset();
}

void DataSetModel::setEditable(bool editable) {
    editable_ = editable;
    // With no rows or no columns there is no valid range to report, so nothing is emitted.
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

QVector<DbGridColumn> DataSetModel::madeColumns() const {
    QVector<DbGridColumn> columns = declared_;
    // Declared columns win; with none declared and no dataset, the list stays empty.
    if (!columns.isEmpty() || !dataSet_) return columns;
    for (const auto& f : dataSet_->fields()) {
        DbGridColumn c;
        c.fieldName = f->fieldName();
        c.checkBox = f->type() == FieldType::Boolean;
        columns << c;
    }
    return columns;
}

bool DataSetModel::sameShape(const QVector<DbGridColumn>& columns, int rows) const {
    // Any difference in count or in a listed column attribute forces a full reset in reset().
    if (rows != rows_ || columns.size() != columns_.size()) return false;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const DbGridColumn &a = columns[i], &b = columns_[i];
        if (a.fieldName != b.fieldName || a.title != b.title || a.width != b.width ||
            a.readOnly != b.readOnly || a.pickList != b.pickList || a.checkBox != b.checkBox)
            return false;
    }
    return true;
}

bool DataSetModel::countChanged() {
    // Counted as reset counts it, with a missing or inactive dataset giving 0 rows.
    const int n = dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
    return n != rows_;
}

void DataSetModel::reset() {
    QVector<DbGridColumn> columns = madeColumns();
    const int rows = dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
    // A refresh that leaves, say, the same 10 rows under the same columns takes this branch and
    // avoids beginResetModel.
    if (sameShape(columns, rows)) {
        // Rows re-read with the same columns and count: the view repaints the new values and
        // keeps its current cell, scroll position and column widths.
        emit rowsReread();
        if (rows_ > 0 && !columns_.isEmpty())
            emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    } else {
        beginResetModel();
        columns_ = std::move(columns);
        rows_ = rows;
        endResetModel();
    }
    // -1 when there is no active dataset.
    emit cursorRowChanged(dataSet_ && dataSet_->active() ? dataSet_->recNo() : -1);
}

void DataSetModel::onRowChanged(int row) {
    if (countChanged()) return reset();
    // Rows outside the model's range are ignored.
    if (row < 0 || row >= rows_ || columns_.isEmpty()) return;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

Field* DataSetModel::fieldAt(int column) const {
    if (!dataSet_ || column < 0 || column >= columns_.size()) return nullptr;
    return dataSet_->findField(columns_[column].fieldName);
}

bool DataSetModel::isCheckBoxColumn(int column) const {
    return column >= 0 && column < columns_.size() && columns_[column].checkBox;
}

bool DataSetModel::isNumericColumn(int column) const {
    Field* f = fieldAt(column);
    return f && f->isNumeric();
}

bool DataSetModel::isColumnEditable(int column) const {
    Field* f = fieldAt(column);
    return editable_ && f && !columns_[column].readOnly && !columns_[column].checkBox &&
           !f->readOnly() && !f->isCalculated();
}

QVariant DataSetModel::valueAt(int row, const QString& fieldName) const {
    Field* f = dataSet_ ? dataSet_->findField(fieldName) : nullptr;
    return f ? dbwidgets::fieldValueAt(*f, row) : QVariant();
}

QString DataSetModel::cellText(int row, int column) const {
    Field* f = fieldAt(column);
    return f ? dbwidgets::fieldDisplayTextAt(*f, row) : QString();
}

void DataSetModel::writeText(int row, int column, const QString& text) {
    Field* f = fieldAt(column);
    if (!f) return;
    // setText acts on the current record, so the dataset must first move to the row and enter
    // editing; any DataError from these calls reaches setData.
    if (dataSet_->recNo() != row) dataSet_->moveTo(row);
    if (!dataSet_->isEditing()) dataSet_->edit();
    f->setText(text);
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !dataSet_ || !dataSet_->active()) return {};
    // While controls are disabled the dataset may hold fewer rows than the view knows.
    if (index.row() >= dataSet_->recordCount()) return {};
    Field* f = fieldAt(index.column());
    if (!f) return {};
    switch (role) {
        case Qt::DisplayRole:
            if (isCheckBoxColumn(index.column())) return {};
            return dbwidgets::fieldDisplayTextAt(*f, index.row());
        case Qt::EditRole:
            // The current record shows the field's editText; other rows show their display text.
            return index.row() == dataSet_->recNo()
                       ? f->editText()
                       : dbwidgets::fieldDisplayTextAt(*f, index.row());
        case Qt::CheckStateRole:
            if (!isCheckBoxColumn(index.column())) return {};
            return dbwidgets::fieldValueAt(*f, index.row()).toBool() ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            // The alignment is returned as an int: numeric fields go right, all others left.
            return int((f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return {};
    if (section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[section].heading();
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isColumnEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole on an editable column is written; a DataError is reported as false instead of
    // leaving the model.
    if (!index.isValid() || role != Qt::EditRole || !isColumnEditable(index.column())) return false;
    try {
        writeText(index.row(), index.column(), value.toString());
        return true;
    } catch (const DataError&) {
        return false;
    }
}
