#include "platform/widgets/DbLookupCombo.h"

#include <QSignalBlocker>
#include <QTimer>
#include <utility>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/FieldAccess.h"

using dbwidgets::sameKey;

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Mouse and keys both come through here; programmatic changes of the index do not.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { choose(i); });
}

DbLookupCombo::~DbLookupCombo() = default;

void DbLookupCombo::setDataSource(DataSet* dataSet, const QString& dataField) {
    for (const auto& c : dataLinks_) disconnect(c);
    dataLinks_.clear();
    data_ = dataSet;
    dataFieldName_ = dataField;
    if (data_) {
        auto changed = [this] { dataChanged(); };
        dataLinks_ << connect(data_, &DataSet::dataReset, this, changed);
        dataLinks_ << connect(data_, &DataSet::cursorMoved, this, changed);
        dataLinks_ << connect(data_, &DataSet::rowChanged, this, changed);
        dataLinks_ << connect(data_, &DataSet::stateChanged, this, changed);
    }
    shownKey_ = QVariant();
    dataChanged();
}

void DbLookupCombo::setListSource(DataSet* listSet, const QString& keyField,
                                  const QString& listField) {
    for (const auto& c : listLinks_) disconnect(c);
    listLinks_.clear();
    list_ = listSet;
    keyFieldName_ = keyField;
    listFieldName_ = listField;
    if (list_) {
        listLinks_ << connect(list_, &DataSet::rowsShifted, this,
                              [this](int removed, int inserted) { shiftItems(removed, inserted); });
        listLinks_ << connect(list_, &DataSet::dataReset, this, [this] {
            if (!std::exchange(shifted_, false)) {
                refreshList();
                return;
            }
            showKey();
            moveListToKey();
        });
        listLinks_ << connect(list_, &DataSet::rowChanged, this, [this](int row) {
            rowStored(row);
            showKey();
        });
        listLinks_ << connect(list_, &DataSet::cursorMoved, this, [this](int) {
            if (list_ && count() != (list_->active() ? list_->recordCount() : 0)) {
                rebuild();
                showKey();
            }
        });
        listLinks_ << connect(list_, &DataSet::stateChanged, this, [this](DataSetState s) {
            if (s == DataSetState::Inactive || count() != list_->recordCount()) {
                rebuild();
                showKey();
            }
        });
    }
    refreshList();
}

Field* DbLookupCombo::dataField() const {
    return data_ && data_->active() ? data_->findField(dataFieldName_) : nullptr;
}
Field* DbLookupCombo::keyField() const {
    return list_ && list_->active() ? list_->findField(keyFieldName_) : nullptr;
}
Field* DbLookupCombo::listField() const {
    return list_ && list_->active() ? list_->findField(listFieldName_) : nullptr;
}

QVariant DbLookupCombo::keyValue() const {
    Field* f = dataField();
    if (!f || data_->isEmpty()) return {};
    return f->value();
}

namespace {
bool sameItemKey(const QVariant& shown, const QVariant& k) {
    return shown == k && shown.isNull() == k.isNull();
}
}  // namespace

void DbLookupCombo::shiftItems(int removed, int inserted) {
    Field* key = keyField();
    Field* name = listField();
    const int expected = count() - (removed >= 0) + (inserted >= 0);
    if (!key || !name || removed >= count() || expected != list_->recordCount()) return;
    const QSignalBlocker block(this);
    if (removed >= 0) removeItem(removed);
    if (inserted >= 0) insertItem(inserted, listText(*name, inserted), listKey(*key, inserted));
    shifted_ = true;  // the reset that follows finds the items up to date
}

void DbLookupCombo::rebuild() {
    const QSignalBlocker block(this);
    Field* key = keyField();
    Field* name = listField();
    const int n = key && name ? list_->recordCount() : 0;
    const int c = count();
    if (n == c) {
        // The list re-read or a row stored: only the items that differ change.
        for (int row = 0; row < n; ++row) rebuildItem(*key, *name, row);
        return;
    }
    // Rows put in or taken out: the items that still match at both ends stay, the ones between
    // are replaced.
    auto same = [&](int item, int row) {
        return sameItemKey(itemData(item), listKey(*key, row)) &&
               itemText(item) == listText(*name, row);
    };
    int head = 0;
    while (head < n && head < c && same(head, head)) ++head;
    int tail = 0;
    while (tail < n - head && tail < c - head && same(c - 1 - tail, n - 1 - tail)) ++tail;
    if (head == 0 && tail == 0) {
        clear();
    } else {
        for (int item = c - tail - 1; item >= head; --item) removeItem(item);
    }
    for (int row = head; row < n - tail; ++row)
        insertItem(row, listText(*name, row), listKey(*key, row));
}

void DbLookupCombo::rebuildItem(Field& key, Field& name, int row) {
    const QString text = listText(name, row);
    const QVariant k = listKey(key, row);
    if (itemText(row) != text) setItemText(row, text);
    const QVariant shown = itemData(row);
    if (!sameItemKey(shown, k)) setItemData(row, k);
}

QString DbLookupCombo::listText(Field& name, int row) {
    return dbwidgets::fieldValueAt(name, row).toString();
}

QVariant DbLookupCombo::listKey(Field& key, int row) { return dbwidgets::fieldValueAt(key, row); }

void DbLookupCombo::rowStored(int row) {
    Field* key = keyField();
    Field* name = listField();
    if (!key || !name || row < 0 || row >= count() || count() != list_->recordCount()) {
        rebuild();
        return;
    }
    const QSignalBlocker block(this);
    rebuildItem(*key, *name, row);
}

void DbLookupCombo::showKey() {
    const QVariant key = keyValue();
    // Mostly the item shown already has the key: no need to look through every item.
    if (!key.isNull() && currentIndex() >= 0 && sameKey(itemData(currentIndex()), key)) return;
    const QSignalBlocker block(this);
    setCurrentIndex(key.isNull() ? -1 : itemOfKey(key));
}

int DbLookupCombo::itemOfKey(const QVariant& key) const {
    // The items are the list's rows in order: the key's row is its item. The list's rows are
    // plain values, cheaper to look through than the items (this matters with thousands).
    if (list_ && list_->active() && count() == list_->recordCount() && keyField()) {
        const int row = list_->findRow(keyFieldName_, key);
        if (row < 0) return -1;
        if (sameKey(itemData(row), key)) return row;
    }
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key)) return i;
    return -1;
}

// Puts the list dataset on the key's row; a list already there is left alone, so that a row
// being edited in it is not stored by a needless move.
void DbLookupCombo::moveListToKey() {
    Field* key = keyField();
    const QVariant k = keyValue();
    if (!key || k.isNull() || list_->isEmpty()) return;
    if (sameKey(key->value(), k)) return;
    errors_.run([&] { list_->locate(keyFieldName_, k); });
}

void DbLookupCombo::refreshList() {
    rebuild();
    showKey();
    moveListToKey();
}

void DbLookupCombo::dataChanged() {
    const QVariant key = keyValue();
    if (sameKey(key, shownKey_) && currentIndex() >= 0) return;
    shownKey_ = key;
    showKey();
    moveListToKey();
}

void DbLookupCombo::choose(int index) {
    if (index < 0 || index >= count()) return;
    const QVariant key = itemData(index);
    if (beforeChoice) {
        showKey();  // the item of the key as it stands, until the choice is written
        bool go = false;
        choosing_ = true;
        const bool ran = errors_.run([&] { go = beforeChoice(); });
        choosing_ = false;
        if (!ran || !go) {
            // The list's close-up would act on the choice: a refused one closes nothing up.
            closeUp_ = CloseUp::Dropped;
            return;
        }
    }
    setKeyValue(key);
    if (closeUp_ == CloseUp::Held) later(&DbLookupCombo::onCloseUp);
    closeUp_ = CloseUp::None;
}

bool DbLookupCombo::setKeyValue(const QVariant& key) {
    Field* f = dataField();
    if (!f) return false;
    bool ok = true;
    if (!sameKey(f->value(), key)) {
        ok = errors_.run([&] {
            if (!data_->isEditing()) data_->edit();
            f->setValue(key);
        });
    }
    // The data set's signals have already done this unless its controls are disabled.
    shownKey_ = keyValue();
    showKey();
    moveListToKey();
    return ok;
}

void DbLookupCombo::showPopup() {
    popupOpen_ = true;
    closeUp_ = CloseUp::None;
    QComboBox::showPopup();
}

void DbLookupCombo::hidePopup() {
    QComboBox::hidePopup();
    // Hiding the combo box hides a list that was never opened: that is no close-up.
    if (!popupOpen_) return;
    popupOpen_ = false;
    // The combo box reports the chosen item only after hiding its list: run the handler once
    // the choice has been written.
    QPointer<DbLookupCombo> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->closeUp();
    });
}

void DbLookupCombo::closeUp() {
    // A message box of beforeChoice runs this in its own loop: wait for the answer.
    if (choosing_) {
        closeUp_ = CloseUp::Held;
        return;
    }
    const bool dropped = closeUp_ == CloseUp::Dropped;
    closeUp_ = CloseUp::None;
    if (!dropped && onCloseUp) errors_.run(onCloseUp);
}

void DbLookupCombo::later(std::function<void()> DbLookupCombo::*handler) {
    QPointer<DbLookupCombo> self(this);
    QTimer::singleShot(0, this, [self, handler] {
        if (self && self->*handler) self->errors_.run([&] { (self->*handler)(); });
    });
}

void DbLookupCombo::keyPressEvent(QKeyEvent* e) {
    const int before = currentIndex();
    QComboBox::keyPressEvent(e);
    if (!popupOpen_ && currentIndex() != before) later(&DbLookupCombo::onChoiceWithoutList);
}

void DbLookupCombo::wheelEvent(QWheelEvent* e) {
    const int before = currentIndex();
    QComboBox::wheelEvent(e);
    if (!popupOpen_ && currentIndex() != before) later(&DbLookupCombo::onChoiceWithoutList);
}
