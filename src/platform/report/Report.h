#pragma once
#include <QDate>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/report/Layout.h"
#include "platform/report/PreparedDocument.h"

class DataSet;
struct PreviewContext;

// A report component: a layout, its own variables and datasets, and the pages last prepared.
// Variables keep their last text until they are set again (across runs of the same report).
class Report {
public:
    explicit Report(const QString& name = QString());
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }

    // --- Layout.
    const Layout& layout() const { return layout_; }
    Layout& layout() { return layout_; }
    void setLayout(const Layout& layout) { layout_ = layout; }
    // From a Qt resource (":/...") or a file; throws ReportError when it cannot be read.
    void loadLayout(const QString& path);
    // The layout file of the complete report: answers false, leaving an empty layout, when
    // there is no such file; throws ReportError when the file cannot be read as a layout.
    bool loadFromFile(const QString& path);
    // Throws ReportError when the file cannot be written.
    void saveToFile(const QString& path) const;
    QString title() const { return layout_.title; }

    // --- Variables, shown by a memo as [NAME].
    void setVariable(const QString& name, const QString& text) { variables_[name] = text; }
    QString variable(const QString& name) const { return variables_.value(name); }
    bool hasVariable(const QString& name) const { return variables_.contains(name); }
    const QMap<QString, QString>& variables() const { return variables_; }
    void clearVariables() { variables_.clear(); }

    // --- Datasets of the data bands, by the name the layout gives (nullptr removes one).
    void setDataSet(const QString& name, DataSet* dataSet);
    DataSet* dataSet(const QString& name) const { return dataSets_.value(name); }

    // --- Chart views of the layout, by name; nullptr when there is none. Pointers last until
    // the layout is replaced.
    ChartView* chart(const QString& name) { return layout_.findChart(name); }
    // Flat or 3-D, every chart view of the layout.
    void setView3D(bool on);

    // --- Options.
    // The name the PDF export proposes (without extension).
    void setDefaultPdfName(const QString& name) { defaultPdfName_ = name; }
    const QString& defaultPdfName() const { return defaultPdfName_; }
    void setPreviewButtons(PreviewButtons buttons) { layout_.preview.buttons = buttons; }
    PreviewButtons previewButtons() const { return layout_.preview.buttons; }
    // [Date]; unset, the day of preparing.
    void setDate(const QDate& date) { date_ = date; }
    // Separators of field numbers, chart numbers and [Date]; unset, the default QLocale.
    void setLocale(const QLocale& locale) { locale_ = locale; }
    QLocale locale() const { return locale_.value_or(QLocale()); }

    // --- Preparing.
    // Turns layout, variables, rows and chart data into pages: appended after the pages
    // already prepared, or in place of them. On failure (ReportError) the pages stay as they
    // were.
    void prepare(bool append = false);
    // Appends this report's pages to another document (several reports in one preview); the
    // document takes this report's title and default PDF name.
    void prepareInto(PreparedDocument& document);
    const PreparedDocument& prepared() const { return prepared_; }
    PreparedDocument& prepared() { return prepared_; }
    // The [NAME]s of the last prepare that had no value and printed empty.
    const QStringList& unknownNames() const { return unknownNames_; }

    // --- Showing: the modal preview of the prepared pages; answers the dialog's result.
    int showPrepared(const PreviewContext& context);
    // Prepares (in place of earlier pages) and shows.
    int showReport(const PreviewContext& context);

private:
    QString name_;
    Layout layout_;
    QMap<QString, QString> variables_;
    QMap<QString, DataSet*> dataSets_;
    QString defaultPdfName_;
    std::optional<QDate> date_;
    std::optional<QLocale> locale_;
    PreparedDocument prepared_;
    QStringList unknownNames_;
};
