#pragma once
// Driving the main window's grids with keys, as a user does.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "platform/dataset/SqlDataSet.h"
#include "platform/widgets/DbGrid.h"

class GridsTest : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<MainWindowFixture>();
        w = f->win.get();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override { f.reset(); }

    TDM& dm() { return *f->dm; }
    ScriptedDialogs& dialogs() { return f->dialogs; }

    // Shows the grid's page (as a click on its tab does) and puts the focus on a cell.
    void celda(DbGrid* g, int row, int col) {
        QWidget* page = g;
        while (page && page->parentWidget() && page->parentWidget()->parentWidget() != w->pgcDatos)
            page = page->parentWidget();
        if (w->pgcDatos->currentWidget() != page) {
            w->pgcDatos->setCurrentWidget(page);
            QApplication::processEvents();
        }
        g->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }, 1000));
        if (row >= g->model()->rowCount()) return;  // an empty grid
        g->setCurrentIndex(g->model()->index(row, col));
        ASSERT_EQ(g->dataSet()->recNo(), row);
    }

    static QWidget* foco() { return QApplication::focusWidget(); }
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(foco(), k, m);
        QApplication::processEvents();
    }
    // ASCII only (QTest aborts on other characters).
    static void teclear(const QString& text) {
        for (QChar c : text) QTest::keyClick(foco(), c.toLatin1());
    }
    // Types a cell's text over what it holds and presses Enter.
    void escribir(DbGrid* g, int row, int col, const QString& text) {
        celda(g, row, col);
        if (text.isEmpty()) {
            tecla(Qt::Key_F2);
            ASSERT_TRUE(g->isEditorOpen());
            qobject_cast<QLineEdit*>(g->cellEditor())->selectAll();
            tecla(Qt::Key_Backspace);
        } else {
            teclear(text);
        }
        tecla(Qt::Key_Return);
    }

    // Pastes the text over the cell's text, as Ctrl+V in its opened editor does.
    static void pegar(DbGrid* g, const QString& text) {
        QApplication::clipboard()->setText(text);
        tecla(Qt::Key_F2);
        ASSERT_TRUE(g->isEditorOpen());
        tecla(Qt::Key_A, Qt::ControlModifier);
        tecla(Qt::Key_V, Qt::ControlModifier);
    }
    // The row whose field holds that text, -1 when none.
    static int fila(DataSet* ds, const char* field, const char* text) {
        return ds->findRow(QString::fromUtf8(field), QString::fromUtf8(text));
    }

    // A figure as stored in the file.
    QVariant guardado(const QString& sql) {
        SqlDataSet q("check", dm().connectionName());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.fields()[0]->value();
    }
    Field& campo(DataSet* ds, const char* name) { return *ds->fieldByName(name); }
    // The statement that reads a column of the dataset's current row as stored, by its key.
    QString filaActual(DataSet* ds, const char* column, const char* table, const char* key) {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
            .arg(column, table, key)
            .arg(campo(ds, key).asInteger());
    }

    std::unique_ptr<MainWindowFixture> f;
    TfrmMain* w = nullptr;
};
