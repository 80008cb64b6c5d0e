// The backup's own file dialog, through the real window: a file the program refuses is told
// so before any question about replacing it, and the next dialog does not open where it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "BackupFixture.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/archive/ZipArchive.h"
#include "platform/dialogs/Dialogs.h"

namespace {

// Answers the modal dialogs of a command as they come, noting each: where a file dialog opens
// (choosing `elegir` in it, or cancelling when empty), the text of a box (Yes to a question).
class Conductor {
public:
    QString elegir;
    QStringList notas;

    Conductor() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { paso(); });
        timer_.start();
    }

private:
    void paso() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == ultimo_) return;
        ultimo_ = m;
        if (auto* fd = qobject_cast<QFileDialog*>(m)) {
            notas << "abre en " + fd->directory().absolutePath();
            if (elegir.isEmpty()) {
                QMetaObject::invokeMethod(fd, "reject", Qt::QueuedConnection);
                return;
            }
            fd->setDirectory(QFileInfo(elegir).path());
            fd->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(elegir).fileName());
            QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
            QAbstractButton* si = box->button(QMessageBox::Yes);
            notas << (si ? "pregunta: " : "aviso: ") + box->text();
            QAbstractButton* b = si ? si : box->button(QMessageBox::Ok);
            QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
        }
    }

    QTimer timer_;
    QPointer<QWidget> ultimo_;
};

QString documentos() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(QFileInfo(d).isDir() ? d : QDir::homePath()).absolutePath();
}

}  // namespace

TEST(BackupDialogo, AFileTheProgramRefusesIsToldFirstAndItsFolderIsNotKept) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTemporaryDir appData;
    const QString db = appData.path() + "/TULVE/DB";
    const QString temp = appData.path() + "/TULVE/TEMP";
    const QString respaldos = appData.path() + "/Respaldos";
    ASSERT_TRUE(QDir().mkpath(db));
    ASSERT_TRUE(QDir().mkpath(respaldos));
    CrearBaseInicial(db + "/tulve.mdb");
    QtDialogs dialogs(nullptr, appData.filePath("dialogos.ini"));
    TDM dm(uniqueConnectionName());
    TfrmMain w(dm, dialogs, appData.path());
    dialogs.setParent(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.startSequenceRan(); }));
    escribirArchivo(temp + "/vieja.tulve", "del usuario");
    escribirArchivo(respaldos + "/vieja.tulve", "copia anterior");
    const QByteArray actual = leerArchivo(db + "/tulve.mdb");

    struct Caso {
        QString elegir;
        QStringList notas;
    };
    const Caso casos[] = {
        {temp + "/vieja.tulve",
         {"abre en " + documentos(),
          "aviso: Elija otra carpeta para la copia de seguridad: esa es la carpeta temporal del "
          "programa."}},
        {db + "/tulve.mdb",
         {"abre en " + documentos(),
          "aviso: Elija otro nombre para la copia de seguridad: ese archivo lo usa el programa."}},
        // An ordinary file of that name is asked about, as the dialog always did.
        {respaldos + "/vieja.tulve",
         {"abre en " + documentos(), "pregunta", "aviso: Copia de seguridad finalizada."}},
        // The next dialog opens where the last backup went.
        {QString(), {"abre en " + respaldos}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.elegir.toStdString());
        Conductor conductor;
        conductor.elegir = c.elegir;
        w.mnuBackup->trigger();
        QStringList notas = conductor.notas;
        // The question is Qt's own text, in whatever language Qt speaks here: it names the file.
        for (QString& n : notas)
            if (n.startsWith("pregunta: ") && n.contains("vieja.tulve")) n = "pregunta";
        EXPECT_EQ(notas, c.notas);
    }
    EXPECT_EQ(leerArchivo(temp + "/vieja.tulve"), "del usuario");
    EXPECT_EQ(leerArchivo(db + "/tulve.mdb"), actual);
    EXPECT_EQ(ZipArchive::entryNames(respaldos + "/vieja.tulve"), QStringList{"tulve.mdb"});
    QLocale::setDefault(QLocale::c());
}
