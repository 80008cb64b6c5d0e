#pragma once
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "FirstDatabase.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/DbEdit.h"
#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

// The real main window over a first database in a temporary APPDATA, under a Spanish locale,
// offscreen, with the start sequence run.
class MainWindowFixture {
public:
    explicit MainWindowFixture(bool withDatabase = true) {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        base = appData.path();
        if (withDatabase) {
            QDir().mkpath(base + "/TULVE/DB");
            CrearBaseInicial(base + "/TULVE/DB/tulve.mdb");
        }
        dm = std::make_unique<TDM>(uniqueConnectionName());
        win = std::make_unique<TfrmMain>(*dm, dialogs, base);
        win->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return win->startSequenceRan(); }));
        QApplication::processEvents();
    }
    ~MainWindowFixture() {
        win.reset();
        dm.reset();
        QLocale::setDefault(QLocale::c());
    }
    QString dbFile() const { return base + "/TULVE/DB/tulve.mdb"; }

    QTemporaryDir appData;
    QString base;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmMain> win;
};

// Types text into an edit as a user would and leaves it with Tab.
inline void typeAndLeave(DbEdit* edit, const QString& text) {
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}
