#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dataset/DataError.h"
#include "platform/dataset/Field.h"

enum class DataSetState { Inactive, Browse, Edit, Insert };

// A client-side result set with a cursor, in the manner of a desktop data-access layer:
// rows are read once when opened, edited in a buffer and written back row by row.
// Subclasses decide where rows come from and where they go (SqlDataSet, MemoryDataSet).
//
// Controls follow it through its signals. While controls are disabled (disableControls),
// no signal is emitted; enableControls emits one dataReset().
class DataSet : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(DataSet&)>;
    using Bookmark = qint64;  // stable for a row while the dataset stays open

    explicit DataSet(const QString& name, QObject* parent = nullptr);
    ~DataSet() override;

    const QString& name() const { return name_; }

    // --- Fields. Persistent fields may be declared before open (with formats); fields not
    // declared are made from the result's columns when the dataset opens.
    Field* addField(const QString& name, FieldType type, int size = 0);
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0);
    Field* fieldByName(const QString& name) const;  // throws DataError when missing
    Field* findField(const QString& name) const;    // nullptr when missing
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    // Whether the figures of its real columns are read in single precision: a text typed into
    // one of them that single precision cannot hold is then refused (Field::setText).
    void setSinglePrecision(bool on) { singlePrecision_ = on; }
    bool singlePrecision() const { return singlePrecision_; }

    // --- Open / close.
    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    bool isEditing() const {
        return state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    }
    // Stores a pending edit (or cancels an untouched insert), re-reads the rows keeping the
    // statement, and puts the cursor back on the same key when it is still there.
    void refresh();
    // As refresh(), for the current row only: stores a pending edit and reads that row again
    // by its key. Reads every row, as refresh() does, when the source cannot read one row
    // or the row is no longer there.
    void refreshCurrentRow();
    // Re-runs the statement from scratch; the cursor goes to the first row.
    void requery();
    // As requery() when only the row of this key changed in the source: that row alone is
    // taken out and, when `at` is given, read again and put at that place among the others
    // (the place it takes in the statement's order); the cursor goes to the first row.
    // Re-queries when the source cannot read one row or the row is gone.
    void requeryRow(const QVariant& key, std::optional<int> at);

    // --- Cursor. Moving the cursor stores a pending edit first (an untouched insert is
    // cancelled instead).
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recNo() const { return cursor_; }  // 0-based row index, -1 when empty
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Finds the first row whose field equals value; moves there and answers true.
    bool locate(const QString& field, const QVariant& value);
    // The first row whose field equals value (as locate compares), -1 when none; the cursor
    // stays. A row being edited is compared as stored.
    int findRow(const QString& field, const QVariant& value) const;
    Bookmark bookmark() const;
    void gotoBookmark(Bookmark b);
    bool bookmarkValid(Bookmark b) const;

    // --- Editing.
    void edit();    // Browse -> Edit on the current row (an empty dataset appends)
    void append();  // new row at the end, Insert state; new-record then after-insert events
    void insert();  // same as append here (rows are not ordered by position)
    // Writes only the changed columns; reads the key of a new row. A new row in which no field
    // was set since its new-record event is cancelled instead (after-cancel event): nothing is
    // written. A failure leaves the row being edited; the same failure again for the row
    // unchanged since is marked repeated.
    void post();
    void cancel();  // discards the buffer; after-cancel event
    void remove();  // deletes the current row; cursor on the next row, or the previous
    // A field was set since edit/append began (what the new-record event sets does not count).
    // Moving the cursor posts a modified buffer and cancels one that is not.
    bool modified() const;

    // --- Controls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // --- Events, attachable and detachable at run time (assign nullptr to detach).
    Handler beforePost, afterPost, afterInsert, afterCancel, afterDelete, onNewRecord, onCalcFields;

    // --- Row access for controls and report bands (no cursor move).
    QVariant valueAt(int row, int fieldIndex) const;

signals:
    void dataReset();           // rows re-read, opened, closed or controls re-enabled
    void rowChanged(int row);   // one row's values changed (also while editing)
    void cursorMoved(int row);  // the current row changed
    void stateChanged(DataSetState s);
    // Sent by requeryRow() and remove() just before their dataReset: the row at `removed` went
    // (-1: none), then a row came in at `inserted` (-1: none); when both, it is the same row
    // read again and moved. A view that follows it is up to date.
    void rowsShifted(int removed, int inserted);

protected:
    // Where rows come from and go to.
    struct Row {
        QVector<QVariant> values;
        Bookmark id = 0;
    };
    virtual std::vector<QVector<QVariant>> loadRows() = 0;  // in field order
    // The stored row of these values (found by its key), in field order; none when the source
    // cannot tell or the row is gone.
    virtual std::optional<QVector<QVariant>> loadRow(const QVector<QVariant>& values) {
        Q_UNUSED(values);
        return std::nullopt;
    }
    virtual void describeFields() {}  // add fields from the source
    // True when the fields made at the last open still describe what the source gives now:
    // open then keeps them and skips describeFields().
    virtual bool fieldsStillValid() const { return false; }
    // Changes whenever a field is declared or added outside an open.
    int fieldsVersion() const { return fieldsVersion_; }
    // Writes a new row; may fill the key (autonumber) into values.
    virtual void writeInsert(QVector<QVariant>& values) = 0;
    virtual void writeUpdate(const QVector<QVariant>& oldValues, const QVector<QVariant>& values,
                             const QVector<bool>& changed) = 0;
    virtual void writeDelete(const QVector<QVariant>& values) = 0;

    // The field whose value identifies a row across a refresh; -1: rows are kept by position.
    virtual int keyFieldIndex() const { return -1; }
    // The rows as they stand (in field order), for sources that keep them in memory.
    std::vector<QVector<QVariant>> currentRows() const;
    // Drops every row (and a pending edit) and stays open.
    void discardRows();

    // Hooks for the implementation file.
    friend class Field;
    QVariant bufferValue(int fieldIndex) const;
    void setBufferValue(int fieldIndex, const QVariant& v);

private:
    void checkActive() const;
    void reindexFields();
    void checkBrowseMode();  // stores a pending edit, cancels an untouched insert
    void clearBuffer();      // no pending edit
    // An edit begins from these values, none of them changed yet.
    void startBuffer(const QVector<QVariant>& values);
    void clearRowsAndBuffer();
    // No pending edit, the cursor on the first row (as after an open).
    void toFirstRowBrowsing();
    void setState(DataSetState s);
    void calcFields(int row);
    void calcAllFields();
    void takeRows(std::vector<QVector<QVariant>> loaded, bool keepIds);
    void coerceRow(QVector<QVariant>& values) const;
    void dropInsertRow();
    void emitRowChanged(int row);
    void emitCursorMoved();
    void emitReset();

    QString name_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<Row> rows_;
    QVector<QVariant> buffer_;
    QVector<bool> changed_;
    int cursor_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool bufferTouched_ = false;
    QString postFailure_;  // why the row being edited, as it stands, could not be stored
    Bookmark nextId_ = 1;
    DataSetState state_ = DataSetState::Inactive;
    int disableCount_ = 0;
    bool singlePrecision_ = false;

    int insertFrom_ = -1;       // cursor before the insert row was added
    bool opening_ = false;      // describeFields() may add fields
    bool inNewRecord_ = false;  // values set now are defaults, not the user's changes
    int calcRow_ = -1;          // row whose calculated fields are being computed
    int fieldsVersion_ = 0;
    mutable QHash<QString, Field*> byName_;  // names looked up, as written, to their field
    std::vector<std::unique_ptr<Field>> staleFields_;  // made at the last open, reused by name
};
