// Qt's own texts that the user meets in the program's dialogs come in Spanish.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "app/TraduccionQt.h"
#include "support/QStringPrint.h"

TEST(TraduccionQt, QtsOwnButtonsAndDialogTextsAreSpanish) {
    QTranslator* t = InstalarTraduccionQt(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    // The OK button of every message box, the save dialog, an edit's context menu.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "Aceptar");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Paste"), "&Paste");
    QCoreApplication::removeTranslator(t);
    delete t;
}
