/*
 * Keeps an opened result set in memory and serves it through a cursor, an edit buffer and signals,
 * while subclasses supply rows (loadRows, loadRow, describeFields) and store changes (writeInsert,
 * writeUpdate, writeDelete). open builds or reuses the fields, coerces each loaded row to them and
 * gives it a bookmark id. Every cursor move first goes through checkBrowseMode, which posts a
 * touched buffer or cancels an untouched one. Edits land in buffer_ with per-column changed_ flags
 * and reach rows_ only after a successful write. Calculated columns are filled by onCalcFields
 * while calcRow_ redirects reads and writes, and no signal leaves while controls are disabled.
 */
#include "platform/dataset/DataSet.h"

#include <QHash>
#include <algorithm>

#include "platform/dataset/VariantNumber.h"

namespace {

// kClosed goes with checkActive, kOpen with adding fields while open, kEmpty with remove on no
// rows, and kNotEditing with setting a value outside Edit or Insert.
const QString kClosed =
    QStringLiteral("No se puede realizar esta operación en un conjunto de datos cerrado");
const QString kOpen =
    QStringLiteral("No se puede realizar esta operación en un conjunto de datos abierto");
const QString kEmpty =
    QStringLiteral("No se puede realizar esta operación en un conjunto de datos vacío");
const QString kNotEditing =
    QStringLiteral("El conjunto de datos no está en modo de edición o inserción");

// Two nulls are equal and a null never equals a value; any other pair falls back to QVariant
// comparison.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Keys are mostly whole numbers, looked for among thousands of rows: compared straight (a
    // row's values are coerced, so a null is never an int).
    if (a.typeId() == QMetaType::Int && b.typeId() == QMetaType::Int)
        return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

// Handlers run through a copy: one may reassign or detach itself (or another) while it runs.
void fire(const DataSet::Handler& handler, DataSet& ds) {
    // Calling the copy keeps the callable alive even if the handler assigns nullptr to its own
    // member.
    const DataSet::Handler copy = handler;
    if (copy) copy(ds);
}

// Sets a variable for one scope and puts its old value back on exit, also when an exception passes
// through, so opening_, inNewRecord_ and calcRow_ never stay set after a throwing handler.
template <typename T>
class Restore {
public:
    Restore(T& var, T value) : var_(var), old_(var) { var_ = value; }
    ~Restore() { var_ = old_; }

private:
    T& var_;
    T old_;
};

QString keyText(const QVariant& v) {
    // Every null key maps to one fixed marker text, so rows with a null key are matched to each
    // other like any other key value.
    return v.isNull() ? QStringLiteral("\x01null") : v.toString();
}

}  // namespace

DataSet::DataSet(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    setObjectName(name);
}

DataSet::~DataSet() = default;

// --- Fields ---------------------------------------------------------------------------------

Field* DataSet::addField(const QString& name, FieldType type, int size) {
    // Fields change only while the dataset is closed; existing rows would not match a new column
    // count.
    if (active()) throw DataError(kOpen);
    if (findField(name))
        throw DataError(QStringLiteral("%1: el campo '%2' ya existe").arg(name_, name));
    if (opening_) {
        // A field made at the last open keeps its object (and whoever points at it) when the
        // new result has the same column.
        for (auto it = staleFields_.begin(); it != staleFields_.end(); ++it) {
            Field& f = **it;
            if (f.name_.compare(name, Qt::CaseInsensitive) == 0 && f.type_ == type &&
                f.size_ == size) {
                // The reused field takes the next place in fields_, which may differ from its
                // place at the last open.
                f.index_ = fieldCount();
                fields_.push_back(std::move(*it));
                staleFields_.erase(it);
                return fields_.back().get();
            }
        }
    }
    auto f = std::make_unique<Field>(this, fieldCount(), name, type, size, false);
    // Only fields made during open are dynamic; the next open that cannot keep its fields moves
    // them to staleFields_, while declared fields stay.
    f->dynamic_ = opening_;
    // Only declared fields change fieldsVersion(); a field described from the source at open
    // leaves it as it was.
    if (!opening_) ++fieldsVersion_;
    fields_.push_back(std::move(f));
    return fields_.back().get();
}

Field* DataSet::addCalculatedField(const QString& name, FieldType type, int size) {
    if (active()) throw DataError(kOpen);
    if (findField(name))
        throw DataError(QStringLiteral("%1: el campo '%2' ya existe").arg(name_, name));
    // A calculated field is never dynamic, so it survives every open and its values are always
    // rebuilt by calcFields.
    ++fieldsVersion_;
    fields_.push_back(std::make_unique<Field>(this, fieldCount(), name, type, size, true));
    return fields_.back().get();
}

Field* DataSet::findField(const QString& name) const {
    // Routines look fields up by name on every read: remember what each name found. Adding a
    // field keeps what was found (no two fields share a name); removing one forgets it all.
    if (auto hit = byName_.constFind(name); hit != byName_.constEnd()) return *hit;
    // Names are nearly always written as the field's own: that comparison is the cheap one.
    for (const auto& f : fields_)
        if (f->fieldName() == name) {
            // The cache is keyed by the name as written, so "ID" and "id" become two entries
            // pointing at the same field.
            byName_.insert(name, f.get());
            return f.get();
        }
    for (const auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
            byName_.insert(name, f.get());
            return f.get();
        }
    // A miss is not cached, so a field added later is found on the next lookup.
    return nullptr;
}

Field* DataSet::fieldByName(const QString& name) const {
    Field* f = findField(name);
    // Same lookup as findField, but a missing name becomes a user-visible error naming the dataset
    // and the field.
    if (!f) throw DataError(QStringLiteral("%1: no se encontró el campo '%2'").arg(name_, name));
    return f;
}

void DataSet::reindexFields() {
    // The name cache is dropped because a field it points to may just have left fields_.
    byName_.clear();
    for (int i = 0; i < fieldCount(); ++i) fields_[size_t(i)]->index_ = i;
}

// --- Open / close ---------------------------------------------------------------------------

void DataSet::checkActive() const {
    if (!active()) throw DataError(kClosed);
}

void DataSet::open() {
    // Opening an open dataset does nothing: rows are not re-read; requery does that.
    if (active()) return;

    // Remembered so a failed open can tell the fields of the last open from the ones made now.
    std::vector<Field*> previous;
    for (auto& f : fields_)
        if (f->dynamic_) previous.push_back(f.get());
    // Fields made from the previous result are made again from this one (reused by name),
    // unless the source says they still hold.
    const bool keepFields = fieldsStillValid();
    staleFields_.clear();
    if (!keepFields) {
        std::vector<std::unique_ptr<Field>> declared;
        // Declared and calculated fields stay in their order; dynamic ones wait in staleFields_ to
        // be reused by addField.
        for (auto& f : fields_) (f->dynamic_ ? staleFields_ : declared).push_back(std::move(f));
        fields_ = std::move(declared);
        reindexFields();
    }

    std::vector<QVector<QVariant>> loaded;
    try {
        if (!keepFields) {
            Restore<bool> opening(opening_, true);
            describeFields();
        }
        // Rows are loaded before any current state changes, so a failing load leaves the old rows
        // and cursor in place.
        loaded = loadRows();
    } catch (...) {
        // Keep the fields of the last open (pointers to them stay valid); drop the new ones.
        std::erase_if(fields_, [&](const std::unique_ptr<Field>& f) {
            return f->dynamic_ &&
                   std::find(previous.begin(), previous.end(), f.get()) == previous.end();
        });
        for (auto& f : staleFields_) fields_.push_back(std::move(f));
        staleFields_.clear();
        reindexFields();
        throw;
    }
    // Stale fields whose columns the new result no longer has are destroyed here.
    staleFields_.clear();
    // Kept fields keep their places, and the names looked up keep finding them.
    if (!keepFields) reindexFields();

    rows_.clear();
    // keepIds is false: every row gets a fresh bookmark, so bookmarks from before the open stop
    // matching.
    takeRows(std::move(loaded), false);
    toFirstRowBrowsing();
    setState(DataSetState::Browse);
    // Calculated values are filled before the signals, so controls reacting to dataReset read
    // complete rows.
    calcAllFields();
    emitReset();
    emitCursorMoved();
}

void DataSet::clearBuffer() {
    buffer_.clear();
    changed_.clear();
    bufferTouched_ = false;
}

void DataSet::startBuffer(const QVector<QVariant>& values) {
    buffer_ = values;
    changed_ = QVector<bool>(fieldCount(), false);
    bufferTouched_ = false;
}

void DataSet::clearRowsAndBuffer() {
    rows_.clear();
    clearBuffer();
    insertFrom_ = -1;
    cursor_ = -1;
    eof_ = bof_ = true;
}

void DataSet::close() {
    if (!active()) return;
    clearRowsAndBuffer();
    setState(DataSetState::Inactive);
    emitReset();
}

void DataSet::toFirstRowBrowsing() {
    clearBuffer();
    insertFrom_ = -1;
    cursor_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

// With a key field, a reloaded row keeps the bookmark of the old row with the same key; without
// one and keepIds true, row i keeps old row i's id; otherwise each row gets a new id.
void DataSet::takeRows(std::vector<QVector<QVariant>> loaded, bool keepIds) {
    const int key = keepIds ? keyFieldIndex() : -1;
    QHash<QString, Bookmark> idByKey;
    if (key >= 0)
        for (const Row& r : rows_) {
            const QString k = keyText(r.values.value(key));
            // When old rows share a key, only the first one's id is offered.
            if (!idByKey.contains(k)) idByKey.insert(k, r.id);
        }

    std::vector<Row> fresh;
    fresh.reserve(loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        Row r;
        r.values = std::move(loaded[i]);
        coerceRow(r.values);
        if (key >= 0) {
            const QString k = keyText(r.values.value(key));
            auto it = idByKey.find(k);
            if (it != idByKey.end()) {
                r.id = it.value();
                // Each old id is handed out once: a second new row with the same key text gets a
                // fresh id.
                idByKey.erase(it);
            } else {
                r.id = nextId_++;
            }
        } else if (keepIds && i < rows_.size()) {
            r.id = rows_[i].id;
        } else {
            // Old ids are read from rows_ before rows_ is replaced at the end, so the lookup above
            // still sees the previous rows.
            r.id = nextId_++;
        }
        fresh.push_back(std::move(r));
    }
    rows_ = std::move(fresh);
}

void DataSet::coerceRow(QVector<QVariant>& values) const {
    // A short row is padded with nulls and a long one cut to the field count.
    values.resize(fieldCount());
    for (int c = 0; c < fieldCount(); ++c) {
        const Field& f = *fields_[size_t(c)];
        if (f.isCalculated()) {
            // Calculated columns are never loaded; calcFields fills them afterwards.
            values[c] = QVariant();
            continue;
        }
        if (f.holds(values[c])) continue;
        try {
            values[c] = f.coerce(values[c]);
        } catch (const DataError&) {
            values[c] = QVariant();  // a value the column's type cannot hold reads empty
        }
    }
}

void DataSet::refreshCurrentRow() {
    checkActive();
    checkBrowseMode();
    // Posting through checkBrowseMode runs handlers that may close the dataset.
    if (!active()) return;
    std::optional<QVector<QVariant>> fresh;
    // loadRow receives the stored values of the current row, from which the source finds its key.
    if (cursor_ >= 0) fresh = loadRow(rows_[size_t(cursor_)].values);
    if (!fresh) {
        refresh();
        return;
    }
    coerceRow(*fresh);
    QVector<QVariant>& values = rows_[size_t(cursor_)].values;
    const QVector<QVariant> before = values;
    values = std::move(*fresh);
    eof_ = bof_ = false;
    calcFields(cursor_);
    // The same values read again: nothing for the controls to show anew.
    if (values != before) emitRowChanged(cursor_);
}

void DataSet::refresh() {
    checkActive();
    checkBrowseMode();
    if (!active()) return;
    const int key = keyFieldIndex();
    const int oldPos = cursor_;
    // Taken before the rows are replaced, since the cursor index means nothing in the new rows.
    const QVariant keyValue =
        (key >= 0 && cursor_ >= 0) ? rows_[size_t(cursor_)].values.value(key) : QVariant();

    auto loaded = loadRows();  // a failure leaves the rows as they were
    // Ids follow keys here, so bookmarks of rows still present stay valid across a refresh.
    takeRows(std::move(loaded), true);

    cursor_ = -1;
    if (!rows_.empty()) {
        if (key >= 0 && !keyValue.isNull()) {
            for (size_t r = 0; r < rows_.size(); ++r)
                if (sameValue(rows_[r].values.value(key), keyValue)) {
                    cursor_ = int(r);
                    break;
                }
        }
        // With no key match the old index is clamped: cursor 7 with 5 rows left becomes 4.
        if (cursor_ < 0) cursor_ = std::clamp(oldPos, 0, int(rows_.size()) - 1);
    }
    eof_ = bof_ = rows_.empty();
    calcAllFields();
    emitReset();
    emitCursorMoved();
}

void DataSet::requery() {
    if (active()) {
        checkBrowseMode();
        close();
    }
    open();
}

void DataSet::requeryRow(const QVariant& key, std::optional<int> at) {
    const int k = keyFieldIndex();
    if (active()) checkBrowseMode();
    // Without an open dataset, a key field or a key value there is no row to pick out, so
    // everything is read again.
    if (!active() || k < 0 || key.isNull()) {
        requery();
        return;
    }
    std::optional<QVector<QVariant>> fresh;
    if (at) {
        // Only the key column is filled; that is all loadRow is given to find the row.
        QVector<QVariant> probe(fieldCount());
        probe[k] = key;
        fresh = loadRow(probe);
        if (!fresh) {
            requery();
            return;
        }
        coerceRow(*fresh);
    }
    int removed = -1;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const QVector<QVariant>& values = rows_[r].values;
        if (k < values.size() && sameValue(values[k], key)) {
            removed = int(r);
            break;
        }
    }
    if (removed >= 0) rows_.erase(rows_.begin() + removed);
    int placed = -1;
    if (fresh) {
        // at counts among the rows left after the removal: at 10 with 6 rows left places the row
        // at 6, the end.
        placed = std::clamp(*at, 0, int(rows_.size()));
        Row r;
        r.values = std::move(*fresh);
        // The row read again gets a new bookmark; the old row's id is gone with it.
        r.id = nextId_++;
        rows_.insert(rows_.begin() + placed, std::move(r));
    }
    toFirstRowBrowsing();
    // placed is -1 when nothing was inserted, and calcFields then does nothing.
    calcFields(placed);  // the other rows are as they were
    if (!controlsDisabled()) emit rowsShifted(removed, placed);
    emitReset();
    emitCursorMoved();
}

std::vector<QVector<QVariant>> DataSet::currentRows() const {
    std::vector<QVector<QVariant>> out;
    out.reserve(rows_.size());
    for (const Row& r : rows_) out.push_back(r.values);
    return out;
}

void DataSet::discardRows() {
    if (!active()) return;
    clearRowsAndBuffer();
    // The dataset stays open with no rows; any edit state is left for Browse.
    setState(DataSetState::Browse);
    emitReset();
    emitCursorMoved();
}

// --- Cursor ---------------------------------------------------------------------------------

int DataSet::recordCount() const { return active() ? int(rows_.size()) : 0; }

void DataSet::checkBrowseMode() {
    if (!isEditing()) return;
    // As the desktop layer does: a buffer somebody wrote to is stored, any other is dropped
    // (an appended row nobody typed into disappears).
    if (bufferTouched_)
        post();
    else
        cancel();
}

void DataSet::first() {
    checkActive();
    checkBrowseMode();
    cursor_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emitCursorMoved();
}

void DataSet::last() {
    checkActive();
    checkBrowseMode();
    // With no rows the cursor becomes -1 and both eof and bof are set.
    cursor_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    emitCursorMoved();
}

void DataSet::next() {
    checkActive();
    checkBrowseMode();
    if (cursor_ + 1 < int(rows_.size())) {
        ++cursor_;
        eof_ = bof_ = false;
        emitCursorMoved();
    } else {
        // At the last row, next only raises eof: no move, no cursorMoved signal.
        eof_ = true;
    }
}

void DataSet::prior() {
    checkActive();
    checkBrowseMode();
    if (cursor_ > 0) {
        --cursor_;
        eof_ = bof_ = false;
        emitCursorMoved();
    } else {
        // As next at the end: bof is raised, the cursor stays and no signal is sent.
        bof_ = true;
    }
}

void DataSet::moveTo(int row) {
    checkActive();
    checkBrowseMode();
    if (rows_.empty()) {
        cursor_ = -1;
        eof_ = bof_ = true;
    } else {
        // Out of range targets are clamped: moveTo(99) on 10 rows lands on row 9 with eof still
        // false.
        cursor_ = std::clamp(row, 0, int(rows_.size()) - 1);
        eof_ = bof_ = false;
    }
    emitCursorMoved();
}

bool DataSet::locate(const QString& field, const QVariant& value) {
    checkActive();
    // An unknown field throws before a pending edit is stored or cancelled.
    fieldByName(field);
    checkBrowseMode();
    const int row = findRow(field, value);
    if (row < 0) return false;
    cursor_ = row;
    eof_ = bof_ = false;
    emitCursorMoved();
    return true;
}

int DataSet::findRow(const QString& field, const QVariant& value) const {
    checkActive();
    const Field* f = fieldByName(field);
    const int idx = f->index();
    const bool wantNull = value.isNull();
    bool numeric = false;
    // wanted and numeric come from the sought value once; only when variantNumber reports it
    // through the flag are numbers compared, so an unreadable number matches no row unless it is
    // null.
    const double wanted = f->isNumeric() && !wantNull ? variantNumber(value, &numeric) : 0;
    const bool boolean = f->type() == FieldType::Boolean;
    // Text is compared only for non-numeric, non-boolean fields; it stays empty otherwise.
    const QString text = wantNull || f->isNumeric() || boolean ? QString() : value.toString();
    const QVariant none;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const QVector<QVariant>& values = rows_[r].values;
        const QVariant& stored = idx < values.size() ? values[idx] : none;
        // A row holds its numbers as int or double, never a null of those types: read straight.
        if (numeric) {
            const int type = stored.typeId();
            if (type == QMetaType::Int || type == QMetaType::Double ||
                type == QMetaType::LongLong) {
                bool read = false;
                // An int row value of 3 matches a sought double 3.0, since both are read as
                // numbers.
                if (variantNumber(stored, &read) == wanted) return int(r);
                continue;
            }
        }
        if (wantNull || stored.isNull()) {
            if (wantNull && stored.isNull()) return int(r);
            continue;
        }
        if (f->isNumeric()) {
            bool read = false;
            if (numeric && variantNumber(stored, &read) == wanted) return int(r);
        } else if (boolean) {
            // Booleans are compared as truth values, so any two values that read as true match.
            if (stored.toBool() == value.toBool()) return int(r);
        } else if (stored.toString() == text) {
            return int(r);
        }
    }
    return -1;
}

DataSet::Bookmark DataSet::bookmark() const {
    // 0 means no row: ids start at 1, so no row ever holds it.
    return (active() && cursor_ >= 0) ? rows_[size_t(cursor_)].id : 0;
}

void DataSet::gotoBookmark(Bookmark b) {
    checkActive();
    checkBrowseMode();
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].id == b) {
            cursor_ = int(r);
            eof_ = bof_ = false;
            emitCursorMoved();
            return;
        }
    }
    // A bookmark from before an open or of a removed row fails here, and the cursor stays where it
    // was.
    throw DataError(QStringLiteral("Registro no encontrado"));
}

bool DataSet::bookmarkValid(Bookmark b) const {
    if (!active() || b == 0) return false;
    return std::any_of(rows_.begin(), rows_.end(), [b](const Row& r) { return r.id == b; });
}

// --- Editing --------------------------------------------------------------------------------

void DataSet::edit() {
    checkActive();
    if (isEditing()) return;
    // Editing an empty dataset starts a new row instead, in Insert state.
    if (rows_.empty()) {
        append();
        return;
    }
    // The buffer starts as a copy of the stored row; rows_ is untouched until post.
    startBuffer(rows_[size_t(cursor_)].values);
    setState(DataSetState::Edit);
}

void DataSet::append() {
    checkActive();
    checkBrowseMode();
    // Posting through checkBrowseMode runs handlers that may close the dataset.
    checkActive();  // a handler run by the store may have closed the dataset

    // Recorded so a cancelled insert returns the cursor near where it was.
    insertFrom_ = cursor_;
    Row r;
    r.values = QVector<QVariant>(fieldCount());
    r.id = nextId_++;
    rows_.push_back(r);
    cursor_ = int(rows_.size()) - 1;
    eof_ = bof_ = false;
    startBuffer(r.values);
    setState(DataSetState::Insert);
    // The new row is calculated before the signals, so controls show its calculated values.
    calcFields(cursor_);
    emitReset();
    emitCursorMoved();

    try {
        // Values set by the new-record handler count as defaults and leave bufferTouched_ unset.
        Restore<bool> defaults(inNewRecord_, true);
        fire(onNewRecord, *this);
    } catch (...) {
        if (state_ == DataSetState::Insert) {
            dropInsertRow();
            setState(DataSetState::Browse);
            emitReset();
            emitCursorMoved();
        }
        throw;
    }
    // A handler that posted or cancelled the row ends the insert; afterInsert then does not run.
    if (state_ != DataSetState::Insert) return;
    bufferTouched_ = false;  // defaults alone do not make the row worth storing
    fire(afterInsert, *this);
}

void DataSet::insert() { append(); }

void DataSet::dropInsertRow() {
    // The insert row is the cursor row, appended at the end by append.
    rows_.erase(rows_.begin() + cursor_);
    // Back to the row held before the insert, clamped: insertFrom_ -1 with rows left gives 0.
    cursor_ = rows_.empty() ? -1 : std::clamp(insertFrom_, 0, int(rows_.size()) - 1);
    eof_ = bof_ = rows_.empty();
    insertFrom_ = -1;
    clearBuffer();
}

void DataSet::post() {
    checkActive();
    if (!isEditing()) return;
    // A new row nobody wrote to holds nothing worth storing: it goes, however the row ends.
    if (state_ == DataSetState::Insert && !bufferTouched_) {
        cancel();
        return;
    }
    // beforePost may post, cancel or close; when the dataset is no longer editing, nothing is
    // written.
    fire(beforePost, *this);
    if (!isEditing()) return;

    const int row = cursor_;
    // A copy, so writeInsert can fill a generated key into it without touching the buffer on
    // failure.
    QVector<QVariant> values = buffer_;
    // A failed write throws here: state and buffer stay as they are.
    try {
        if (state_ == DataSetState::Insert)
            writeInsert(values);
        else if (changed_.contains(true))
            writeUpdate(rows_[size_t(row)].values, values, changed_);
    } catch (DataError& e) {
        // Set only when the text equals that of the last failure since the buffer last changed or
        // the state last moved, both of which clear postFailure_.
        e.setRepeated(e.text() == postFailure_);
        postFailure_ = e.text();
        throw;
    }

    // Only after the write succeeds does the stored row take the buffer's values.
    rows_[size_t(row)].values = values;
    clearBuffer();
    insertFrom_ = -1;
    setState(DataSetState::Browse);
    calcFields(row);  // a new row's key may feed them
    emitRowChanged(row);
    fire(afterPost, *this);
}

void DataSet::cancel() {
    if (!isEditing()) return;
    // An insert row exists only in memory, so cancelling removes it and moves the cursor.
    if (state_ == DataSetState::Insert) {
        dropInsertRow();
        setState(DataSetState::Browse);
        emitReset();
        emitCursorMoved();
    } else {
        const int row = cursor_;
        clearBuffer();
        setState(DataSetState::Browse);
        // Controls re-read the row to show the stored values again instead of the discarded edits.
        emitRowChanged(row);
    }
    fire(afterCancel, *this);
}

void DataSet::remove() {
    checkActive();
    // A row being inserted was never written, so removing it is a cancel.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty()) throw DataError(kEmpty);
    const int row = cursor_;
    // The source is asked first; only after it succeeds does the row leave rows_.
    writeDelete(rows_[size_t(row)].values);  // a failure leaves everything as it was

    rows_.erase(rows_.begin() + row);
    clearBuffer();
    const int count = int(rows_.size());
    const bool wasLast = row >= count;
    // With 5 rows, deleting row 4 leaves the cursor on 3 with eof set; deleting row 2 leaves it on
    // 2, the next row.
    cursor_ = count == 0 ? -1 : (wasLast ? count - 1 : row);
    eof_ = count == 0 || wasLast;
    bof_ = count == 0;
    setState(DataSetState::Browse);
    // Lists that follow the rows take one out instead of reading them all again.
    if (!controlsDisabled()) emit rowsShifted(row, -1);
    emitReset();
    emitCursorMoved();
    fire(afterDelete, *this);
}

bool DataSet::modified() const { return isEditing() && bufferTouched_; }

// --- Values ---------------------------------------------------------------------------------

QVariant DataSet::valueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= int(rows_.size()) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    // The row being edited is read from the buffer, so controls show unposted edits.
    if (isEditing() && row == cursor_) return buffer_.value(fieldIndex);
    return rows_[size_t(row)].values.value(fieldIndex);
}

QVariant DataSet::bufferValue(int fieldIndex) const {
    // While onCalcFields runs, field reads refer to the row being calculated, not the cursor row.
    if (calcRow_ >= 0) return valueAt(calcRow_, fieldIndex);
    if (!active() || cursor_ < 0) return QVariant();
    return valueAt(cursor_, fieldIndex);
}

void DataSet::setBufferValue(int fieldIndex, const QVariant& v) {
    if (fieldIndex < 0 || fieldIndex >= fieldCount()) return;
    const Field& f = *fields_[size_t(fieldIndex)];
    // During calculation only calculated columns may be set; they are written directly, with no
    // signal and no change flag.
    if (calcRow_ >= 0) {
        if (!f.isCalculated())
            throw DataError(
                QStringLiteral("No se puede modificar el campo '%1'").arg(f.fieldName()));
        if (calcRow_ >= int(rows_.size())) return;
        QVector<QVariant>& target =
            (calcRow_ == cursor_ && isEditing()) ? buffer_ : rows_[size_t(calcRow_)].values;
        target[fieldIndex] = v;
        return;
    }
    if (!isEditing()) throw DataError(kNotEditing);
    if (f.isCalculated())
        throw DataError(QStringLiteral("No se puede modificar el campo '%1'").arg(f.fieldName()));

    // Marked before the equality check, so setting a field to its current value still makes the
    // buffer count as modified.
    if (!inNewRecord_) bufferTouched_ = true;
    if (sameValue(buffer_[fieldIndex], v)) return;
    buffer_[fieldIndex] = v;
    postFailure_.clear();  // another row to store
    // Only a real difference from the stored row is written back.
    changed_[fieldIndex] = state_ == DataSetState::Insert ||
                           !sameValue(rows_[size_t(cursor_)].values.value(fieldIndex), v);
    calcFields(cursor_);
    emitRowChanged(cursor_);
}

void DataSet::calcFields(int row) {
    if (row < 0 || row >= int(rows_.size())) return;
    // Without calculated fields there is nothing to clear or compute.
    if (std::none_of(fields_.begin(), fields_.end(),
                     [](const auto& f) { return f->isCalculated(); }))
        return;
    {
        QVector<QVariant>& target =
            (row == cursor_ && isEditing()) ? buffer_ : rows_[size_t(row)].values;
        // Old calculated values are cleared first, so a handler that skips a field leaves it null.
        for (int i = 0; i < fieldCount(); ++i)
            if (fields_[size_t(i)]->isCalculated()) target[i] = QVariant();
    }
    const Handler handler = onCalcFields;
    if (!handler) return;
    Restore<int> calculating(calcRow_, row);
    handler(*this);
}

void DataSet::calcAllFields() {
    // Without a handler each row's calculated values stay null, as coerceRow left them.
    if (!onCalcFields) return;
    for (int r = 0; r < int(rows_.size()); ++r) calcFields(r);
}

// --- Controls and signals -------------------------------------------------------------------

void DataSet::disableControls() { ++disableCount_; }

void DataSet::enableControls() {
    // Extra enable calls are ignored; only the call that brings the count back to zero sends
    // dataReset.
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0) emit dataReset();
}

void DataSet::setState(DataSetState s) {
    if (state_ == s) return;
    state_ = s;
    // A state change also forgets the last post failure, so the next failure is not marked
    // repeated.
    postFailure_.clear();
    if (!controlsDisabled()) emit stateChanged(s);
}

// Each emitter stays silent while controls are disabled; enableControls later sends one dataReset
// instead.
void DataSet::emitRowChanged(int row) {
    if (!controlsDisabled()) emit rowChanged(row);
}

void DataSet::emitCursorMoved() {
    if (!controlsDisabled()) emit cursorMoved(cursor_);
}

void DataSet::emitReset() {
    if (!controlsDisabled()) emit dataReset();
}
