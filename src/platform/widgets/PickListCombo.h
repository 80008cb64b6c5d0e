#pragma once
#include <QComboBox>
#include <functional>

// A pick-only list that tells when its drop-down list closes, chosen or not.
class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickListCombo(QWidget* parent = nullptr) : QComboBox(parent) { setEditable(false); }

    // Attach and detach at run time.
    std::function<void()> onCloseUp;

    void hidePopup() override {
        QComboBox::hidePopup();
        if (onCloseUp) {
            auto handler = onCloseUp;  // may be replaced while it runs
            handler();
        }
    }
};
