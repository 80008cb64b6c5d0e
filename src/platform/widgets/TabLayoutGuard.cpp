/*
 * Swallows a tab widget's layout request when the bar's and pages' size hints and the widget's
 * size equal those at the previous visible request; while hidden it forgets them, so the first
 * request once shown always passes.
 */
#include "platform/widgets/TabLayoutGuard.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

TabLayoutGuard::TabLayoutGuard(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {
    tabs_->installEventFilter(this);
}

TabLayoutGuard::Hints TabLayoutGuard::current() const {
    const auto* pages = tabs_->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QTabBar* bar = tabs_->tabBar();
    return {bar->sizeHint(), bar->minimumSizeHint(), pages ? pages->sizeHint() : QSize(),
            pages ? pages->minimumSizeHint() : QSize(), tabs_->size()};
}

bool TabLayoutGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabs_ || event->type() != QEvent::LayoutRequest) return false;
    if (!tabs_->isVisible()) {
        known_ = false;
        return false;
    }
    const Hints now = current();
    const bool same = known_ && now == last_;
    last_ = now;
    known_ = true;
    // True keeps the event from the tab widget.
    return same;
}
