#pragma once
// The real main window, offscreen, over a database file a benchmark makes in a temporary
// APPDATA, started and active, as the user finds it.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dialogs/ScriptedDialogs.h"

struct VentanaAbierta {
    QTemporaryDir appData;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmMain> win;

    // Where the database goes, its folder made.
    QString archivo() const {
        QDir().mkpath(appData.path() + "/TULVE/DB");
        return appData.path() + "/TULVE/DB/tulve.mdb";
    }
    // Opens the window over the file made at archivo().
    void abrir(const QString& conexion) {
        dm = std::make_unique<TDM>(dialogs, conexion);
        win = std::make_unique<TfrmMain>(*dm, dialogs, appData.path());
        win->show();
        if (!QTest::qWaitFor([this] { return win->startSequenceRan(); }, 600000)) qFatal("start");
        win->activateWindow();
        if (!QTest::qWaitForWindowActive(win.get())) qFatal("not active");
        QApplication::processEvents();
        if (!dialogs.shown.empty()) qFatal("start: %s", qPrintable(dialogs.lastText()));
    }
    ~VentanaAbierta() {
        win.reset();
        dm.reset();
    }
};
