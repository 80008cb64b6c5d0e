/*
 * Builds the modal about dialog: an information icon beside three labels for product, version and
 * web address, and an OK button that accepts. The version is TULVE_VERSION, fixed when the program
 * is built. Texto joins the labels' current texts, so it reads exactly what the dialog shows.
 * MostrarAcercaDe builds one on the stack and blocks in exec until it is closed.
 */
#include "app/AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Producto.h"

#ifndef TULVE_VERSION
#error "TULVE_VERSION must be defined by the build"
#endif

QString VersionPrograma() { return QStringLiteral(TULVE_VERSION); }

TFAcercaDe::TFAcercaDe(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Acerca de ") + kTituloAplicacion);
    setModal(true);

    auto* icono = new QLabel(this);
    // The icon takes the style's message-box icon size.
    const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icono->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(lado, lado));
    icono->setAlignment(Qt::AlignTop);

    lblProducto = new QLabel(kTituloAplicacion, this);
    lblProducto->setObjectName(QStringLiteral("lblProducto"));
    lblVersion = new QLabel(QStringLiteral("Versión ") + VersionPrograma(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblWeb = new QLabel(kDireccionWeb, this);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblWeb->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(lblProducto);
    textos->addWidget(lblVersion);
    textos->addWidget(lblWeb);
    textos->addStretch();

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(16);
    cuerpo->addWidget(icono);
    cuerpo->addLayout(textos, 1);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo);
    todo->addWidget(botones);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFAcercaDe::Texto() const {
    return lblProducto->text() + QLatin1Char('\n') + lblVersion->text() + QLatin1Char('\n') +
           lblWeb->text();
}

void MostrarAcercaDe(QWidget* parent) {
    TFAcercaDe caja(parent);
    caja.exec();
}
