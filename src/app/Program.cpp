#include "app/Program.h"

#include <QApplication>
#include <QLocale>
#include <clocale>

#include "app/CarpetasUsuario.h"
#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "app/TraduccionQt.h"
#include "data/TDM.h"
#include "platform/dialogs/Dialogs.h"

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    // Number texts go through QLocale only; keep the C library's numbers in "C".
    std::setlocale(LC_NUMERIC, "C");
    app.setApplicationName(kTituloAplicacion);
    app.setApplicationDisplayName(QString());
    InstalarTraduccionQt(app);
    // A Spanish program on a machine without a locale of its own: Spanish numbers.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));

    QtDialogs dialogs;
    TDM dm;
    TfrmMain frmMain(dm, dialogs, CarpetaBaseUsuario());
    dialogs.setParent(&frmMain);
    frmMain.showMaximized();
    return app.exec();
}
