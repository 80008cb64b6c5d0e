/*
 * Checks the about box's title, version label and text, and that the menu command shows the box
 * modally until OK closes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "app/AboutBox.h"
#include "support/QStringPrint.h"

namespace {

TEST(AboutBox, ShowsNameVersionAndWebAddress) {
    TFAcercaDe caja;
    EXPECT_EQ(caja.windowTitle(), QStringLiteral("Acerca de Tulve"));
    EXPECT_EQ(caja.lblVersion->text(), QStringLiteral("Versión 1.0"));
    EXPECT_EQ(caja.Texto(), QStringLiteral("Tulve\nVersión 1.0\nhttps://www.tulve.com.ar"));
    EXPECT_EQ(VersionPrograma(), QStringLiteral("1.0"));
}

TEST(AboutBox, MenuCommandShowsAModalBoxThatOkCloses) {
    QString titulo, texto;
    // Queued before the blocking call, this runs inside the modal box's event loop. Reading the
    // box and accepting it there is what lets MostrarAcercaDe return.
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<TFAcercaDe*>(QApplication::activeModalWidget());
        // With no modal box open, the strings stay empty and the expectations below fail.
        if (!caja) return;
        titulo = caja->windowTitle();
        texto = caja->Texto();
        caja->accept();
    });
    MostrarAcercaDe(nullptr);  // returns only once the box is closed
    EXPECT_EQ(titulo, QStringLiteral("Acerca de Tulve"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Versión 1.0")));
}

}  // namespace
