#pragma once
#include <QBasicTimer>
#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>
#include <optional>

#include "platform/widgets/DbGridColumn.h"
#include "platform/widgets/ErrorReporter.h"

class DataSet;
class Field;
class DataSetModel;
class DbGridDelegate;
class DbGridIndicator;

// What the user may do in a grid.
struct DbGridOptions {
    bool editing = true;        // cells can be edited
    bool inserting = true;      // Insert, Down past the last row and Tab past the last cell append
    bool deleting = true;       // Ctrl+Delete deletes the current row
    bool confirmDelete = true;  // ...after a question
    bool tabs = true;           // Tab moves between cells (else it leaves the grid)
    bool enterAsTab = false;    // Enter moves to the next cell instead of opening the editor
    bool cancelOnExit = true;   // leaving the grid cancels a new row in which nothing was typed
    bool rowSelect = false;     // the whole row is selected; no cell editing
    bool multiSelect = false;   // rows are ticked with a check box in the row indicator; the
                                // current row is then framed, not highlighted
    bool alwaysShowSelection = false;  // the selection stays highlighted without the focus
    bool widthFitsColumns = false;     // asks its layout for the room of every column
};

// A grid over a dataset, in the manner of a desktop database grid: the current row is the
// dataset's cursor, cells are edited through Field::setText, and the program hooks its own
// key rules, cell colours and selection rules in at run time.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    // A key-down handler replaces the key by this (or 0) to swallow it.
    static constexpr int SwallowKey = 3;

    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const;
    void setColumns(const QVector<DbGridColumn>& columns);  // empty: every field
    const QVector<DbGridColumn>& columns() const;
    DataSetModel* dataModel() const { return model_; }

    void setOptions(const DbGridOptions& options);
    const DbGridOptions& options() const { return options_; }

    void setDialogs(Dialogs* dialogs) { errors_.setDialogs(dialogs); }
    void setErrorCaption(const QString& caption) { errors_.setCaption(caption); }
    // The question asked before Ctrl+Delete deletes a row.
    void setDeleteQuestion(const QString& text, const QString& caption);
    // Background of odd rows (the first, third, ...) and of even rows.
    void setRowColors(const QColor& odd, const QColor& even);

    // The current column and its field.
    int selectedColumn() const;
    void setSelectedColumn(int column);
    Field* selectedField() const;
    QString selectedColumnName() const;  // its field name

    // The cell editor.
    bool isEditorOpen() const;
    QWidget* cellEditor() const;  // the open editor (QLineEdit, or QComboBox for a pick list)
    bool openEditor();            // on the current cell; false when it cannot be edited
    // Writes the open editor's text into its field when it was changed; false when the field
    // refused it (the error has been shown; the editor stays open).
    bool commitEditor();
    // Closes the editor, after writing its text when commit is true.
    bool closeCellEditor(bool commit = true);

    // Reading any row for the program's rules (the current row reads the edit buffer).
    QVariant valueAt(int row, const QString& fieldName) const;
    QString cellText(int row, int column) const;

    // Ticked rows (multiSelect), as row indexes in list order.
    QList<int> selectedRows() const;
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);  // runs onChangeSelection when it changes
    void clearSelectedRows();

    // The grid a widget belongs to: the grid itself or a grid whose cell editor it is.
    static DbGrid* gridOf(QWidget* widget);

    // Handlers, attachable and detachable at run time.
    // Every key pressed in the grid or its cell editor; set key to SwallowKey to swallow it.
    std::function<void(DbGrid& grid, int& key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    // Every typed character ('\r' for Enter, '\b' for Backspace); QChar() swallows it, with a
    // beep but for Enter. Enter arrives after the open editor's text has been written.
    std::function<void(DbGrid& grid, QChar& ch)> onKeyPress;
    // What a character typed into the current cell becomes, before onKeyPress sees it: it may
    // replace it, or swallow it with QChar(). Each character of a text pasted or dropped into
    // the cell editor passes it too (and then the field type's rule): a text of which typing
    // would lose a character is refused whole, with a message. Read the cell with
    // selectedField; act on nothing here.
    std::function<void(DbGrid& grid, QChar& ch)> keyRule;
    // Painting a cell; may change its font and background. Read the row with valueAt.
    std::function<void(DbGrid& grid, Field& field, int row, QFont& font, QColor& background,
                       bool highlighted)>
        onGetCellParams;
    // The set of ticked rows changed.
    std::function<void(DbGrid& grid)> onChangeSelection;
    // Called instead of the system beep for a refused or swallowed character, when set.
    std::function<void()> onBeep;

    // A cell's text as it is drawn in the cell rect of option: a number too wide for its
    // column in a smaller font, whole; any other text elided.
    struct DrawnText {
        QFont font;
        QString text;
        QRect rect;
    };
    DrawnText drawnText(const QStyleOptionViewItem& option, const QModelIndex& index);

    // The width that shows every column whole, as the grid sized them.
    int columnsWidth() const;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class DbGridDelegate;
    friend class DbGridIndicator;
    enum class Key { Unhandled, Consumed, Leave };

    // Keys (DbGridKeys.cpp).
    Key processKey(QKeyEvent* e, bool fromEditor);
    Key typeChar(QChar typed, QChar original, bool fromEditor);
    Key typeIntoCell(QChar typed, QChar original, bool fromEditor);
    Key paste();
    void enter();
    Key tab(bool forward);
    void escape();
    bool navigate(CursorAction action);
    bool editorKey(QKeyEvent* e);  // from the delegate's event filter

    // Editor life (DbGridKeys.cpp).
    QWidget* createEditor(QWidget* parent, const QModelIndex& index);
    void loadEditor(QWidget* editor, const QModelIndex& index);
    QString editorText() const;
    std::optional<QString> arrivingText(const QString& text);  // pasted or dropped
    void setEditorText(const QString& text);
    void editorChanged();

    // Rows and cursor (DbGrid.cpp).
    bool canEdit(int column) const;
    bool canInsert() const;
    bool appendRow();
    bool startRow();
    void dropUntouchedRow();
    void deleteRow();
    void toggleCheckBox(const QModelIndex& index);
    void toggleTick(int row);
    void syncCurrent();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool contains(QWidget* w) const;
    bool focusInside() const;
    void applyColumnWidths();
    void beep();

    // Painting (DbGrid.cpp).
    void paintCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index);
    void cellParams(const QModelIndex& index, QFont& font, QColor& background, bool highlighted);
    DrawnText fitCellText(const QFont& font, const QModelIndex& index, const QRect& cell) const;
    bool isHighlighted(const QModelIndex& index) const;
    bool isCurrentShown(const QModelIndex& index) const;
    void markCurrentRow(QPainter* p, const QRect& cell, int column, const QColor& under) const;
    int indicatorWidth() const;
    void indicatorClicked(int row, bool onCheckBox);

    DataSetModel* model_;
    DbGridDelegate* delegate_;
    DbGridIndicator* indicator_;
    DbGridOptions options_;
    ErrorReporter errors_{this};
    QString deleteText_;
    QString deleteCaption_;
    QColor oddColor_{240, 251, 255};
    QColor evenColor_;
    QSet<int> ticked_;
    QMetaObject::Connection shiftLink_;
    // Ticks follow their rows when one row goes or comes (or moves, both at once).
    void shiftTicks(int removed, int inserted);
    QVector<bool> sized_;       // columns whose width has been set
    QVector<int> givenWidths_;  // the widths the grid gave its columns (not the user's)
    int askedWidth_ = -1;       // the room last asked of the layout for them
    int lastColumn_ = 0;
    bool syncing_ = false;

    // A click on the current cell opens its editor once it cannot be the first half of a
    // double click; any editor opened before then (a key, a double click) takes its place.
    QBasicTimer clickEdit_;
    QPersistentModelIndex clickedIndex_;

    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    QString editorOriginal_;
    bool loadingEditor_ = false;
};
