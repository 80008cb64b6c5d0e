// The file dialogs of backup, restore and PDF export: where they open, and their texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>

#include "app/TraduccionQt.h"
#include "platform/dialogs/Dialogs.h"
#include "support/QStringPrint.h"

namespace {

const QString kBackups = QStringLiteral("Copia de seguridad Tulve (*.tulve)");
const QString kPdf = QStringLiteral("Archivos PDF (*.pdf)");

// Runs act on the file dialog once it is open.
void whenOpen(const std::function<void(QFileDialog*)>& act) {
    // The file dialogs are modal and block the call that opens them, so a timer polls every 20 ms
    // from inside the dialog's event loop until one shows.
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopping before act matters, because act may spin the event loop (qWaitFor), and a
            // live timer would call act a second time.
            t->stop();
            t->deleteLater();
            act(d);
        }
    });
    t->start();
}

// This is the folder a kind of file opens in before it is first used: the documents location, or
// home when that location is not an existing directory.
QString documents() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(d).isDir() ? d : QDir::homePath();
}

}  // namespace

TEST(DialogosArchivo, EachKindOfFileOpensWhereItWasLastUsedEvenInALaterRun) {
    QTemporaryDir tmp;
    const QString settings = tmp.filePath("dialogos.ini");
    const QString copias = tmp.filePath("copias");
    QDir().mkpath(copias);
    struct Step {
        int run;  // a new QtDialogs for each run, over the same settings file
        bool save;
        QString filter;
        QString opensIn;
        QString choose;  // the file picked, empty: cancelled
    };
    const Step steps[] = {
        {1, true, kBackups, documents(), copias + "/copia.tulve"},
        {1, false, kBackups, copias, ""},  // restore: the backups' folder
        {2, false, kBackups, copias, ""},  // a later run remembers it
        {2, true, kPdf, documents(), ""},  // another kind of file: its own folder
    };
    std::unique_ptr<QtDialogs> d;
    int run = 0;
    for (const Step& s : steps) {
        // A new QtDialogs is made only when the run number changes. Step 3 therefore proves the
        // folder comes back from the settings file and not from the object's memory.
        if (s.run != run) d = std::make_unique<QtDialogs>(nullptr, settings);
        run = s.run;
        QString openedIn;
        whenOpen([&](QFileDialog* fd) {
            openedIn = fd->directory().absolutePath();
            // Rejecting makes the call return no value, which value_or turns into the empty string
            // that the step expects.
            if (s.choose.isEmpty()) return fd->reject();
            // The folder and file name are set as a user would pick them before accepting, so the
            // dialog records the folder for this filter.
            fd->setDirectory(QFileInfo(s.choose).path());
            fd->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(s.choose).fileName());
            QMetaObject::invokeMethod(fd, "accept");
        });
        const auto got = s.save ? d->saveFileName("Guardar", QString(), "x", s.filter, "tulve")
                                : d->openFileName("Abrir", QString(), s.filter);
        // Both sides are compared as absolute paths, so a relative or differently written folder
        // still matches.
        EXPECT_EQ(openedIn, QDir(s.opensIn).absolutePath()) << s.filter.toStdString();
        EXPECT_EQ(got.value_or(QString()), s.choose);
    }
}

TEST(DialogosArchivo, HeadingsFolderTypeAndDatesAreSpanish) {
    // A null return means Qt's own translations could not be loaded. Without them the headings
    // would stay in English.
    QTranslator* t = InstalarTraduccionQt(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTemporaryDir tmp;
    QDir(tmp.path()).mkdir("Campos");
    QtDialogs d(nullptr, tmp.filePath("dialogos.ini"));
    QStringList headings;
    QString type, date, wantDate;
    whenOpen([&](QFileDialog* fd) {
        fd->setDirectory(tmp.path());
        auto* tree = fd->findChild<QTreeView*>("treeView");
        QAbstractItemModel* m = tree->model();
        // The file model fills in asynchronously. The test waits up to 3 s for rows and rejects
        // otherwise, so the empty headings fail the test instead of leaving the dialog open.
        if (!QTest::qWaitFor([&] { return m->rowCount(tree->rootIndex()) > 0; }, 3000))
            return fd->reject();
        for (int c = 0; c < m->columnCount(tree->rootIndex()); ++c)
            headings << m->headerData(c, Qt::Horizontal).toString();
        // Row 0 is the "Campos" folder, the only entry in the fresh temporary directory. Column 2
        // is its type and column 3 its date.
        type = m->index(0, 2, tree->rootIndex()).data().toString();
        date = m->index(0, 3, tree->rootIndex()).data().toString();
        // The expected date is formatted under the Spanish (Argentina) default set above.
        wantDate = QLocale().toString(QFileInfo(tmp.filePath("Campos")).lastModified(),
                                      QLocale::ShortFormat);
        fd->reject();
    });
    d.openFileName("Abrir", QString(), kBackups);
    EXPECT_EQ(headings, (QStringList{"Nombre", "Tamaño", "Tipo", "Última modificación"}));
    EXPECT_EQ(type, "Carpeta");
    EXPECT_EQ(date, wantDate);
    // The default locale and the translator are put back, so later tests in the same process run
    // untranslated.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::removeTranslator(t);
    delete t;
}
