#include "platform/widgets/CheckedLineEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

// A line edit cuts what passes its length at a UTF-16 unit, which may split a character of two
// units: cut before such a character instead, as typing it would leave it out whole.
QString CheckedLineEdit::fitted(const QString& text, qsizetype kept) const {
    const qsizetype room = qMax<qsizetype>(0, maxLength() - kept);
    if (text.size() <= room) return text;
    qsizetype n = room;
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

bool CheckedLineEdit::insertChecked(const QString& text) {
    const std::optional<QString> checked =
        checkArriving ? checkArriving(text) : std::optional<QString>(text);
    if (!checked) return false;
    insert(fitted(*checked, this->text().size() - selectedText().size()));
    return true;
}

void CheckedLineEdit::pasteFrom(QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty() || hasSelectedText()) insertChecked(text);
}

void CheckedLineEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) pasteFrom(QClipboard::Clipboard);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QMenu* CheckedLineEdit::createCheckedContextMenu() {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return nullptr;
    // The menu's Paste is the one action tied to paste(): tie it to the check instead (Qt
    // connects it by name).
    for (QAction* a : menu->actions()) {
        if (!disconnect(a, SIGNAL(triggered()), this, SLOT(paste())) &&
            !disconnect(a, &QAction::triggered, this, &QLineEdit::paste))
            continue;
        a->setObjectName(QStringLiteral("edit-paste"));
        connect(a, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    return menu;
}

void CheckedLineEdit::contextMenuEvent(QContextMenuEvent* e) {
    if (QMenu* menu = createCheckedContextMenu()) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
}

void CheckedLineEdit::mouseReleaseEvent(QMouseEvent* e) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        insertChecked(clipboard->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CheckedLineEdit::dropEvent(QDropEvent* e) {
    const QString text = e->mimeData() ? e->mimeData()->text() : QString();
    if (text.isNull() || isReadOnly() || !checkArriving) {
        QLineEdit::dropEvent(e);
        return;
    }
    std::optional<QString> checked = checkArriving(text);
    if (!checked) {
        e->ignore();
        return;
    }
    checked = fitted(*checked, this->text().size());
    if (*checked == text) {
        QLineEdit::dropEvent(e);
        return;
    }
    // The text as the check made it, dropped where the user let it go.
    QMimeData mime;
    mime.setText(*checked);
    QDropEvent copy(e->position(), e->possibleActions(), &mime, e->buttons(), e->modifiers(),
                    e->type());
    copy.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&copy);
    e->setDropAction(copy.dropAction());
    e->setAccepted(copy.isAccepted());
}
