#include "platform/widgets/ScrollPage.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>

namespace {

// The bar's value that shows [start, start + length) in a view of `view`, moving as little as
// possible; from the start where it does not fit.
int reach(const QScrollBar* bar, int start, int length, int view) {
    const int pos = bar->value();
    if (length > view || start < pos) return start;
    if (start + length > pos + view) return start + length - view;
    return pos;
}

}  // namespace

ScrollPage::ScrollPage(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Not a stop of Tab itself; the page shows through, as without a scroll area.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    setWidget(content);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget()->isAncestorOf(now)) showWidget(now);
    });
}

QWidget* ScrollPage::contentOf(QWidget* page) {
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    auto* s = new ScrollPage(page);
    l->addWidget(s);
    return s->widget();
}

QSize ScrollPage::sizeHint() const {
    return widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
}

void ScrollPage::showWidget(QWidget* child) {
    QWidget* content = widget();
    if (!content->isAncestorOf(child)) return;
    const QRect r(child->mapTo(content, QPoint(0, 0)), child->size());
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(reach(h, r.left(), r.width(), viewport()->width()));
    v->setValue(reach(v, r.top(), r.height(), viewport()->height()));
}

bool ScrollPage::eventFilter(QObject* watched, QEvent* event) {
    // A content that needs another size changes the size at which nothing scrolls.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
