#pragma once
// What the tests of the menu "Modelos" read back from the file and the dialogs.
#include <QAction>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

#include "MainWindowFixture.h"
#include "app/Producto.h"
#include "platform/dataset/SqlDataSet.h"
#include "platform/widgets/DbLookupCombo.h"

namespace modelos {

inline std::unique_ptr<SqlDataSet> consulta(MainWindowFixture& f, const QString& sql,
                                            const QVariantList& params = {}) {
    auto q = std::make_unique<SqlDataSet>("check", f.dm->connectionName());
    q->setSql(sql);
    q->setParams(params);
    q->open();
    return q;
}

// Every row of the six tables, in stored order: equal dumps mean an unchanged file.
inline QStringList volcado(MainWindowFixture& f) {
    QSqlQuery q(QSqlDatabase::database(f.dm->connectionName()));
    QStringList out;
    for (const char* t : {"Datos", "Superficies", "Haciendas", "Costos", "HacParams", "Estado"}) {
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
            out << QString::fromUtf8(t) + ": " + row.join('|');
        }
    }
    return out;
}

// Model names in Datos order, exactly as stored (a dataset would cut them to the column).
inline QStringList nombres(MainWindowFixture& f) {
    QSqlQuery q(QSqlDatabase::database(f.dm->connectionName()));
    q.exec("SELECT DatoModeloNombre FROM Datos ORDER BY DatoID");
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

inline int idDe(MainWindowFixture& f, const QString& nombre) {
    auto q = consulta(f, "SELECT DatoID FROM Datos WHERE DatoModeloNombre=?", {nombre});
    return q->isEmpty() ? 0 : q->fields()[0]->asInteger();
}

inline int cuenta(MainWindowFixture& f, const QString& sql, const QVariantList& params = {}) {
    return consulta(f, sql, params)->fields()[0]->asInteger();
}

// The detail rows of a model without their own keys and owner, in stored order.
inline QStringList detalles(MainWindowFixture& f, int datoId) {
    const std::pair<const char*, const char*> tablas[] = {{"Superficies", "SuperficieDatoID"},
                                                          {"Haciendas", "HaciendaDatoID"},
                                                          {"Costos", "CostoDatoID"},
                                                          {"HacParams", "HacParamDatoID"}};
    QStringList out;
    for (const auto& [tabla, columna] : tablas) {
        auto q = consulta(
            f, QStringLiteral("SELECT * FROM %1 WHERE %2=? ORDER BY rowid").arg(tabla, columna),
            {datoId});
        for (q->first(); !q->eof(); q->next()) {
            QStringList row;
            for (int i = 2; i < q->fieldCount(); ++i)
                row << q->fields()[size_t(i)]->value().toString();
            out << QString::fromUtf8(tabla) + ": " + row.join('|');
        }
    }
    return out;
}

// Makes a model current as the selector does when the user picks it and closes the list.
inline void elegir(MainWindowFixture& f, const QString& nombre) {
    f.win->cmbModelo->setKeyValue(idDe(f, nombre));
    f.win->cmbModeloCloseUp();
}

// Creates a model through the menu, the input box answered with the name.
inline void nuevo(MainWindowFixture& f, const QString& nombre) {
    f.dialogs.inputAnswers.push_back(nombre);
    f.win->Nuevomodelo1->trigger();
}

inline QString caption(const QString& modelo) { return kDominioWeb + " - Tulve - " + modelo; }

}  // namespace modelos
