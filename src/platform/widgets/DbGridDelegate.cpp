#include "platform/widgets/DbGridDelegate.h"

#include <QKeyEvent>

#include "platform/widgets/DbGrid.h"

DbGridDelegate::DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void DbGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    grid_->paintCell(painter, option, index);
}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    return grid_->createEditor(parent, index);
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    grid_->loadEditor(editor, index);
}

// Qt commits an open editor when the current cell moves; the grid writes it only if changed.
void DbGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
    if (editor == grid_->cellEditor()) grid_->commitEditor();
}

bool DbGridDelegate::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // The grid's key rules replace the default Tab, Enter and Escape handling.
            return grid_->editorKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
            // Leaving is decided by the grid (a message box taking the focus is not leaving).
            return false;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
    }
}
