#pragma once
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <functional>

// A pick-only list that tells when its drop-down list closes, chosen or not.
class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickListCombo(QWidget* parent = nullptr) : QComboBox(parent) { setEditable(false); }

    // Attach and detach at run time.
    std::function<void()> onCloseUp;
    // Runs after a choice made while the list is closed (arrow keys, a letter, the wheel).
    std::function<void()> onChoiceWithoutList;

    void showPopup() override {
        popupOpen_ = true;
        QComboBox::showPopup();
    }

    // Qt reports the chosen item only after the list is hidden: tell one turn later. Hiding
    // the combo box hides a list that was never opened: that is no close-up.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (!popupOpen_) return;
        popupOpen_ = false;
        later(&PickListCombo::onCloseUp);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const int before = currentIndex();
        QComboBox::keyPressEvent(e);
        if (!popupOpen_ && currentIndex() != before) later(&PickListCombo::onChoiceWithoutList);
    }
    void wheelEvent(QWheelEvent* e) override {
        const int before = currentIndex();
        QComboBox::wheelEvent(e);
        if (!popupOpen_ && currentIndex() != before) later(&PickListCombo::onChoiceWithoutList);
    }

private:
    void later(std::function<void()> PickListCombo::*member) {
        QPointer<PickListCombo> self(this);
        QTimer::singleShot(0, this, [self, member] {
            if (self && self->*member) {
                auto handler = self->*member;  // may be replaced while it runs
                handler();
            }
        });
    }

    bool popupOpen_ = false;
};
