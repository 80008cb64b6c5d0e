/*
 * Paints the grid's vertical header as a row indicator and hands its left-button presses to the
 * grid. Each section shows a marker on the dataset's current row, chosen by the dataset's state,
 * and a check box when multiSelect is set, ticked from the grid's isRowSelected. Clicks go to
 * indicatorClicked with the row and whether they fell past the marker zone. Every other mouse
 * event is accepted and dropped, so QHeaderView's own handling never runs.
 */
#include "platform/widgets/DbGridIndicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include "platform/dataset/DataSet.h"
#include "platform/widgets/DbGrid.h"

namespace {
// Each section is split into a marker zone of this width, followed by the check-box zone.
constexpr int kMarkerWidth = 12;
constexpr int kCheckWidth = 16;
}  // namespace

DbGridIndicator::DbGridIndicator(DbGrid* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize DbGridIndicator::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    s.setWidth(grid_->indicatorWidth());
    return s;
}

// The side is 13 at most and stays 2 below the section height; with height 20 it is 13, placed
// 12+1 right of the section's left and 3 below its top.
QRect DbGridIndicator::checkBoxRect(const QRect& section) const {
    const int side = qMin(13, section.height() - 2);
    return QRect(section.left() + kMarkerWidth + (kCheckWidth - side) / 2,
                 section.top() + (section.height() - side) / 2, side, side);
}

void DbGridIndicator::paintSection(QPainter* p, const QRect& rect, int row) const {
    p->save();
    p->fillRect(rect, palette().color(QPalette::Button));
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());

    DataSet* ds = grid_->dataSet();
    if (ds && ds->active() && row == ds->recNo()) {
        const QRect m(rect.left() + 2, rect.top(), kMarkerWidth - 4, rect.height());
        p->setPen(palette().color(QPalette::WindowText));
        p->setBrush(palette().color(QPalette::WindowText));
        p->setRenderHint(QPainter::Antialiasing);
        const int cy = m.center().y();
        // A star marks a new row, an I-bar a row being edited, and an arrow any other state.
        if (ds->state() == DataSetState::Insert) {
            p->drawText(m, Qt::AlignCenter, QStringLiteral("*"));
        } else if (ds->state() == DataSetState::Edit) {
            p->drawLine(m.center().x(), cy - 4, m.center().x(), cy + 4);
            p->drawLine(m.center().x() - 2, cy - 4, m.center().x() + 2, cy - 4);
            p->drawLine(m.center().x() - 2, cy + 4, m.center().x() + 2, cy + 4);
        } else {
            QPainterPath arrow;
            arrow.moveTo(m.left() + 1, cy - 4);
            arrow.lineTo(m.left() + 5, cy);
            arrow.lineTo(m.left() + 1, cy + 4);
            arrow.closeSubpath();
            p->drawPath(arrow);
        }
    }
    if (grid_->options().multiSelect) {
        QStyleOptionButton box;
        box.rect = checkBoxRect(rect);
        box.state = QStyle::State_Enabled |
                    (grid_->isRowSelected(row) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, this);
    }
    p->restore();
}

void DbGridIndicator::mousePressEvent(QMouseEvent* e) {
    const int row = logicalIndexAt(e->position().toPoint());
    if (row >= 0 && e->button() == Qt::LeftButton) {
        const QRect section(0, sectionViewportPosition(row), width(), sectionSize(row));
        // Any point at or right of the marker zone counts as the check box, not only the box
        // itself.
        grid_->indicatorClicked(row, e->position().x() >= section.left() + kMarkerWidth);
    }
    e->accept();
}

// Swallowed so the header never resizes, drags or selects sections.
void DbGridIndicator::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
void DbGridIndicator::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void DbGridIndicator::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
