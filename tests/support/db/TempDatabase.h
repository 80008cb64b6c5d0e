#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/TDM.h"

// A first database in a temporary folder of its own.
class TempDatabase {
public:
    TempDatabase();
    QString dir() const { return dir_.path() + "/"; }  // plays the role of DirDatos
    QString file() const { return dir() + "tulve.mdb"; }
    // Adds a model with the default rows; answers its DatoID.
    int addModel(const QString& name);

private:
    QTemporaryDir dir_;
};

// A data module connected to a fresh first database.
class ConnectedDM {
public:
    ConnectedDM();
    ~ConnectedDM();
    TempDatabase db;
    std::unique_ptr<TDM> dm;
    // Reconnects (after adding models to the file, for example).
    void reconnect();
};

// A fresh connection name for each use, so that tests never share one.
QString uniqueConnectionName();
