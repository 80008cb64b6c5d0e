/*
 * Binds a layout to its variables, datasets, date and locale, runs the preparer over them, and
 * hands the resulting pages to a modal preview. Preparing either appends to the report's own
 * document or builds a fresh one that replaces it only once preparing has returned.
 */
#include "platform/report/Report.h"

#include <QFileInfo>

#include "platform/report/LayoutJson.h"
#include "platform/report/LayoutPreparer.h"
#include "platform/report/ReportPreview.h"

Report::Report(const QString& name) : name_(name) {}

void Report::loadLayout(const QString& path) { layout_ = LayoutJson::load(path); }

bool Report::loadFromFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // An empty layout rather than the previous one: appending it again would repeat pages.
        layout_ = Layout{};
        return false;
    }
    layout_ = LayoutJson::load(path);
    return true;
}

void Report::saveToFile(const QString& path) const { LayoutJson::save(layout_, path); }

void Report::setDataSet(const QString& name, DataSet* dataSet) {
    // A null dataset drops the entry, so dataSet(name) then answers nullptr.
    if (dataSet)
        dataSets_[name] = dataSet;
    else
        dataSets_.remove(name);
}

void Report::setView3D(bool on) {
    for (ChartView* c : layout_.charts()) c->view3D = on;
}

void Report::prepareInto(PreparedDocument& document) {
    // An unset date falls back to today at each prepare, and an unset locale to the default
    // QLocale.
    PrepareInput input{variables_, dataSets_, date_.value_or(QDate::currentDate()), locale()};
    QStringList unknown;
    prepareLayout(layout_, input, document, &unknown);
    // Set only after prepareLayout returns, so a throwing prepare keeps the earlier names.
    unknownNames_ = unknown;
    // A layout without a title keeps the title of a report prepared earlier into the same
    // document; the PDF name is always overwritten, even with an empty one.
    if (!layout_.title.isEmpty()) document.title = layout_.title;
    document.defaultPdfName = defaultPdfName_;
}

void Report::prepare(bool append) {
    if (append) {
        prepareInto(prepared_);
        return;
    }
    PreparedDocument fresh;
    prepareInto(fresh);
    prepared_ = fresh;
}

int Report::showPrepared(const PreviewContext& context) {
    // The preview holds its own copy of the prepared document.
    ReportPreview preview(prepared_, layout_.preview, context);
    return preview.exec();
}

int Report::showReport(const PreviewContext& context) {
    prepare(false);
    return showPrepared(context);
}
