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
        QPointer<PickListCombo> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->onCloseUp) {
                auto handler = self->onCloseUp;  // may be replaced while it runs
                handler();
            }
        });
    }

private:
    bool popupOpen_ = false;
};
