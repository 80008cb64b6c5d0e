#pragma once
// The real main window, offscreen, over a database file a benchmark makes in a temporary
// APPDATA, started and active, as the user finds it.
#include <benchmark/benchmark.h>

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
        dm = std::make_unique<TDM>(conexion);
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
    // Fails the benchmark with the last message the window showed, and forgets what it showed.
    void sinMensajes(benchmark::State& state) {
        if (!dialogs.shown.empty()) state.SkipWithError(dialogs.lastText().toStdString().c_str());
        dialogs.clear();
    }
};

// The one window a benchmark program keeps open (V has tamano()): the benchmarks of one size run
// together, and another size opens the window anew over a file of its own.
template <class V>
struct VentanaUnica {
    std::unique_ptr<V> actual;
    V& de(int tamano) {
        if (!actual || actual->tamano() != tamano) {
            actual.reset();
            actual = std::make_unique<V>(tamano);
        }
        return *actual;
    }
};
