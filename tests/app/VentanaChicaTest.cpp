// The window on a small screen: every control of every page within reach, the pages
// scrolling where they do not fit; from the design size up, nothing scrolls.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QScrollBar>
#include <QTabWidget>
#include <functional>

#include "MainWindowFixture.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/PickListCombo.h"
#include "platform/widgets/ScrollPage.h"

namespace {

ScrollPage* scrollOf(QWidget* page) { return page->findChild<ScrollPage*>(); }

// What a user reaches on a page: every control that takes the keys and every box, not the
// parts inside a control (a grid's header, a selector's line edit).
QList<QWidget*> controlsOf(ScrollPage* s) {
    QList<QWidget*> out;
    QWidget* content = s->widget();
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QGroupBox*>(w)) continue;
        bool inside = false;
        for (QWidget* p = w->parentWidget(); p != content; p = p->parentWidget())
            inside = inside || p->focusPolicy() != Qt::NoFocus;
        if (!inside) out << w;
    }
    return out;
}

// Seen in the page's view: whole where it fits, else from its top left corner.
bool seen(ScrollPage* s, QWidget* w) {
    const QRect v = s->viewport()->rect();
    const QRect r(w->mapTo(s->viewport(), QPoint(0, 0)), w->size());
    if (r.width() <= v.width() && r.height() <= v.height()) return v.contains(r);
    return v.contains(r.topLeft());
}

void toTheFarCorner(ScrollPage* s) {
    s->horizontalScrollBar()->setValue(s->horizontalScrollBar()->maximum());
    s->verticalScrollBar()->setValue(s->verticalScrollBar()->maximum());
}

// Scrolls the page to a corner from which w is out of view; false when there is none.
bool hide(ScrollPage* s, QWidget* w) {
    QScrollBar* h = s->horizontalScrollBar();
    QScrollBar* v = s->verticalScrollBar();
    for (int x : {h->minimum(), h->maximum()})
        for (int y : {v->minimum(), v->maximum()}) {
            h->setValue(x);
            v->setValue(y);
            if (!seen(s, w)) return true;
        }
    return false;
}

// Shows each page in turn, as a click on its tab does, and hands it with its scroll page.
void forEachPage(TfrmMain& w, const std::function<void(QWidget*, ScrollPage*)>& fn) {
    for (int i = 0; i < w.pgcDatos->count(); ++i) {
        QWidget* page = w.pgcDatos->widget(i);
        SCOPED_TRACE(page->objectName().toStdString());
        w.pgcDatos->setCurrentIndex(i);
        QApplication::processEvents();
        ScrollPage* s = scrollOf(page);
        ASSERT_NE(s, nullptr);
        fn(page, s);
    }
}

std::string nameOf(QWidget* w) {
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName())
        .toStdString();
}

}  // namespace

TEST(VentanaChica, EveryControlOfEveryPageIsReachedOnASmallScreen) {
    // A 1024 x 600 screen, whole and less a title bar and a panel.
    for (const QSize size : {QSize(1024, 600), QSize(1024, 530)}) {
        SCOPED_TRACE(size.height());
        MainWindowFixture f;
        TfrmMain& w = *f.win;
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(w.size(), size);

        int scrolled = 0;
        forEachPage(w, [&](QWidget*, ScrollPage* s) {
            if (s->horizontalScrollBar()->maximum() > 0 || s->verticalScrollBar()->maximum() > 0)
                ++scrolled;
            const QList<QWidget*> controls = controlsOf(s);
            EXPECT_GT(controls.size(), 2);
            for (QWidget* c : controls) {
                if (c->hasFocus()) c->clearFocus();
                toTheFarCorner(s);
                if (c->focusPolicy() == Qt::NoFocus)
                    s->showWidget(c);
                else
                    c->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                EXPECT_TRUE(seen(s, c)) << nameOf(c);
            }
        });
        EXPECT_GE(scrolled, 3);  // the design, economic and advanced pages at least
        EXPECT_TRUE(f.dialogs.shown.empty());
    }
}

// Tab, Enter and an access key bring the control that gets the keys into view, wherever the
// page was scrolled to; in a window smaller still, where most of the page is out of view.
TEST(VentanaChica, TheControlThatGetsTheKeysIsScrolledIntoView) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.resize(640, 360);
    QApplication::processEvents();
    ScrollPage* s = scrollOf(w.tbsOferta);
    ASSERT_NE(s, nullptr);
    const QList<QWidget*> order = {
        w.edtRepConTer, w.cmbEdadServicio, w.edtPorcPrenez, w.edtPorcDTT,    w.edtPorcCUT,
        w.edtMortandad, w.edtPorcToros,    w.edtPorcVtaTer, w.edtPorcVtaVaq, w.cmbModelo};
    w.edtRepConTer->setFocus(Qt::TabFocusReason);
    int hidden = 0;
    for (int i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(nameOf(order[i]));
        hidden += hide(s, order[i]);
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return order[i]->hasFocus(); }, 1000));
        EXPECT_TRUE(seen(s, order[i]));
    }
    EXPECT_EQ(hidden, order.size() - 1);
    // An access key too.
    w.pgcDatos->setCurrentWidget(w.tbsEconomicos);
    QApplication::processEvents();
    s = scrollOf(w.tbsEconomicos);
    ASSERT_TRUE(hide(s, w.edtTierra));
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(w.edtTierra->hasFocus());
    EXPECT_TRUE(seen(s, w.edtTierra));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// From the size the window opens at up, the pages are laid out as without scrolling: each
// content fills its page and no bar shows.
TEST(VentanaChica, FromTheDesignSizeUpNothingScrolls) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    EXPECT_EQ(w.width(), 1084);
    for (const QSize size : {QSize(), QSize(1366, 740), QSize(1920, 1050)}) {
        SCOPED_TRACE(size.width());
        if (size.isValid()) w.resize(size);
        forEachPage(w, [](QWidget* page, ScrollPage* s) {
            EXPECT_EQ(s->geometry(), page->rect());
            EXPECT_EQ(s->viewport()->geometry(), page->rect());
            EXPECT_EQ(s->widget()->geometry(), page->rect());
            EXPECT_FALSE(s->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(s->verticalScrollBar()->isVisible());
        });
    }
}
