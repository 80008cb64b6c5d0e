// One program per database: a second data module on a database in use is refused before it
// touches the file; the lock lasts across closing and reopening, and a crash leaves none.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

namespace {

const QString kEnUso = QStringLiteral(
    "La base de datos está abierta en otra ventana de Tulve. Ciérrela antes de abrir el "
    "programa otra vez.");

QByteArray leer(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the text a second data module on the folder is refused with ("" when it connects).
QString segundo(const QString& dir) {
    TDM otro(uniqueConnectionName());
    otro.DirDatos = dir;
    try {
        otro.ConectarBase();
    } catch (const BaseEnUso& e) {
        EXPECT_FALSE(otro.Conectado());
        return e.text();
    }
    return QString();
}

}  // namespace

TEST(BloqueoBase, ASecondDataModuleIsRefusedUntilTheFirstGoes) {
    TempDatabase db;
    auto primero = std::make_unique<TDM>(uniqueConnectionName());
    primero->DirDatos = db.dir();
    primero->ConectarBase();
    const QByteArray antes = leer(db.file());
    const QStringList archivos = QDir(db.dir()).entryList(QDir::Files);

    EXPECT_EQ(segundo(db.dir()), kEnUso);
    // Nothing of the file was touched: same bytes, no journal beside it.
    EXPECT_EQ(leer(db.file()), antes);
    EXPECT_EQ(QDir(db.dir()).entryList(QDir::Files), archivos);

    // A restore closes and reopens the connection: the lock stays all along.
    primero->CerrarBase();
    EXPECT_EQ(segundo(db.dir()), kEnUso);
    primero->ConectarBase();
    EXPECT_EQ(segundo(db.dir()), kEnUso);

    primero.reset();
    EXPECT_EQ(segundo(db.dir()), QString());
}

TEST(BloqueoBase, ALockLeftByAProgramThatIsGoneDoesNotKeepOut) {
    TempDatabase db;
    // The lock of a program killed while it ran: its process no longer exists.
    QProcess muerto;
    muerto.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(muerto.waitForStarted());
    const qint64 pid = muerto.processId();
    muerto.kill();
    ASSERT_TRUE(muerto.waitForFinished());
    QFile lock(db.file() + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\ntulve\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    EXPECT_EQ(segundo(db.dir()), QString());
}
