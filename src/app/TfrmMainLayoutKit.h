#pragma once
#include <QColor>
#include <QString>

class QBoxLayout;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class DbEdit;

// Small builders for the main window's layout.
namespace layoutkit {

// A caption whose access key ("&") focuses buddy.
QLabel* buddyLabel(const QString& caption, QWidget* buddy);
void addRow(QFormLayout* form, const QString& caption, QWidget* field);
// Read-only, cream-coloured and skipped by Tab: edits that show derived figures.
void makeDerived(DbEdit* edit);
QGroupBox* titledBox(const QString& caption, QWidget* content);
// Indicator boxes: bold caption (Arial, 19 px), one large centred bold label (Tahoma, 24 px).
QLabel* indicatorLabel(const QString& text, const QColor& color);
QGroupBox* indicatorBox(const QString& caption, QLabel* label);
QPushButton* resultButton(QBoxLayout* into, const char* caption, const char* name);

}  // namespace layoutkit
