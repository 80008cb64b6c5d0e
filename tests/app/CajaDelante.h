#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

// Stands for a box in front of the window: it takes the activation and keeps it until the
// test gives it back, as a desktop does that activates the window again only after the
// command has run.
class CajaDelante {
public:
    void tomar() {
        if (caja_.isVisible()) return;
        caja_.resize(200, 80);
        caja_.show();
        caja_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caja_));
    }
    void devolver(QWidget* w) {
        caja_.hide();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

private:
    QWidget caja_;
};
