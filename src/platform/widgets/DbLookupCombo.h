#pragma once
#include <QComboBox>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "platform/dataset/DataSet.h"
#include "platform/widgets/ErrorReporter.h"
class Field;

// A pick-only look-up list bound to a key field (the data field). Its items are the rows of a
// list dataset, in the dataset's order, showing the list field; it shows the row whose key
// field equals the data field. Choosing an item writes that key into the data field (the data
// row is left in edit state, not stored) and moves the list dataset to the chosen row.
// Whenever the data field's key changes or the list dataset is opened or refreshed, the list
// dataset is moved to the row of the key, so that it always stands on the row shown.
class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    ~DbLookupCombo() override;

    void setDataSource(DataSet* dataSet, const QString& dataField);
    void setListSource(DataSet* listSet, const QString& keyField, const QString& listField);
    DataSet* dataSet() const { return data_; }
    DataSet* listSet() const { return list_; }

    void setDialogs(Dialogs* dialogs) { errors_.setDialogs(dialogs); }
    void setErrorCaption(const QString& caption) { errors_.setCaption(caption); }

    // The data field's key (null when there is none).
    QVariant keyValue() const;
    // Chooses the item of that key as the user would: writes the key, moves the list dataset.
    // False when the write failed (the error has been shown).
    bool setKeyValue(const QVariant& key);
    // The list text shown (the current row's name).
    QString text() const { return currentText(); }
    // Re-reads the items from the list dataset and moves it to the key's row.
    void refreshList();

    // Runs when the drop-down list closes, chosen or not, after the choice has been written;
    // not after a choice beforeChoice refused.
    // Attach and detach at run time.
    std::function<void()> onCloseUp;
    // Runs after a choice made while the list is closed (arrow keys, a letter, the wheel), once
    // the choice has been written. Attach and detach at run time.
    std::function<void()> onChoiceWithoutList;
    // Runs before a choice of the user (in the list, by a key, by the wheel) is written; false
    // drops the choice and the item shown before stays. Attach and detach at run time.
    std::function<bool()> beforeChoice;

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    Field* dataField() const;
    Field* keyField() const;
    Field* listField() const;
    // Makes the items say what the list dataset holds, touching only those that differ.
    void rebuild();
    void rowStored(int row);
    // Follows the list dataset's rowsShifted: one item out, one in, the others untouched.
    void shiftItems(int removed, int inserted);
    void rebuildItem(Field& key, Field& name, int row);
    static QString listText(Field& name, int row);
    static QVariant listKey(Field& key, int row);
    void showKey();
    int itemOfKey(const QVariant& key) const;  // the first item holding key, -1 when none
    void moveListToKey();
    void choose(int index);
    void dataChanged();
    void later(std::function<void()> DbLookupCombo::*handler);
    void closeUp();

    QPointer<DataSet> data_;
    QPointer<DataSet> list_;
    QString dataFieldName_, keyFieldName_, listFieldName_;
    QList<QMetaObject::Connection> dataLinks_, listLinks_;
    QVariant shownKey_;
    ErrorReporter errors_{this};
    bool popupOpen_ = false;
    // A choice asked of beforeChoice, and what becomes of the list's close-up meanwhile.
    bool choosing_ = false;
    enum class CloseUp { None, Held, Dropped } closeUp_ = CloseUp::None;
    bool shifted_ = false;
};
