/*
 * Sets the override cursor only in a GUI application and records it in active_, so restore() pops
 * it at most once, early or from the destructor.
 */
#include "platform/widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor(Show when) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    active_ = true;
    if (when == Show::Now) QCoreApplication::processEvents();
}

WaitCursor::~WaitCursor() { restore(); }

void WaitCursor::restore() {
    if (active_) QGuiApplication::restoreOverrideCursor();
    active_ = false;
}
