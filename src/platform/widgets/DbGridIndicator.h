#pragma once
#include <QHeaderView>

class DbGrid;

// The narrow column at the left of a grid: a marker on the current row (an arrow, or a star on
// a new row, or a bar while the row is being edited) and, when rows can be ticked, a check box.
class DbGridIndicator : public QHeaderView {
    Q_OBJECT
public:
    explicit DbGridIndicator(DbGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QRect checkBoxRect(const QRect& section) const;
    DbGrid* grid_;
};
