// The grid's keys and its cell editor.
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/CheckedLineEdit.h"
#include "platform/widgets/DataSetModel.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/FieldAccess.h"

namespace {
bool forwarding = false;  // a key the grid hands to its own editor
}

// --- The editor.

bool DbGrid::isEditorOpen() const {
    return editor_ && editorIndex_.isValid() && state() == QAbstractItemView::EditingState;
}

QWidget* DbGrid::cellEditor() const { return isEditorOpen() ? editor_.data() : nullptr; }

QWidget* DbGrid::createEditor(QWidget* parent, const QModelIndex& index) {
    clickEdit_.stop();
    const DbGridColumn& column = model_->columns()[index.column()];
    QWidget* w = nullptr;
    if (!column.pickList.isEmpty()) {
        auto* cb = new QComboBox(parent);
        cb->setEditable(false);
        cb->addItems(column.pickList);
        // A choice from the list is written at once.
        connect(cb, qOverload<int>(&QComboBox::activated), this, [this, cb](int) {
            if (editor_ != cb) return;
            editorChanged();
            commitEditor();
        });
        w = cb;
    } else {
        auto* le = new CheckedLineEdit(parent);
        le->checkArriving = [this](const QString& text) { return arrivingText(text); };
        le->setFrame(false);
        Field* f = model_->fieldAt(index.column());
        le->setAlignment((f && f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (f && f->type() == FieldType::String && f->size() > 0) le->setMaxLength(f->size());
        connect(le, &QLineEdit::textEdited, this, [this, le] {
            if (editor_ == le) editorChanged();
        });
        w = le;
    }
    w->setFont(font());
    editor_ = w;
    editorIndex_ = index;
    editorOriginal_.clear();
    loadingEditor_ = true;
    return w;
}

void DbGrid::loadEditor(QWidget* editor, const QModelIndex& index) {
    if (editor != editor_) return;
    // Qt reloads open editors whenever their row changes: keep what the user has typed.
    if (!loadingEditor_ && editorText() != editorOriginal_) return;
    loadingEditor_ = false;
    setEditorText(model_->data(index, Qt::EditRole).toString());
    editorOriginal_ = editorText();
}

QString DbGrid::editorText() const {
    if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) return le->text();
    if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) return cb->currentText();
    return {};
}

void DbGrid::setEditorText(const QString& text) {
    if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) {
        le->setText(text);
        le->selectAll();
    } else if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) {
        cb->setCurrentIndex(cb->findText(text));
    }
}

// A text pasted or dropped into the editor is typed as the keys would type it, or not at all.
std::optional<QString> DbGrid::arrivingText(const QString& text) {
    if (!isEditorOpen()) return std::nullopt;
    const Field* f = model_->fieldAt(editorIndex_.column());
    std::optional<QString> typed;
    errors_.run([&] {
        typed = dbwidgets::typedText(f, text, [this](QChar& ch) {
            if (keyRule) keyRule(*this, ch);
        });
    });
    return typed;
}

// The user changed the cell: the row goes into edit state, as a data-aware grid does.
void DbGrid::editorChanged() {
    DataSet* ds = dataSet();
    if (ds && ds->active() && !ds->isEditing()) errors_.run([&] { ds->edit(); });
}

bool DbGrid::openEditor() {
    const QModelIndex idx = currentIndex();
    if (!idx.isValid() || !canEdit(idx.column())) return false;
    if (isEditorOpen()) return true;
    if (!edit(idx, QAbstractItemView::AllEditTriggers, nullptr)) return false;
    if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) le->selectAll();
    return isEditorOpen();
}

bool DbGrid::commitEditor() {
    if (!isEditorOpen()) return true;
    const QString text = editorText();
    if (text == editorOriginal_) return true;
    const QPersistentModelIndex idx = editorIndex_;
    DataSet* ds = dataSet();
    // An editor left behind by a cursor move belongs to no row any more.
    if (!ds || !ds->active() || ds->recNo() != idx.row()) return true;
    const bool ok = errors_.run([&] { model_->writeText(idx.row(), idx.column(), text); });
    if (!isEditorOpen()) return ok;
    if (!ok) {
        if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) le->selectAll();
        return false;
    }
    // Show what the field now holds (a set-text handler may have kept the old value).
    setEditorText(model_->data(editorIndex_, Qt::EditRole).toString());
    editorOriginal_ = editorText();
    return true;
}

bool DbGrid::closeCellEditor(bool commit) {
    if (!isEditorOpen()) return true;
    if (commit && !commitEditor()) return false;
    if (!isEditorOpen()) return true;
    QWidget* ed = editor_;
    editor_ = nullptr;
    editorIndex_ = QPersistentModelIndex();
    // Qt gives the keys back to the grid only from an editor of the active window; one that
    // had them in a window not yet active again (a message box just closed) hands them on too.
    if (window()->focusWidget() == ed) setFocus(Qt::OtherFocusReason);
    QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
    return true;
}

// --- Keys.

bool DbGrid::editorKey(QKeyEvent* e) {
    if (forwarding) return false;
    return processKey(e, true) == Key::Consumed;
}

void DbGrid::keyPressEvent(QKeyEvent* e) {
    switch (processKey(e, false)) {
        case Key::Consumed:
            e->accept();
            return;
        case Key::Leave:
            e->ignore();
            return;
        case Key::Unhandled:
            QTableView::keyPressEvent(e);
            return;
    }
}

DbGrid::Key DbGrid::processKey(QKeyEvent* e, bool fromEditor) {
    int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    QString text = e->text();
    if (onKeyDown) {
        int k = key;
        if (!errors_.run([&] { onKeyDown(*this, k, mods); })) return Key::Consumed;
        if (k == 0 || k == SwallowKey) return Key::Consumed;
        if (k != key) {
            key = k;
            text.clear();
        }
    }
    // The handler may have closed the editor (a row deleted, the rows re-read).
    if (fromEditor && !isEditorOpen()) return Key::Consumed;

    const Qt::KeyboardModifiers plain = mods & ~Qt::KeypadModifier;
    const bool pickList = fromEditor && qobject_cast<QComboBox*>(editor_.data());
    if (!fromEditor && ((key == Qt::Key_V && plain == Qt::ControlModifier) ||
                        (key == Qt::Key_Insert && plain == Qt::ShiftModifier)))
        return paste();
    switch (key) {
        case Qt::Key_Delete:
            if (plain != Qt::ControlModifier) return Key::Unhandled;
            deleteRow();
            return Key::Consumed;
        case Qt::Key_Insert:
            if (plain != Qt::NoModifier) return Key::Unhandled;
            appendRow();
            return Key::Consumed;
        case Qt::Key_Escape:
            escape();
            return Key::Consumed;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enter();
            return Key::Consumed;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (plain & (Qt::ControlModifier | Qt::AltModifier)) return Key::Unhandled;
            {
                const Key r = tab(key == Qt::Key_Tab && !(plain & Qt::ShiftModifier));
                if (r == Key::Leave && fromEditor) {
                    QAbstractScrollArea::focusNextPrevChild(key == Qt::Key_Tab);
                    return Key::Consumed;
                }
                return r;
            }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!fromEditor || (pickList && (plain & Qt::AltModifier))) return Key::Unhandled;
            navigate(key == Qt::Key_Up       ? MoveUp
                     : key == Qt::Key_Down   ? MoveDown
                     : key == Qt::Key_PageUp ? MovePageUp
                                             : MovePageDown);
            return Key::Consumed;
        case Qt::Key_F2:
            if (fromEditor) return Key::Unhandled;
            openEditor();
            return Key::Consumed;
        default:
            break;
    }
    if (plain & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return Key::Unhandled;
    QChar ch;
    if (key == Qt::Key_Backspace)
        ch = QChar('\b');
    else if (!text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f)
        ch = text.at(0);
    else
        return Key::Unhandled;
    return typeChar(ch, ch, fromEditor);
}

// A character typed into a grid without rows starts a row, where the grid may add one: the
// keys stay in the grid rather than vanish or reach another control.
DbGrid::Key DbGrid::typeChar(QChar typed, QChar original, bool fromEditor) {
    if (fromEditor || model_->rowCount() > 0) return typeIntoCell(typed, original, fromEditor);
    if (typed == QLatin1Char('\b') || !startRow()) {
        beep();
        return Key::Consumed;
    }
    const Key k = typeIntoCell(typed, original, false);
    if (!isEditorOpen()) dropUntouchedRow();  // the character was refused: no row for it
    return k;
}

// Ctrl+V or Shift+Insert on a closed cell opens it and pastes into it, starting a row in a
// grid without rows.
DbGrid::Key DbGrid::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        beep();
        return Key::Consumed;
    }
    const bool started = model_->rowCount() == 0;
    if (started && !startRow()) {
        beep();
        return Key::Consumed;
    }
    const bool opened = !isEditorOpen() && openEditor();
    auto* le = isEditorOpen() ? qobject_cast<CheckedLineEdit*>(editor_.data()) : nullptr;
    if (le && le->insertChecked(text)) {
        editorChanged();
        return Key::Consumed;
    }
    // Refused (its message shown), or a cell that takes no text: the cell and rows as they were.
    if (!le) beep();
    if (opened) closeCellEditor(false);
    if (started) dropUntouchedRow();
    return Key::Consumed;
}

DbGrid::Key DbGrid::typeIntoCell(QChar typed, QChar original, bool fromEditor) {
    QChar ch = typed;
    if (keyRule) {
        if (!errors_.run([&] { keyRule(*this, ch); })) return Key::Consumed;
        if (ch.isNull()) {
            beep();  // typing never vanishes silently
            return Key::Consumed;
        }
    }
    if (onKeyPress) {
        if (!errors_.run([&] { onKeyPress(*this, ch); })) return Key::Consumed;
        if (ch.isNull()) {
            beep();
            return Key::Consumed;
        }
        if (fromEditor && !isEditorOpen()) return Key::Consumed;
    }
    const QModelIndex cur = currentIndex();
    if (!isEditorOpen()) {
        if (!cur.isValid()) return Key::Consumed;
        if (ch == ' ' && model_->isCheckBoxColumn(cur.column())) {
            toggleCheckBox(cur);
            return Key::Consumed;
        }
        if (ch == ' ' && options_.multiSelect) {
            toggleTick(cur.row());
            return Key::Consumed;
        }
        if (!canEdit(cur.column())) return Key::Consumed;
    }
    Field* f = model_->fieldAt(isEditorOpen() ? editorIndex_.column() : cur.column());
    if (f && !dbwidgets::fieldAcceptsChar(*f, ch)) {
        beep();
        return Key::Consumed;
    }
    if (!isEditorOpen() && !openEditor()) return Key::Consumed;

    if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) {
        if (fromEditor && ch == original) return Key::Unhandled;  // the editor types it itself
        if (ch == '\b')
            le->backspace();
        else
            le->insert(QString(ch));
        editorChanged();
        return Key::Consumed;
    }
    if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) {
        if (fromEditor && ch == original) return Key::Unhandled;
        // The list picks the item that starts with the letter.
        QScopedValueRollback guard(forwarding, true);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(cb, &k);
        return Key::Consumed;
    }
    return Key::Consumed;
}

// Enter: write the cell, let the program's key rule see '\r', then open or close the editor
// (or move on, when Enter acts as Tab).
void DbGrid::enter() {
    // Enter closes an open editor and opens a closed one; the key rule may store the row and
    // have its rows read again, which closes the editor without the user asking for a new one.
    const bool wasOpen = isEditorOpen();
    if (wasOpen && !commitEditor()) return;
    DataSet* ds = dataSet();
    const bool untouchedNewRow = ds && ds->state() == DataSetState::Insert && !ds->modified();
    QChar ch('\r');
    if (keyRule) {
        if (!errors_.run([&] { keyRule(*this, ch); })) return;
        if (ch.isNull()) return;
    }
    if (onKeyPress) {
        if (!errors_.run([&] { onKeyPress(*this, ch); })) return;
        if (ch.isNull()) return;
    }
    // The rule ended a new row in which nothing was typed (storing drops it): the cursor is back
    // on a row the user did not ask to edit or leave.
    if (untouchedNewRow && ds->state() != DataSetState::Insert) return;
    if (options_.enterAsTab) {
        closeCellEditor(false);
        tab(true);
        return;
    }
    if (wasOpen)
        closeCellEditor(false);
    else
        openEditor();
}

DbGrid::Key DbGrid::tab(bool forward) {
    if (isEditorOpen() && !closeCellEditor(true)) return Key::Consumed;
    const QModelIndex cur = currentIndex();
    const int cols = model_->columnCount();
    const int rows = model_->rowCount();
    if (!options_.tabs || options_.rowSelect || cols == 0) return Key::Leave;
    // A grid without rows: Tab starts one on its first cell, where the grid may add rows.
    if (rows == 0) return forward && startRow() ? Key::Consumed : Key::Leave;
    if (!cur.isValid()) return Key::Leave;
    int r = cur.row();
    int c = cur.column();
    if (forward) {
        if (c + 1 < cols) {
            ++c;
        } else if (r + 1 < rows) {
            ++r;
            c = 0;
        } else {
            DataSet* ds = dataSet();
            if (!canInsert()) return Key::Leave;
            // Past the last cell a row is appended, unless an untouched new row is there.
            if (ds->state() == DataSetState::Insert && !ds->modified()) return Key::Consumed;
            if (appendRow()) setSelectedColumn(0);
            return Key::Consumed;
        }
    } else {
        if (c > 0) {
            --c;
        } else if (r > 0) {
            --r;
            c = cols - 1;
        } else {
            // The keys stay with a new row being typed.
            DataSet* ds = dataSet();
            return ds && ds->state() == DataSetState::Insert && ds->modified() ? Key::Consumed
                                                                               : Key::Leave;
        }
    }
    selectionModel()->setCurrentIndex(model_->index(r, c), QItemSelectionModel::ClearAndSelect);
    return Key::Consumed;
}

// Escape drops what was typed in the cell; with nothing typed, it cancels the row's edit.
void DbGrid::escape() {
    if (isEditorOpen()) {
        const bool typed = editorText() != editorOriginal_;
        closeCellEditor(false);
        if (typed) return;
    }
    DataSet* ds = dataSet();
    if (ds && ds->isEditing()) errors_.run([&] { ds->cancel(); });
}

// Up, Down and the page keys from an open editor: write the cell, then move.
bool DbGrid::navigate(CursorAction action) {
    if (!closeCellEditor(true)) return false;
    const QModelIndex idx = moveCursor(action, Qt::NoModifier);
    if (idx.isValid() && idx != currentIndex()) {
        const auto flags = options_.rowSelect
                               ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                               : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(idx, flags);
    }
    return true;
}
