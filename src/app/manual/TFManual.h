#pragma once
#include <QString>
#include <QWidget>

class Dialogs;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

// The manual viewer: a window of its own with four page buttons, the page counter and the PDF
// view. It frees itself when it is closed.
class TFManual : public QWidget {
    Q_OBJECT
public:
    explicit TFManual(QWidget* parent = nullptr);
    ~TFManual() override;

    // Loads the manual into the view; when the file is missing tells the user and leaves the
    // window empty. Answers whether the file was loaded.
    bool CargarManual(const QString& pdfPath, Dialogs& dialogs);

    int PageCount() const;
    int CurrentPage() const;  // 0-based; 0 without a document

    QPushButton* Button1;  // "Primera"
    QPushButton* Button2;  // "Anterior"
    QPushButton* Button3;  // "Siguiente"
    QPushButton* Button4;  // "Ultima"
    QLabel* lblPagina;
    QPdfView* gtViewer;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private slots:
    void gtViewerCurrentPageChanged(int page);

private:
    void IrAPagina(int page);

    QPdfDocument* documento_;
};

// The manual's file: "Tulve.pdf" in the folder of the executable.
QString RutaManual();

// "Ayuda": opens a new viewer window on the manual (not modal; each call opens another one).
// parent may be the main window, so that the viewers close with it; the viewer is still a
// window of its own.
TFManual* MostrarManual(QWidget* parent, Dialogs& dialogs, const QString& pdfPath = RutaManual());
