#pragma once
// Typing into a grid cell at a user's pace right after a click on it.
#include <QApplication>
#include <QTest>
#include <ostream>

struct TypingPace {
    int startMs;  // from the click to the first key; -1: once the click's own delay is over
    int stepMs;   // between keys
    const char* text;
};

inline std::ostream& operator<<(std::ostream& os, const TypingPace& p) {
    return os << "\"" << p.text << "\" from " << p.startMs << " ms, a key every " << p.stepMs
              << " ms";
}

// A click is told from the first half of a double click only after the double-click interval,
// so the keys fall before, around and after that moment.
inline const TypingPace kTypingPaces[] = {
    {0, 50, "2567"},   {60, 100, "1234"},  {150, 70, "2567"},
    {250, 50, "1234"}, {250, 100, "2567"}, {-1, 80, "1234"},
};

// Clicks the cell at `at` of the grid's viewport, types the text at the pace, presses Enter and
// waits past the double-click interval, for whatever the click may still do.
inline void clickAndType(QWidget* viewport, QPoint at, const TypingPace& pace) {
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    const int start = pace.startMs >= 0 ? pace.startMs : QApplication::doubleClickInterval() + 150;
    if (start > 0) QTest::qWait(start);
    for (const char* c = pace.text; *c; ++c) {
        QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::qWait(pace.stepMs);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(QApplication::doubleClickInterval() + 150);
}
