#include "platform/widgets/DbEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/FieldAccess.h"

DbEdit::DbEdit(QWidget* parent) : CheckedLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    checkArriving = [this](const QString& text) {
        std::optional<QString> typed;
        errors_.run([&] { typed = dbwidgets::typedText(field(), text, keyRule); });
        return typed;
    };
}

DbEdit::~DbEdit() = default;

void DbEdit::setDataSource(DataSet* dataSet, const QString& fieldName) {
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    dataSet_ = dataSet;
    fieldName_ = fieldName;
    if (dataSet_) {
        links_ << connect(dataSet_, &DataSet::dataReset, this, [this] { follow(); });
        links_ << connect(dataSet_, &DataSet::cursorMoved, this, [this](int) { follow(); });
        links_ << connect(dataSet_, &DataSet::rowChanged, this, [this](int row) {
            if (dataSet_ && row == dataSet_->recNo()) follow();
        });
        links_ << connect(dataSet_, &DataSet::stateChanged, this, [this](DataSetState s) {
            // A cancel or a post can change what the row holds without a row signal.
            if (s == DataSetState::Browse || s == DataSetState::Inactive) follow();
        });
    }
    modified_ = false;
    showValue();
}

Field* DbEdit::field() const {
    if (!dataSet_ || !dataSet_->active()) return nullptr;
    return dataSet_->findField(fieldName_);
}

bool DbEdit::hasKeys() const { return window()->focusWidget() == this; }

void DbEdit::showValue() {
    Field* f = field();
    QString text;
    if (f && !dataSet_->isEmpty()) text = editing_ ? f->editText() : f->displayText();
    setMaxLength(f && f->type() == FieldType::String && f->size() > 0 ? f->size() : 32767);
    showing_ = true;
    setText(text);
    showing_ = false;
    if (editing_ && hasFocus()) selectAll();
}

void DbEdit::reload() {
    modified_ = false;
    showValue();
}

// The dataset changed under the edit: show the new value unless the user is typing.
void DbEdit::follow() {
    if (modified_ && editing_) return;
    modified_ = false;
    showValue();
}

void DbEdit::userEdited() {
    if (showing_ || modified_) {
        modified_ = true;
        return;
    }
    modified_ = true;
    Field* f = field();
    if (!f || dataSet_->isEditing()) return;
    // A change in the control starts the edit of the row, as typing in a grid cell does.
    const QString typed = text();
    const int pos = cursorPosition();
    if (!errors_.run([&] { dataSet_->edit(); })) return;
    if (text() != typed) {  // the dataset re-showed its value while entering edit state
        showing_ = true;
        setText(typed);
        setCursorPosition(pos);
        showing_ = false;
    }
}

bool DbEdit::commit() {
    if (!modified_) return true;
    Field* f = field();
    if (!f || f->readOnly()) {
        modified_ = false;
        showValue();
        return true;
    }
    const QString typed = text();
    const bool ok = errors_.run([&] {
        if (!dataSet_->isEditing()) dataSet_->edit();
        f->setText(typed);
    });
    if (!ok) {
        selectAll();
        return false;
    }
    modified_ = false;
    showValue();
    return true;
}

bool DbEdit::storeTyped() {
    if (!modified_) return true;
    if (!commit()) return false;
    if (!hasKeys()) {  // the keys went elsewhere behind a box: this is the leaving
        editing_ = false;
        showValue();
    }
    if (onExit) errors_.run([&] { onExit(); });
    return true;
}

void DbEdit::focusInEvent(QFocusEvent* e) {
    if (!editing_) {
        editing_ = true;
        if (!modified_) showValue();
    }
    QLineEdit::focusInEvent(e);
}

// Tab and Backtab leave through here: a refused text keeps the focus before it moves.
bool DbEdit::focusNextPrevChild(bool next) {
    if (editing_ && !commit()) return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DbEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Another window taking the focus (a message box, another program) is not leaving.
    QWidget* now = QApplication::focusWidget();
    const bool otherWindow =
        now ? now->window() != window() : e->reason() == Qt::ActiveWindowFocusReason;
    if (!editing_ || otherWindow || e->reason() == Qt::PopupFocusReason) return;

    // The program hid the edit while it had the focus (not its page: the edit itself). The user
    // did not leave it, so its exit handler does not run inside whatever hid it.
    if (isHidden()) {
        if (!commit()) reload();
        editing_ = false;
        showValue();
        return;
    }

    leave();
}

// The focus has gone to another control of the window: write the text, then the exit handler.
void DbEdit::leave() {
    if (!commit()) {
        // The focus has already gone elsewhere (a click): bring it back.
        QPointer<DbEdit> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    editing_ = false;
    showValue();
    if (onExit) errors_.run([&] { onExit(); });
}

// The program gave the keys to another control while the window was inactive (behind a
// message box): no focus-out comes then, only the window's notice. The edit shows its display
// text at once; a typed text stays until the window is active again, and is written then as a
// focus-out would.
void DbEdit::noticeKeysGone() {
    if (!editing_ || hasKeys()) return;
    if (!modified_) {
        editing_ = false;
        showValue();
    } else if (window()->isActiveWindow()) {
        leave();
    }
}

bool DbEdit::event(QEvent* e) {
    const bool done = CheckedLineEdit::event(e);
    if (e->type() == QEvent::WindowActivate) noticeKeysGone();
    return done;
}

void DbEdit::showEvent(QShowEvent* e) {
    CheckedLineEdit::showEvent(e);
    watchWindow();
    noticeKeysGone();
}

void DbEdit::watchWindow() {
    QWindow* w = window()->windowHandle();
    if (w == watched_) return;
    disconnect(watchLink_);
    watched_ = w;
    if (!w) return;
    watchLink_ = connect(w, &QWindow::focusObjectChanged, this, [this](QObject* now) {
        // In an active window the focus-out follows.
        if (now != this && !window()->isActiveWindow()) noticeKeysGone();
    });
}

void DbEdit::beep() {
    if (onBeep)
        onBeep();
    else
        QApplication::beep();
}

void DbEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && modified_) {
        reload();
        selectAll();
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool typed = !t.isEmpty() && (t.at(0).unicode() >= 0x20 || t.at(0) == '\b') &&
                       t.at(0).unicode() != 0x7f && !(e->modifiers() & Qt::ControlModifier);
    if (!typed || isReadOnly()) {
        CheckedLineEdit::keyPressEvent(e);
        return;
    }
    QChar ch = t.at(0);
    if (keyRule && !errors_.run([&] { keyRule(ch); })) {
        e->accept();
        return;
    }
    if (!ch.isNull() && onKeyPress && !errors_.run([&] { onKeyPress(ch); })) {
        e->accept();
        return;
    }
    if (ch.isNull()) {
        e->accept();
        return;
    }
    Field* f = field();
    if (f && !dbwidgets::fieldAcceptsChar(*f, ch)) {
        beep();
        e->accept();
        return;
    }
    if (ch == t.at(0)) {
        CheckedLineEdit::keyPressEvent(e);
        return;
    }
    // A replaced character is typed as if it had been the key.
    QKeyEvent replaced(QEvent::KeyPress, ch == '\b' ? int(Qt::Key_Backspace) : int(Qt::Key_unknown),
                       e->modifiers(), QString(ch));
    CheckedLineEdit::keyPressEvent(&replaced);
    e->accept();
}
