// A figure is never drawn cut short, however large: in the window at its design size every
// indicator and every number of a grid is drawn whole, in a smaller font where it needs one.
#include <QFontMetricsF>
#include <QMap>

#include "GridsHelpers.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DataSetModel.h"
#include "platform/widgets/DbGridDelegate.h"
#include "platform/widgets/FitLabel.h"

namespace {

// Paints as the grid's own delegate and keeps the options Qt painted each cell with.
class CeldasPintadas : public DbGridDelegate {
public:
    explicit CeldasPintadas(DbGrid* g) : DbGridDelegate(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        opciones[QPersistentModelIndex(i)] = o;
        DbGridDelegate::paint(p, o, i);
    }
    mutable QMap<QPersistentModelIndex, QStyleOptionViewItem> opciones;
};

QWidget* paginaDe(TfrmMain& w, QWidget* widget) {
    for (int i = 0; i < w.pgcDatos->count(); ++i)
        if (w.pgcDatos->widget(i)->isAncestorOf(widget)) return w.pgcDatos->widget(i);
    return nullptr;
}

}  // namespace

class CifrasEnteras : public GridsTest {};

TEST_F(CifrasEnteras, LasCifrasMasGrandesSeVenEnterasEnLaVentana) {
    // The largest figures each column holds, and 3,4E38 ha typed into the forage grid.
    for (const char* sql :
         {"UPDATE Superficies SET SuperficieRac_Ha_Ano=2147483647, SuperficieCosto=1, "
          "SuperficieRac_Ha_Dia=3.402823e38, SuperficiePrecio=3.402823e38, "
          "SuperficieDuracion=2147483647",
          "UPDATE Haciendas SET HaciendaPeso=2147483647, HaciendaPrecio=3.402823e38, "
          "HaciendaGastos=3.402823e38",
          "UPDATE HacParams SET HacParamPeso=2147483647, HacParamEV=3.402823e38",
          "UPDATE Costos SET CostoPrecio=3.402823e38",
          "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
          "SuperficieRac_Ha_Ano, SuperficieOcupacion) VALUES (1, 'Maíz', 3.402823e38, "
          "2147483647, 99)"})
        dm().qryCalculo->execute(QString::fromUtf8(sql));
    dm().ConectarBase();
    w->ActualizarModelo();
    escribir(w->dbgSuperficie, 0, 1, "3,4E38");
    ASSERT_EQ(w->dbgSuperficie->cellText(0, 1), "3,39999995214436E38");
    ASSERT_EQ(w->lblSupTot->text(), "3,39999995214436E38 ha");

    // At the design size, and at the smallest and the commonest screens.
    for (const QSize size : {QSize(1084, 681), QSize(1024, 600), QSize(1366, 768)}) {
        w->resize(size);
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        // Every indicator, as drawn.
        w->pgcDatos->setCurrentWidget(w->tbsOferta);
        QApplication::processEvents();
        const QList<FitLabel*> labels = w->findChildren<FitLabel*>();
        EXPECT_EQ(labels.size(), 9);
        for (FitLabel* l : labels) {
            const std::string what =
                at + ", " + l->objectName().toStdString() + ": " + l->text().toStdString();
            EXPECT_EQ(l->fittedText(), l->text()) << what;
            EXPECT_LE(QFontMetricsF(l->fittedFont()).horizontalAdvance(l->fittedText()),
                      l->contentsRect().width() - 2 * l->margin())
                << what;
        }

        // Every number of every grid, as drawn.
        int numeros = 0;
        for (DbGrid* g : w->findChildren<DbGrid*>()) {
            QAbstractItemDelegate* propio = g->itemDelegate();
            auto* pintadas = new CeldasPintadas(g);
            g->setItemDelegate(pintadas);
            w->pgcDatos->setCurrentWidget(paginaDe(*w, g));
            QApplication::processEvents();
            g->viewport()->grab();
            for (auto it = pintadas->opciones.cbegin(); it != pintadas->opciones.cend(); ++it) {
                const QModelIndex i = it.key();
                Field* campo = g->dataModel()->fieldAt(i.column());
                if (!campo || !campo->isNumeric() || g->columns()[i.column()].checkBox) continue;
                ++numeros;
                const DbGrid::DrawnText t = g->drawnText(it.value(), i);
                const std::string what = at + ", " + g->objectName().toStdString() + ", " +
                                         g->columns()[i.column()].heading().toStdString() + ": " +
                                         i.data().toString().toStdString();
                EXPECT_EQ(t.text, i.data().toString()) << what;
                EXPECT_LE(QFontMetricsF(t.font).horizontalAdvance(t.text), t.rect.width()) << what;
                EXPECT_TRUE(it.value().rect.contains(t.rect)) << what;
            }
            g->setItemDelegate(propio);
            delete pintadas;
        }
        EXPECT_GT(numeros, 30) << at;
    }
}
