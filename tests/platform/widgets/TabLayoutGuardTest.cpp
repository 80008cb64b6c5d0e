// A tab widget that does not repaint whole when a label on one of its pages changes text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/widgets/TabLayoutGuard.h"

namespace {

// Paintings of the whole widget (the area behind a repainted child is painted too).
struct WholePaints : QObject {
    int count = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(e)->rect() == static_cast<QWidget*>(o)->rect())
            ++count;
        return false;
    }
};

struct Pages {
    QWidget window;
    QTabWidget* tabs = new QTabWidget;
    QLabel* shown = new QLabel(QStringLiteral("1.000 ha"));
    QLabel* hidden = new QLabel(QStringLiteral("233 cab"));

    explicit Pages(bool guarded) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        for (QLabel* l : {shown, hidden}) {
            // A label that asks no width for its text, as the indicators do.
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            auto* page = new QWidget;
            (new QVBoxLayout(page))->addWidget(l);
            tabs->addTab(page, QStringLiteral("Página"));
        }
        if (guarded) new TabLayoutGuard(tabs);
        window.resize(400, 300);
        window.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

// New figures on the shown page or on a hidden one repaint the label, not the tab widget; the
// same change without the guard repaints it whole.
TEST(TabLayoutGuard, NewTextsOnThePagesDoNotRepaintTheWholeTabWidget) {
    for (bool guarded : {true, false}) {
        Pages p(guarded);
        WholePaints paints;
        p.tabs->installEventFilter(&paints);
        for (const char* text : {"1.001 ha", "12.345.678 ha", "0 ha"}) {
            p.shown->setText(QString::fromUtf8(text));
            p.hidden->setText(QString::fromUtf8(text));
            QApplication::processEvents();
        }
        EXPECT_EQ(paints.count == 0, guarded) << paints.count;
        p.tabs->removeEventFilter(&paints);
    }
}

// What changes the bar or the pages' room is still laid out: a longer tab title widens its tab,
// a page that needs more room makes the tab widget ask for it.
TEST(TabLayoutGuard, ChangesOfTheBarOrOfThePagesRoomAreLaidOut) {
    Pages p(true);
    const int tabWidth = p.tabs->tabBar()->tabRect(0).width();
    p.tabs->setTabText(0, QStringLiteral("Una página con un título mucho más largo"));
    QApplication::processEvents();
    EXPECT_GT(p.tabs->tabBar()->tabRect(0).width(), tabWidth);
    EXPECT_GE(p.tabs->tabBar()->width(), p.tabs->tabBar()->tabRect(0).right());

    p.shown->setMinimumWidth(700);  // a wider page
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_GE(p.tabs->width(), 700);
    EXPECT_GE(p.window.width(), 700);
}

}  // namespace
