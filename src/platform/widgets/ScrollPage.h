#pragma once
#include <QScrollArea>

// A page that keeps its content's layout where there is room for it and scrolls where there is
// not: the content fills the page whenever the page is at least its minimum size, and the
// page then looks as if it had no scroll area. The control that gets the keys, by Tab or any
// other way, is scrolled into view. Its size hint is the size at which nothing scrolls.
class ScrollPage : public QScrollArea {
    Q_OBJECT
public:
    // Fills `page` with a scroll page and returns the widget to lay the content on.
    static QWidget* contentOf(QWidget* page);

    QSize sizeHint() const override;
    // Brings the widget into view: whole where it fits, else the part that has the cursor.
    void showWidget(QWidget* child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScrollPage(QWidget* parent);
};
