#pragma once
#include <QString>
#include <QStringList>

// One column of a data grid, as the program defines it.
struct DbGridColumn {
    QString fieldName;
    QString title{};         // empty: the heading shows the field name
    int width = 0;           // pixels; 0 fits the heading
    bool readOnly = false;   // the cell cannot be edited
    QStringList pickList{};  // not empty: the cell editor is a drop-down list of these texts
    bool checkBox = false;   // a Boolean field shown as a check box, toggled by click or space

    QString heading() const { return title.isEmpty() ? fieldName : title; }
};
