#pragma once
#include <QDialog>
#include <QVector>
#include <memory>

#include "platform/report/Layout.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreparedDocument.h"

class Dialogs;
class QAbstractButton;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class PreviewPageView;

// What every preview needs from the program.
struct PreviewContext {
    QWidget* parent = nullptr;
    Dialogs* dialogs = nullptr;  // save dialog of the export, Find's input box, messages;
                                 // null: the real dialogs
    PdfExportSettings pdf;
};

// The preview window of prepared pages: modal, maximised, at the zoom of its options, with
// exactly the buttons its options name (Print, Export, Zoom, Find, Page setup, the page
// navigator and Close).
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const PreparedDocument& document, const PreviewOptions& options,
                  const PreviewContext& context);
    ~ReportPreview() override;

    int exec() override;  // maximised when the options say so

    const PreparedDocument& document() const { return document_; }
    int currentPage() const { return page_; }  // 0-based
    int zoomPercent() const { return zoom_; }
    int highlightedText() const;  // the text of the current Find hit, -1 when none

public slots:
    void print();             // the print dialog, then the chosen pages on its printer
    void exportPdf();         // the save dialog, then the PDF
    void find();              // asks for a text, then shows the next page that holds it
    void pageSetup();         // the page setup dialog of the printer
    void goToPage(int page);  // 0-based
    void setZoomPercent(int percent);
    void fitPageWidth();
    void fitWholePage();

public:
    // Shows the next hit of what (the first one when what is new); answers false, telling
    // the user, when no page holds it.
    bool findText(const QString& what);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void buildButtonBar();
    void addZoomButton();
    void addFindButton();
    void addNavigator();
    void addPageKeys();
    QToolButton* addButton(const QString& name, const QString& text, const QString& tip, int icon);
    Dialogs& dialogs();
    QPrinter& printer();
    void refresh();
    void applyFit();

    PreparedDocument document_;
    PreviewOptions options_;
    PreviewContext context_;
    std::unique_ptr<Dialogs> ownDialogs_;
    std::unique_ptr<QPrinter> printer_;
    QWidget* bar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PreviewPageView* view_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QToolButton* zoomButton_ = nullptr;
    int page_ = 0;
    int zoom_ = 100;
    Fit fit_ = Fit::None;
    QString findText_;
    QVector<FindHit> hits_;
    int hit_ = -1;
};
