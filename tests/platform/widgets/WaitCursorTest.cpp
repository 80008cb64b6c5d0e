/*
 * Checks that WaitCursor puts the wait shape on the application cursor for its lifetime. It also
 * checks that restore() ends it early without removing a cursor set before it, and that Show::Now
 * lets queued events run while Show::Later does not.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QObject>

#include "platform/widgets/WaitCursor.h"

namespace {

// With no override cursor set, the shown shape is taken to be ArrowCursor.
Qt::CursorShape shown() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST(WaitCursor, HourglassForItsLifeOrUntilRestored) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        WaitCursor w;
        EXPECT_EQ(shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Ended early, it takes nothing more away: a cursor set around it stays.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        WaitCursor w;
        w.restore();
        EXPECT_EQ(shown(), Qt::CrossCursor);
    }
    EXPECT_EQ(shown(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
}

TEST(WaitCursor, ShownNowLetsPendingEventsRun) {
    for (const auto when : {WaitCursor::Show::Later, WaitCursor::Show::Now}) {
        QObject target;
        bool ran = false;
        // A queued call runs only when events are processed, so the flag `ran` shows whether the
        // constructor processed them.
        QMetaObject::invokeMethod(
            &target, [&] { ran = true; }, Qt::QueuedConnection);
        WaitCursor w(when);
        EXPECT_EQ(ran, when == WaitCursor::Show::Now);
    }
}

}  // namespace
