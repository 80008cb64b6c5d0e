#pragma once
#include <QDialog>
#include <QString>

class QLabel;

// The about box: product name, version and the maker's web address, with one OK button.
class TFAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercaDe(QWidget* parent = nullptr);

    // The three lines as shown, one per line.
    QString Texto() const;

    QLabel* lblProducto;
    QLabel* lblVersion;
    QLabel* lblWeb;
};

// The program's version, major and minor ("1.0"), as the build defines it.
QString VersionPrograma();

// "Acerca de Tulve": shows the about box and waits until it is closed.
void MostrarAcercaDe(QWidget* parent);
