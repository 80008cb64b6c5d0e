/*
 * Shows a dataset in a table view through a DataSetModel, keeps the view's current cell and the
 * dataset's cursor in step, and adds appending, deleting, row ticking and its own cell painting.
 * Model signals drive the view: a reset sizes columns and prunes ticks, and a cursor move calls
 * syncCurrent, which sets the current index under syncing_ so that currentChanged does not move
 * the dataset back. User moves go the other way through currentChanged and moveCursor, which call
 * moveTo or append on the dataset. Ticked rows are a set of row numbers kept apart from Qt's
 * selection. Dataset calls run through errors_, whose false result stops the step.
 */
#include "platform/widgets/DbGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DataSetModel.h"
#include "platform/widgets/DbGridDelegate.h"
#include "platform/widgets/DbGridIndicator.h"
#include "platform/widgets/FontToFit.h"

namespace {
// Fixed pixel height of the column titles.
constexpr int kTitleHeight = 24;
// Pixel height of every row; the indicator header uses it as both minimum and default size and is
// fixed, so rows cannot be resized.
constexpr int kRowHeight = 17;
}  // namespace

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent),
      model_(new DataSetModel(this)),
      delegate_(new DbGridDelegate(this)),
      indicator_(new DbGridIndicator(this)),
      deleteText_(QStringLiteral("¿Borrar el registro?")),
      deleteCaption_(QStringLiteral("Borrar registro")) {
    // Rows 0, 2, 4… are painted with oddColor_ (odd when counted from one) and the others with
    // this colour, until setRowColors replaces both.
    evenColor_ = palette().color(QPalette::Base);
    // The indicator takes the place of the vertical header, so it gets one section per model row
    // and draws the cursor mark and ticks.
    setVerticalHeader(indicator_);
    setModel(model_);
    setItemDelegate(delegate_);

    // One current cell at a time; ticked rows are kept in ticked_, not in Qt's selection.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's own delayed edit on a click of the selected cell would refuse the keys typed while
    // it waits and then open over them: the grid does that one itself (mouseReleaseEvent).
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // Tab moves between cells; setOptions replaces this with options_.tabs.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::Box);
    setGridStyle(Qt::SolidLine);

    QHeaderView* h = horizontalHeader();
    h->setFixedHeight(kTitleHeight);
    h->setHighlightSections(false);
    // Title clicks do nothing: the grid neither sorts nor selects columns from the header.
    h->setSectionsClickable(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setStretchLastSection(false);

    indicator_->setMinimumSectionSize(kRowHeight);
    indicator_->setDefaultSectionSize(kRowHeight);
    indicator_->setSectionResizeMode(QHeaderView::Fixed);

    // Closed here rather than released by the reset, so that the focus stays in the grid.
    const auto closeEditor = [this] {
        if (isEditorOpen()) closeCellEditor(false);
    };
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, closeEditor);
    // rowsReread re-reads every cell without a reset, so without this an open editor would stay
    // over a value just read again.
    connect(model_, &DataSetModel::rowsReread, this, closeEditor);
    // After a reset, ticks past the new row count go: ticks {2, 7} over 5 rows leave {2}; a closed
    // or missing dataset drops them all before the view follows the cursor.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        const int n = model_->rowCount();
        for (auto it = ticked_.begin(); it != ticked_.end();)
            it = *it >= n ? ticked_.erase(it) : std::next(it);
        if (!dataSet() || !dataSet()->active()) ticked_.clear();
        syncCurrent();
    });
    connect(model_, &DataSetModel::cursorRowChanged, this, [this](int) { syncCurrent(); });
    connect(model_, &DataSetModel::stateChanged, this,
            [this] { indicator_->viewport()->update(); });
    // Focus changes anywhere in the application are watched to tell when the focus leaves the
    // grid.
    connect(qApp, &QApplication::focusChanged, this, &DbGrid::onFocusChanged);
}

// Disconnected first, so the slot does not run on a grid whose destructor has begun.
DbGrid::~DbGrid() { disconnect(qApp, &QApplication::focusChanged, this, &DbGrid::onFocusChanged); }

void DbGrid::setDataSet(DataSet* dataSet) {
    // New fields are sized again from scratch.
    sized_.clear();
    // Drops the renumbering link to the previous dataset.
    disconnect(shiftLink_);
    // Sent before the reset that shows the rows: the ticks are in their new places by then.
    if (dataSet) shiftLink_ = connect(dataSet, &DataSet::rowsShifted, this, &DbGrid::shiftTicks);
    // The model resets, which closes the editor, sizes columns and syncs the current row.
    model_->setDataSet(dataSet);
}

// Renumbers ticks after one row left position removed and one came in at inserted; -1 means none.
// Ticks {1, 4, 6} with removed 4, inserted 1: 4 moves to 1, 1 becomes 2, 6 stays 6 (5 after the
// removal, then 6), giving {1, 2, 6}.
void DbGrid::shiftTicks(int removed, int inserted) {
    // A new set is built so a renumbered row cannot clash with one not yet visited.
    QSet<int> moved;
    for (int row : std::as_const(ticked_)) {
        if (row == removed) {
            // The row itself read again and put elsewhere keeps its tick; a row gone loses it.
            if (inserted >= 0) moved.insert(inserted);
            continue;
        }
        int r = removed >= 0 && row > removed ? row - 1 : row;
        if (inserted >= 0 && r >= inserted) ++r;
        moved.insert(r);
    }
    ticked_ = moved;
}
DataSet* DbGrid::dataSet() const { return model_->dataSet(); }

void DbGrid::setColumns(const QVector<DbGridColumn>& columns) {
    // Declared widths of the new columns apply again.
    sized_.clear();
    model_->setColumns(columns);
}
const QVector<DbGridColumn>& DbGrid::columns() const { return model_->columns(); }

void DbGrid::setOptions(const DbGridOptions& options) {
    options_ = options;
    // Cells take typing only when editing is on and whole rows are not selected.
    model_->setEditable(options_.editing && !options_.rowSelect);
    setSelectionBehavior(options_.rowSelect ? QAbstractItemView::SelectRows
                                            : QAbstractItemView::SelectItems);
    setTabKeyNavigation(options_.tabs);
    // The indicator's width depends on multiSelect.
    indicator_->updateGeometry();
    // Taken as already asked, so applyColumnWidths asks for room only when the width changes
    // later.
    askedWidth_ = columnsWidth();
    updateGeometry();
    updateGeometries();
    viewport()->update();
    indicator_->viewport()->update();
}

void DbGrid::setDeleteQuestion(const QString& text, const QString& caption) {
    deleteText_ = text;
    deleteCaption_ = caption;
}

void DbGrid::setRowColors(const QColor& odd, const QColor& even) {
    oddColor_ = odd;
    evenColor_ = even;
    viewport()->update();
}

// A column without a width of its own fits its heading and the field's usual text: ten
// characters for a number, the declared length (at most 25) for a text. It is sized once the
// field is known (datasets make their fields when they open), and then left to the user.
void DbGrid::applyColumnWidths() {
    const auto& cols = model_->columns();
    // A changed column count makes every column unsized; the same count keeps what the user
    // resized.
    if (sized_.size() != cols.size()) sized_ = QVector<bool>(cols.size(), false);
    givenWidths_.resize(cols.size());
    const QFontMetrics head(horizontalHeader()->font());
    const QFontMetrics cell(font());
    for (int c = 0; c < cols.size(); ++c) {
        if (sized_[c]) continue;
        Field* f = model_->fieldAt(c);
        int w = cols[c].width;
        if (w <= 0) {
            // At least 40 px, or the heading plus 14 px of margin.
            w = std::max(40, head.horizontalAdvance(cols[c].heading()) + 14);
            if (f && !cols[c].checkBox) {
                // Example: with '0' 7 px wide, a numeric column needs 7 * 10 + 8 = 78 px; a string
                // of size 0 counts as 20 characters, size 2 as 4; other types get the heading
                // width only.
                const int chars = f->isNumeric() ? 10
                                  : f->type() == FieldType::String
                                      ? std::clamp(f->size() > 0 ? f->size() : 20, 4, 25)
                                      : 0;
                w = std::max(w, cell.horizontalAdvance(QLatin1Char('0')) * chars + 8);
            }
        }
        setColumnWidth(c, w);
        givenWidths_[c] = w;
        // Without a declared width or a field, the column stays unsized and is measured again at
        // the next reset.
        sized_[c] = cols[c].width > 0 || f;
    }
    // The same room asked again would only make every layout up to the window run and the
    // tab page repaint whole.
    if (options_.widthFitsColumns && columnsWidth() != askedWidth_) {
        askedWidth_ = columnsWidth();
        updateGeometry();
    }
}

// A column the user dragged wider may need the scroll bar: the room asked for is the grid's own.
int DbGrid::columnsWidth() const {
    // Example: frame 1, indicator 12, columns 78 and 60, scroll bar 16: 2 + 12 + 138 + 16 = 168
    // px.
    int w = 2 * frameWidth() + indicatorWidth();
    for (int c : givenWidths_) w += c;
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        w += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return w;
}

QSize DbGrid::minimumSizeHint() const {
    QSize s = QTableView::minimumSizeHint();
    // Only a grid set to fit its columns widens its minimum; the height stays Qt's.
    if (options_.widthFitsColumns) s.setWidth(std::max(s.width(), columnsWidth()));
    return s;
}

// --- Current cell and dataset cursor.

int DbGrid::selectedColumn() const {
    const QModelIndex i = currentIndex();
    // Without a current cell (an empty grid) the last column used is reported.
    return i.isValid() ? i.column() : lastColumn_;
}

void DbGrid::setSelectedColumn(int column) {
    // Out-of-range columns are ignored.
    if (column < 0 || column >= model_->columnCount()) return;
    // Kept even without a current cell, so syncCurrent uses it once a row appears.
    lastColumn_ = column;
    const QModelIndex i = currentIndex();
    if (i.isValid() && i.column() != column) {
        const auto flags = options_.rowSelect
                               ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                               : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(model_->index(i.row(), column), flags);
    }
}

Field* DbGrid::selectedField() const { return model_->fieldAt(selectedColumn()); }

QString DbGrid::selectedColumnName() const {
    const int c = selectedColumn();
    // An out-of-range column gives an empty name.
    return c >= 0 && c < model_->columns().size() ? model_->columns()[c].fieldName : QString();
}

QVariant DbGrid::valueAt(int row, const QString& fieldName) const {
    return model_->valueAt(row, fieldName);
}

QString DbGrid::cellText(int row, int column) const { return model_->cellText(row, column); }

// Puts the view's current row on the dataset's cursor.
void DbGrid::syncCurrent() {
    DataSet* ds = dataSet();
    // The indicator repaints even when no move follows, since the dataset state it shows may have
    // changed.
    indicator_->viewport()->update();
    if (!ds || !ds->active()) return;
    const int row = ds->recNo();
    // Nothing to point at when the cursor is off the model's rows or there are no columns.
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == row) return;
    // The editor belongs to the row the dataset has left.
    if (isEditorOpen()) closeCellEditor(false);
    // Clamped because the remembered column may lie past a changed column set: column 5 with 3
    // columns gives 2.
    const int col =
        std::clamp(cur.isValid() ? cur.column() : lastColumn_, 0, model_->columnCount() - 1);
    const QModelIndex idx = model_->index(row, col);
    // Stops currentChanged from calling moveTo again for a move that came from the dataset; the
    // flag is restored on any exit.
    QScopedValueRollback guard(syncing_, true);
    const auto flags = options_.rowSelect
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(idx, flags);
    scrollTo(idx);
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base class writes an open editor of the previous cell and closes it.
    QTableView::currentChanged(current, previous);
    indicator_->viewport()->update();
    // Remembered for the next row the view moves to.
    if (current.isValid()) lastColumn_ = current.column();
    DataSet* ds = dataSet();
    // Moves made by syncCurrent, a closed dataset or no cell do not move the cursor.
    if (syncing_ || !ds || !ds->active() || !current.isValid()) return;
    if (current.row() != ds->recNo()) {
        // Moving stores a pending edit; a refused store keeps the dataset where it was.
        errors_.run([&] { ds->moveTo(current.row()); });
        // A refused move leaves the cursor on its old row, so the view is pulled back to it.
        if (ds->recNo() != currentIndex().row()) syncCurrent();
    }
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex cur = currentIndex();
    DataSet* ds = dataSet();
    // Down in an empty grid appends its first row.
    if (action == MoveDown && ds && model_->rowCount() == 0 && canInsert()) {
        if (!appendRow()) return cur;
        // The new row at the last column used, never below column 0.
        return model_->index(ds->recNo(), std::max(0, lastColumn_));
    }
    if (action == MoveDown && ds && cur.isValid() && cur.row() == model_->rowCount() - 1 &&
        canInsert()) {
        // Down on the last row appends, but not a second row below an untouched new one.
        if (ds->state() == DataSetState::Insert && !ds->modified()) return cur;
        if (!appendRow()) return cur;
        // Stays in the same column on the new row.
        return model_->index(ds->recNo(), cur.column());
    }
    return QTableView::moveCursor(action, modifiers);
}

// A cell takes typing only with a non-empty open dataset, editing on, no row selection and a
// column the model allows.
bool DbGrid::canEdit(int column) const {
    DataSet* ds = dataSet();
    return ds && ds->active() && !ds->isEmpty() && options_.editing && !options_.rowSelect &&
           model_->isColumnEditable(column);
}

bool DbGrid::canInsert() const {
    DataSet* ds = dataSet();
    return ds && ds->active() && options_.editing && options_.inserting && !options_.rowSelect;
}

bool DbGrid::appendRow() {
    if (!canInsert()) return false;
    // A refused editor text stops the append so the user can fix it.
    if (isEditorOpen() && !closeCellEditor(true)) return false;
    DataSet* ds = dataSet();
    if (!errors_.run([&] { ds->append(); })) return false;
    // Puts the view on the new row the dataset moved to.
    syncCurrent();
    return true;
}

// A grid without rows gets its first one for a key, on its current column or else the first
// that takes typing; false where the grid or its dataset takes no new row.
bool DbGrid::startRow() {
    if (!appendRow()) return false;
    DataSet* ds = dataSet();
    // Without a new row in Insert state there is nothing to type into.
    if (ds->state() != DataSetState::Insert || model_->rowCount() == 0) return false;
    int col = selectedColumn();
    // Keeps the selected column if it takes typing; otherwise walks from column 0 and stops at the
    // first that does.
    for (int c = 0; !canEdit(col) && c < model_->columnCount(); ++c) col = c;
    if (!canEdit(col)) {
        // No column takes typing: the new row goes again if nothing was entered.
        dropUntouchedRow();
        return false;
    }
    setSelectedColumn(col);
    return true;
}

void DbGrid::dropUntouchedRow() {
    DataSet* ds = dataSet();
    // Only a new row the user has not changed is cancelled.
    if (ds && ds->state() == DataSetState::Insert && !ds->modified())
        errors_.run([&] { ds->cancel(); });
}

void DbGrid::deleteRow() {
    DataSet* ds = dataSet();
    if (!options_.deleting || !options_.editing || !ds || !ds->active() || ds->isEmpty()) return;
    // With confirmation on, a declined question leaves the row.
    if (options_.confirmDelete && !errors_.dialogs().question(deleteText_, deleteCaption_)) return;
    if (isEditorOpen()) closeCellEditor(false);
    errors_.run([&] {
        // A new row not yet stored is cancelled rather than removed.
        if (ds->state() == DataSetState::Insert)
            ds->cancel();
        else
            ds->remove();
    });
}

void DbGrid::toggleCheckBox(const QModelIndex& index) {
    DataSet* ds = dataSet();
    Field* f = model_->fieldAt(index.column());
    // Only the dataset's current row is changed, since the field reads that row.
    if (!f || !ds || !ds->active() || ds->recNo() != index.row()) return;
    // Column, field or calculated field that is read-only leaves the box as it is.
    if (!options_.editing || options_.rowSelect || model_->columns()[index.column()].readOnly ||
        f->readOnly() || f->isCalculated())
        return;
    errors_.run([&] {
        if (!ds->isEditing()) ds->edit();
        // Enters edit state first, then flips the stored value.
        f->setAsBoolean(!f->asBoolean());
    });
}

void DbGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    // A new press cancels a pending delayed edit.
    clickEdit_.stop();
    // Checked before the base class moves the current cell: only a plain left click on the cell
    // already current can open its editor later.
    const bool onCurrent = e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier &&
                           idx.isValid() && idx == currentIndex() && !isEditorOpen();
    clickedIndex_ = onCurrent ? QPersistentModelIndex(idx) : QPersistentModelIndex();
    QTableView::mousePressEvent(e);
    // The box flips on the press once the click has made its row current; toggleCheckBox does
    // nothing if the dataset refused the move.
    if (e->button() == Qt::LeftButton && idx.isValid() && model_->isCheckBoxColumn(idx.column()) &&
        currentIndex().row() == idx.row())
        toggleCheckBox(idx);
}

void DbGrid::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    const QModelIndex idx = indexAt(e->position().toPoint());
    // A second click on the current cell waits one double-click interval, so a double click stops
    // the timer and Qt's own trigger opens the editor instead.
    if (e->button() == Qt::LeftButton && clickedIndex_.isValid() && idx == clickedIndex_ &&
        idx == currentIndex() && !isEditorOpen() && canEdit(idx.column()) &&
        !model_->isCheckBoxColumn(idx.column()))
        clickEdit_.start(QApplication::doubleClickInterval(), this);
    else
        clickedIndex_ = QPersistentModelIndex();
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    clickEdit_.stop();
    QTableView::mouseDoubleClickEvent(e);
}

void DbGrid::timerEvent(QTimerEvent* e) {
    // Other timers belong to the base view.
    if (e->timerId() != clickEdit_.timerId()) {
        QTableView::timerEvent(e);
        return;
    }
    clickEdit_.stop();
    const QModelIndex idx = clickedIndex_;
    clickedIndex_ = QPersistentModelIndex();
    // Re-checked after the wait: the current cell, an editor or the focus may have changed
    // meanwhile.
    if (idx.isValid() && idx == currentIndex() && !isEditorOpen() && focusInside()) openEditor();
}

// --- Ticked rows.

QList<int> DbGrid::selectedRows() const {
    QList<int> rows(ticked_.begin(), ticked_.end());
    // The set has no order; callers get rows ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool DbGrid::isRowSelected(int row) const { return ticked_.contains(row); }

void DbGrid::setRowSelected(int row, bool selected) {
    // Out-of-range rows and no change do nothing, so onChangeSelection fires only for a real
    // change.
    if (row < 0 || row >= model_->rowCount() || ticked_.contains(row) == selected) return;
    if (selected)
        ticked_.insert(row);
    else
        ticked_.remove(row);
    viewport()->update();
    indicator_->viewport()->update();
    if (onChangeSelection) errors_.run([&] { onChangeSelection(*this); });
}

void DbGrid::clearSelectedRows() {
    // Clearing nothing raises no notice.
    if (ticked_.isEmpty()) return;
    ticked_.clear();
    viewport()->update();
    indicator_->viewport()->update();
    if (onChangeSelection) errors_.run([&] { onChangeSelection(*this); });
}

void DbGrid::toggleTick(int row) { setRowSelected(row, !isRowSelected(row)); }

// 12 px for the cursor mark, plus 16 for the tick box with multiSelect.
int DbGrid::indicatorWidth() const { return options_.multiSelect ? 12 + 16 : 12; }

void DbGrid::indicatorClicked(int row, bool onCheckBox) {
    setFocus(Qt::MouseFocusReason);
    // Uses the selected column, clamped to 0 when there are no columns.
    const int col = std::clamp(selectedColumn(), 0, std::max(0, model_->columnCount() - 1));
    if (model_->columnCount() > 0) {
        const auto flags = options_.rowSelect
                               ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                               : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(model_->index(row, col), flags);
    }
    DataSet* ds = dataSet();
    // Ticks only for a click on the box, and only once the dataset has moved to that row; a
    // refused move ticks nothing.
    if (options_.multiSelect && onCheckBox && ds && ds->recNo() == row) toggleTick(row);
}

// --- Focus.

bool DbGrid::contains(QWidget* w) const {
    // Walks up the parents from w; a null widget is outside.
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

bool DbGrid::focusInside() const { return contains(QApplication::focusWidget()); }

DbGrid* DbGrid::gridOf(QWidget* widget) {
    // The nearest grid at or above the widget, or null.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* g = qobject_cast<DbGrid*>(w)) return g;
    return nullptr;
}

void DbGrid::onFocusChanged(QWidget* old, QWidget* now) {
    const bool wasIn = contains(old);
    const bool isIn = contains(now);
    // The current cell's highlight depends on where the focus is.
    if (wasIn != isIn) viewport()->update();
    // Only a move to another control of the same window leaves the grid; a message box or
    // another program taking the focus does not.
    if (!wasIn || isIn || !now || now->window() != window()) return;
    if (isEditorOpen()) {
        // A refused editor text brings the focus back to the editor once this focus change is
        // done; the guard skips it if the editor is gone.
        if (!commitEditor()) {
            QPointer<QWidget> ed = editor_;
            QMetaObject::invokeMethod(
                this,
                [ed] {
                    if (ed) ed->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
            return;
        }
        closeCellEditor(false);
    }
    DataSet* ds = dataSet();
    // With cancelOnExit, leaving drops a new row the user never changed.
    if (options_.cancelOnExit && ds && ds->state() == DataSetState::Insert && !ds->modified())
        errors_.run([&] { ds->cancel(); });
}

void DbGrid::beep() {
    if (onBeep)
        onBeep();
    else
        QApplication::beep();
}

// --- Painting.

bool DbGrid::isCurrentShown(const QModelIndex& index) const {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || cur.row() != index.row()) return false;
    if (!options_.rowSelect && cur.column() != index.column()) return false;
    // The current cell shows only while the grid has the focus, unless
    // options_.alwaysShowSelection.
    return options_.alwaysShowSelection || focusInside();
}

// Where rows are ticked, a highlighted row would read as ticked: the ticks are the check boxes
// and the current row gets a mark of its own (markCurrentRow).
bool DbGrid::isHighlighted(const QModelIndex& index) const {
    return !options_.multiSelect && isCurrentShown(index);
}

// A pale band of the highlight colour framed in that colour, the text left as it is.
void DbGrid::markCurrentRow(QPainter* p, const QRect& cell, int column, const QColor& under) const {
    const QColor hl = palette().color(QPalette::Active, QPalette::Highlight);
    // Mixes 30% highlight with 70% of the background: blue (0, 0, 1) over white gives (0.7, 0.7,
    // 1.0).
    p->fillRect(cell, QColor::fromRgbF(0.3f * hl.redF() + 0.7f * under.redF(),
                                       0.3f * hl.greenF() + 0.7f * under.greenF(),
                                       0.3f * hl.blueF() + 0.7f * under.blueF()));
    p->setPen(QPen(hl, 1));
    p->drawLine(cell.topLeft(), cell.topRight());
    p->drawLine(cell.bottomLeft(), cell.bottomRight());
    // Side lines only at the row's ends, so the framed band spans the whole row.
    if (column == 0) p->drawLine(cell.topLeft(), cell.bottomLeft());
    if (column == model_->columnCount() - 1) p->drawLine(cell.topRight(), cell.bottomRight());
}

// The program's handler may change a cell's font and background.
void DbGrid::cellParams(const QModelIndex& index, QFont& font, QColor& background,
                        bool highlighted) {
    Field* f = model_->fieldAt(index.column());
    // No field or no handler keeps the defaults.
    if (!f || !onGetCellParams) return;
    // Painting cannot show a message: a failing handler just leaves the defaults.
    try {
        onGetCellParams(*this, *f, index.row(), font, background, highlighted);
    } catch (...) {
    }
}

// A number cut short reads as another number: it is drawn smaller, as far as its column needs.
DbGrid::DrawnText DbGrid::fitCellText(const QFont& font, const QModelIndex& index,
                                      const QRect& cell) const {
    // Text starts 3 px in from each side of the cell.
    DrawnText t{font, index.data().toString(), cell.adjusted(3, 0, -3, 0)};
    Field* f = model_->fieldAt(index.column());
    // Numbers keep every digit and get a font made to fit the inner width; other text is cut at
    // the right with an ellipsis.
    if (f && f->isNumeric())
        t.font = fontToFit(font, t.text, t.rect.width(), 0);
    else
        t.text = QFontMetrics(font).elidedText(t.text, Qt::ElideRight, t.rect.width());
    return t;
}

DbGrid::DrawnText DbGrid::drawnText(const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The same font and handler as paintCell, so the text matches what is drawn.
    QFont font = option.font;
    QColor background;
    cellParams(index, font, background, isHighlighted(index));
    return fitCellText(font, index, option.rect);
}

void DbGrid::paintCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) {
    const bool highlighted = isHighlighted(index);
    // The highlight colour for the shown current cell, else alternating row colours.
    QColor background = highlighted ? palette().color(QPalette::Active, QPalette::Highlight)
                                    : (index.row() % 2 == 0 ? oddColor_ : evenColor_);
    QFont font = option.font;
    // The handler sees the chosen font and colour and may change both.
    cellParams(index, font, background, highlighted);
    p->save();
    p->fillRect(option.rect, background);
    // With ticks, the current row gets its band instead of a highlight.
    if (options_.multiSelect && isCurrentShown(index))
        markCurrentRow(p, option.rect, index.column(), background);
    if (model_->isCheckBoxColumn(index.column())) {
        QStyleOptionButton box;
        // At most 13 px, and 2 px less than the cell so the box stays inside: 13 in a 17 px row.
        const int side = qMin(13, option.rect.height() - 2);
        box.rect = QRect(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2,
                         side, side);
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, this);
    } else {
        const DrawnText t = fitCellText(font, index, option.rect);
        p->setFont(t.font);
        // Highlighted text colour only on a highlighted cell.
        p->setPen(palette().color(QPalette::Active,
                                  highlighted ? QPalette::HighlightedText : QPalette::Text));
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        p->drawText(t.rect, int(align), t.text);
    }
    p->restore();
}
