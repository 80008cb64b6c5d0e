#pragma once
#include <QDate>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/report/Layout.h"
#include "platform/report/PreparedDocument.h"

class DataSet;

// What a layout is prepared from besides itself.
struct PrepareInput {
    QMap<QString, QString> variables;
    QMap<QString, DataSet*> dataSets;  // by the name the data bands give
    QDate date;                        // [Date]
    QLocale locale;
};

// Appends the pages of layout to doc. A [NAME] with no value prints empty and its name is
// added to unknownNames (once). Throws ReportError when a data band names a dataset the input
// lacks.
void prepareLayout(const Layout& layout, const PrepareInput& input, PreparedDocument& doc,
                   QStringList* unknownNames = nullptr);

// [Date] of a day: the locale's short date form, with two-digit day and month and the year
// in four digits.
QString reportDateText(const QDate& date, const QLocale& locale);
