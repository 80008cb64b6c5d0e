#pragma once
#include <QObject>
#include <QSize>

class QTabWidget;

// Keeps a tab widget from repainting whole at every layout request from inside its pages.
// Qt's tab widget places its bar and pages again and repaints its full area at each request,
// and any label given a new text on any page (a hidden one included) sends one up. A request
// that changes neither the bar's nor the pages' size hints would place them where they are:
// the guard answers it without repainting.
class TabLayoutGuard : public QObject {
public:
    explicit TabLayoutGuard(QTabWidget* tabs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hints {
        QSize bar, barMinimum, pages, pagesMinimum, size;
        bool operator==(const Hints&) const = default;
    };
    Hints current() const;

    QTabWidget* tabs_;
    Hints last_;
    bool known_ = false;
};
