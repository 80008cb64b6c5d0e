/*
 * Backs the database fixtures: each call gets a fresh connection name, and ConnectedDM points its
 * TDM at its TempDatabase's folder before connecting.
 */
#include "support/db/TempDatabase.h"

#include <QAtomicInt>

#include "FirstDatabase.h"

QString uniqueConnectionName() {
    static QAtomicInt n;
    // fetchAndAddRelaxed answers the old value, so the names run test-0, test-1, and so on.
    return QStringLiteral("test-%1").arg(n.fetchAndAddRelaxed(1));
}

TempDatabase::TempDatabase() { CrearBaseInicial(file()); }

int TempDatabase::addModel(const QString& name) { return AgregarModeloPorDefecto(file(), name); }

ConnectedDM::ConnectedDM() {
    dm = std::make_unique<TDM>(uniqueConnectionName());
    dm->DirDatos = db.dir();
    dm->ConectarBase();
}

ConnectedDM::~ConnectedDM() { dm.reset(); }

void ConnectedDM::reconnect() { dm->ConectarBase(); }
