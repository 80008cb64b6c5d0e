#pragma once
#include <QLabel>

// A one-line label that asks for no width of its own: when its text is wider than the label,
// the text is drawn in a smaller font, down to half the label's font, and elided below that.
// Layouts around it keep their room however long the text grows. A label that does not elide
// (a figure, which cut short reads as another figure) shrinks its text as far as it needs.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    explicit FitLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

    void setElides(bool elides);
    bool elides() const { return elides_; }

    // The font and text drawn at the label's present width.
    QFont fittedFont() const;
    QString fittedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double room() const;

    bool elides_ = true;
};
