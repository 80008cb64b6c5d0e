#include "app/TfrmMainLayoutKit.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/widgets/DbEdit.h"
#include "platform/widgets/FitLabel.h"

namespace layoutkit {

QLabel* buddyLabel(const QString& caption, QWidget* buddy) {
    auto* l = new QLabel(caption);
    l->setBuddy(buddy);
    // The access key's letter is drawn apart, unkerned from its neighbours: measure the caption
    // the same way, or its last letter is cut ("&Toros en servicio").
    QFont f = l->font();
    f.setKerning(false);
    l->setFont(f);
    return l;
}

void addRow(QFormLayout* form, const QString& caption, QWidget* field) {
    form->addRow(buddyLabel(caption, field), field);
}

void makeDerived(DbEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setStyleSheet(QStringLiteral("background-color: #fffbf0;"));
}

QGroupBox* titledBox(const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(content);
    // The access key of the caption focuses the content.
    return box;
}

// A figure too long for its box is drawn smaller rather than widening the page, and whole.
QLabel* indicatorLabel(const QString& text, const QColor& color) {
    auto* l = new FitLabel(text);
    l->setElides(false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(24);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

QGroupBox* indicatorBox(const QString& caption, QLabel* label) {
    auto* box = new QGroupBox(caption);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    f.setBold(true);
    box->setFont(f);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(label);
    return box;
}

QPushButton* resultButton(QBoxLayout* into, const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromUtf8(name));
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    into->addWidget(b);
    return b;
}

}  // namespace layoutkit
