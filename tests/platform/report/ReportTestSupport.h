#pragma once
#include <QStringList>

#include "platform/dataset/MemoryDataSet.h"
#include "platform/report/Layout.h"
#include "platform/report/PreparedDocument.h"
#include "support/QStringPrint.h"

// Small builders for layouts in tests.
namespace rt {

inline Memo memo(double x, double y, double w, double h, const QString& text,
                 HAlign align = HAlign::Left, bool bold = false) {
    Memo m;
    m.rect = QRectF(x, y, w, h);
    m.text = text;
    m.align = align;
    m.font.bold = bold;
    return m;
}

inline Band band(BandKind kind, double height, QVector<Memo> memos,
                 const QString& dataSet = QString()) {
    Band b;
    b.kind = kind;
    b.height = height;
    b.memos = memos;
    b.dataSet = dataSet;
    return b;
}

// A4 page with the usual 20 mm header: product name, [Date], title and [NOMBRE].
inline LayoutPage headedPage(const QString& title) {
    LayoutPage p;
    p.pageHeader.height = 20;
    p.pageHeader.memos = {memo(0, 0, 40, 5, "Tulve"), memo(169, 0, 21, 5, "[Date]", HAlign::Right),
                          memo(0, 6, 190, 7, title), memo(0, 13, 190, 5, "[NOMBRE]")};
    p.pageHeader.memos[2].font.pointSize = 14;
    return p;
}

// The texts of a page, in reading order.
inline QStringList texts(const PreparedPage& page) {
    return page.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first text item showing exactly text; nullptr when none.
inline const TextItem* findText(const PreparedPage& page, const QString& text) {
    for (const TextItem& t : page.texts)
        if (t.text == text) return &t;
    return nullptr;
}

// An open memory dataset of text fields with the given rows.
inline void fill(MemoryDataSet& ds, const QStringList& fields, const QList<QStringList>& rows) {
    if (!ds.active()) {
        for (const QString& f : fields) ds.addField(f, FieldType::String, 60);
        ds.open();
    }
    ds.clearRows();
    for (const QStringList& row : rows) {
        ds.append();
        for (int i = 0; i < fields.size(); ++i)
            ds.fieldByName(fields[i])->setAsString(row.value(i));
        ds.post();
    }
}

}  // namespace rt
