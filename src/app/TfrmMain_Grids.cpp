// The data grids: options, key rules, silver cells, row deletion and the comparison list.
#include <QHeaderView>
#include <QLabel>
#include <QLocale>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dataset/DataSet.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/LabelText.h"

namespace {

const QColor kPlata(192, 192, 192);

Qt::KeyboardModifiers sinTeclado(Qt::KeyboardModifiers m) { return m & ~Qt::KeypadModifier; }

bool esCtrlSupr(int key, Qt::KeyboardModifiers m) {
    return key == Qt::Key_Delete && sinTeclado(m) == Qt::ControlModifier;
}

bool esColumnaReal(const DbGrid& g) {
    const Field* f = g.selectedField();
    return f && f->type() == FieldType::Float;
}

// Under a decimal comma, a point typed in a column of real numbers becomes the comma.
void puntoDecimal(const DbGrid& g, QChar& ch) {
    if (ch == QLatin1Char('.') && QLocale().decimalPoint() == QStringLiteral(",") &&
        esColumnaReal(g))
        ch = QLatin1Char(',');
}

bool columna(const DbGrid& g, const char* nombre) {
    return g.selectedColumnName().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

bool sinArea(const QVariant& v) { return v.toDouble() == 0; }  // null reads 0

constexpr QChar kEnter('\r');

// The key rules: what a key typed in a cell becomes, and so what a pasted text may hold. The
// grids' key-typed handlers act on what is left.

// Forage and supplement grids: the decimal point; no sign in a column of real numbers; a row
// without area feeds nothing, so its rations, months and cost columns stay locked (the grid's
// own row decides, so that the lock falls exactly on the silver cells).
void reglaSuperficie(DbGrid& g, QChar& ch) {
    puntoDecimal(g, ch);
    if ((ch == QLatin1Char('+') || ch == QLatin1Char('-')) && esColumnaReal(g)) {
        ch = QChar();
        return;
    }
    DataSet* ds = g.dataSet();
    if (!ds) return;
    for (const char* c : {"SuperficieRac_Ha_Ano", "SuperficieRac_Ha_Dia", "SuperficieOcupacion",
                          "SuperficieDuracion", "SuperficieAmortiza", "SuperficieCosto"}) {
        if (columna(g, c)) {
            if (sinArea(ds->fieldByName("SuperficieSuperficie")->value())) ch = QChar();
            return;
        }
    }
}

// Sales and purchases: the decimal point; sale weights are the user's on every row, of the
// purchases only the bulls' weight is typed (the recalculation writes the bought heifers').
void reglaHacienda(DbGrid& g, QChar& ch, bool compras) {
    puntoDecimal(g, ch);
    DataSet* ds = g.dataSet();
    if (compras && ds && ch != kEnter && columna(g, "HaciendaPeso") &&
        ds->fieldByName("HaciendaCategoria")->asString().trimmed() != QLatin1String("Toros"))
        ch = QChar();
}

// Narrow columns for the design page's half-width grids: each as wide as its title, the first
// as wide as a usual resource name; the grid keeps the room to show them all.
void anchosJustos(DbGrid* g) {
    const QFontMetrics titulo(g->horizontalHeader()->font());
    const QFontMetrics celda(g->font());
    QVector<DbGridColumn> cols = g->columns();
    for (int c = 0; c < cols.size(); ++c) {
        cols[c].width = titulo.horizontalAdvance(cols[c].heading()) + 10;
        if (c == 0)
            cols[c].width = std::max(
                cols[c].width, celda.horizontalAdvance(QStringLiteral("Verdeos de invierno")) + 14);
    }
    g->setColumns(cols);
    DbGridOptions o = g->options();
    o.widthFitsColumns = true;
    g->setOptions(o);
}

}  // namespace

void TfrmMain::EnlazarGrillas() {
    const QList<DbGrid*> editables = {dbgSuperficie, dbgDatosSuplementos, dbgVentas,
                                      dbgCompras,    dbgCostoRF,          dbgCostos,
                                      dbgEstructura, dbgHaciendaAv,       dbgSuperficieAV};
    for (DbGrid* g : editables) {
        g->setDeleteQuestion(QStringLiteral("¿Confirma la eliminación del registro seleccionado?"),
                             QStringLiteral("Borrar registro"));
        // Rows that do not fit scroll; the grid keeps room for the bar beside its columns, so
        // that the bar coming never hides a column.
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        DbGridOptions o = g->options();
        o.widthFitsColumns = true;
        g->setOptions(o);
    }
    anchosJustos(dbgSuperficie);
    anchosJustos(dbgDatosSuplementos);
    dbgModelos->horizontalHeader()->setStretchLastSection(true);

    DbGridOptions o = dbgSuperficie->options();
    o.inserting = false;
    o.deleting = false;
    dbgSuperficie->setOptions(o);

    auto keyDown = [this](void (TfrmMain::*h)(DbGrid&, int&, Qt::KeyboardModifiers)) {
        return [this, h](DbGrid& g, int& key, Qt::KeyboardModifiers m) { (this->*h)(g, key, m); };
    };
    auto keyPress = [this](void (TfrmMain::*h)(DbGrid&, QChar&)) {
        return [this, h](DbGrid& g, QChar& ch) { (this->*h)(g, ch); };
    };
    auto cellParams = [this](void (TfrmMain::*h)(DbGrid&, Field&, int, QFont&, QColor&, bool)) {
        return [this, h](DbGrid& g, Field& f, int row, QFont& font, QColor& bg, bool hl) {
            (this->*h)(g, f, row, font, bg, hl);
        };
    };
    dbgSuperficie->onKeyDown = keyDown(&TfrmMain::dbgSuperficieKeyDown);
    dbgSuperficieAV->onKeyDown = keyDown(&TfrmMain::dbgSuperficieKeyDown);
    dbgDatosSuplementos->onKeyDown = keyDown(&TfrmMain::dbgDatosSuplementosxKeyDown);
    dbgVentas->onKeyDown = keyDown(&TfrmMain::dbgVentasKeyDown);
    dbgCompras->onKeyDown = keyDown(&TfrmMain::dbgComprasKeyDown);
    dbgHaciendaAv->onKeyDown = keyDown(&TfrmMain::dbgHaciendaAvKeyDown);
    dbgCostoRF->onKeyDown = keyDown(&TfrmMain::dbgCostoRFKeyDown);
    dbgCostos->onKeyDown = keyDown(&TfrmMain::dbgCostosKeyDown);
    dbgEstructura->onKeyDown = keyDown(&TfrmMain::dbgEstructuraKeyDown);

    for (DbGrid* g : {dbgSuperficie, dbgDatosSuplementos, dbgSuperficieAV})
        g->keyRule = reglaSuperficie;
    dbgVentas->keyRule = [](DbGrid& g, QChar& ch) { reglaHacienda(g, ch, false); };
    dbgCompras->keyRule = [](DbGrid& g, QChar& ch) { reglaHacienda(g, ch, true); };
    for (DbGrid* g : {dbgCostoRF, dbgCostos, dbgEstructura, dbgHaciendaAv})
        g->keyRule = [](DbGrid& grid, QChar& ch) { puntoDecimal(grid, ch); };

    for (DbGrid* g : {dbgSuperficie, dbgDatosSuplementos, dbgSuperficieAV})
        g->onKeyPress = keyPress(&TfrmMain::dbgSuperficieKeyPress);
    for (DbGrid* g : {dbgVentas, dbgCompras})
        g->onKeyPress = keyPress(&TfrmMain::dbgVentasKeyPress);
    dbgCostoRF->onKeyPress = keyPress(&TfrmMain::dbgCostoRFKeyPress);
    dbgCostos->onKeyPress = keyPress(&TfrmMain::dbgCostosKeyPress);
    dbgEstructura->onKeyPress = keyPress(&TfrmMain::dbgEstructuraKeyPress);
    dbgHaciendaAv->onKeyPress = keyPress(&TfrmMain::dbgHaciendaAvKeyPress);

    dbgSuperficie->onGetCellParams = cellParams(&TfrmMain::dbgSuperficieGetCellParams);
    dbgSuperficieAV->onGetCellParams = cellParams(&TfrmMain::dbgSuperficieAVGetCellParams);
    dbgDatosSuplementos->onGetCellParams = cellParams(&TfrmMain::dbgDatosSuplementosGetCellParams);
    dbgModelos->onChangeSelection = [this](DbGrid& g) { dbgModelosChangeSelection(g); };
}

bool TfrmMain::ConfirmarBorrado() {
    return dialogs.question(QStringLiteral("¿Confirma la eliminación del registro seleccionado?"),
                            QStringLiteral("Borrar registro"));
}

bool TfrmMain::GuardarFila(DataSet& ds) {
    bool ok = false;
    Protegido(
        [&] {
            ds.post();
            ok = true;
        },
        false);
    return ok;
}

// --- Key down.

void TfrmMain::dbgSuperficieKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    // No row is inserted or deleted from the keyboard; Shift+Insert pastes into the cell.
    if (esCtrlSupr(Key, Shift) || (Key == Qt::Key_Insert && !(Shift & Qt::ShiftModifier)))
        Key = DbGrid::SwallowKey;
}

void TfrmMain::dbgDatosSuplementosxKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (Key != Qt::Key_Delete) return;
    if (esCtrlSupr(Key, Shift)) {
        Key = DbGrid::SwallowKey;
        return;
    }
    if (!ConfirmarBorrado()) return;  // the key goes on to the cell's text
    Key = DbGrid::SwallowKey;
    Protegido([this] {
        DataSet& ds = *DM.tabSuplementos;
        if (ds.isEmpty()) return;
        // The total without the row is shown before the row goes.
        SumarSuplementacion(ds, DM.Totales, ds.recNo());
        setLabelText(lblSuplementacion, TextoSuplementacion(DM.Totales.TotalSuplementacion));
        ds.remove();
        ActualizarCalculos2();
    });
}

void TfrmMain::dbgVentasKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (esCtrlSupr(Key, Shift)) Key = DbGrid::SwallowKey;
}

void TfrmMain::dbgComprasKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (esCtrlSupr(Key, Shift)) Key = DbGrid::SwallowKey;
}

void TfrmMain::dbgHaciendaAvKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (esCtrlSupr(Key, Shift)) Key = DbGrid::SwallowKey;
}

void TfrmMain::dbgCostoRFKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (esCtrlSupr(Key, Shift)) Key = DbGrid::SwallowKey;
}

void TfrmMain::dbgCostosKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (esCtrlSupr(Key, Shift)) {
        Key = DbGrid::SwallowKey;
        return;
    }
    // Only the Delete key alone asks here.
    if (Key != Qt::Key_Delete || sinTeclado(Shift) != Qt::NoModifier) return;
    if (!ConfirmarBorrado()) return;
    Key = DbGrid::SwallowKey;
    Protegido([this] {
        if (!DM.tabCostos->isEmpty()) DM.tabCostos->remove();
    });
}

void TfrmMain::dbgEstructuraKeyDown(DbGrid&, int& Key, Qt::KeyboardModifiers Shift) {
    if (Key != Qt::Key_Delete) return;
    if (esCtrlSupr(Key, Shift)) {
        Key = DbGrid::SwallowKey;
        return;
    }
    if (!ConfirmarBorrado()) return;
    Key = DbGrid::SwallowKey;
    Protegido([this] {
        if (!DM.tabEstructura->isEmpty()) DM.tabEstructura->remove();
    });
}

// --- Key typed.

// After the key rule (reglaSuperficie): Enter stores the row.
void TfrmMain::dbgSuperficieKeyPress(DbGrid& Sender, QChar& Key) {
    DataSet* ds = Sender.dataSet();
    if (Key == kEnter && ds && ds->isEditing() && !GuardarFila(*ds)) Key = QChar();
}

void TfrmMain::dbgVentasKeyPress(DbGrid& Sender, QChar& Key) {
    // The unit comes from the pick list only.
    if (columna(Sender, "HaciendaUnidad") && Key != kEnter) {
        Key = QChar();
        return;
    }
    DataSet* ds = Sender.dataSet();
    if (Key == kEnter && ds && !columna(Sender, "HaciendaCategoria") &&
        ds->state() == DataSetState::Edit && !GuardarFila(*ds))
        Key = QChar();
}

void TfrmMain::dbgCostoRFKeyPress(DbGrid& Sender, QChar& Key) {
    DataSet* ds = Sender.dataSet();
    if (Key == kEnter && ds && ds->state() == DataSetState::Edit && !GuardarFila(*ds))
        Key = QChar();
}

void TfrmMain::dbgCostosKeyPress(DbGrid& Sender, QChar& Key) {
    if (columna(Sender, "CostoUnidad") && Key != kEnter) {
        Key = QChar();
        return;
    }
    DataSet* ds = Sender.dataSet();
    if (Key == kEnter && ds && ds->isEditing() && !GuardarFila(*ds)) Key = QChar();
}

void TfrmMain::dbgEstructuraKeyPress(DbGrid& Sender, QChar& Key) {
    DataSet* ds = Sender.dataSet();
    if (Key == kEnter && ds && ds->isEditing() && !GuardarFila(*ds)) Key = QChar();
}

void TfrmMain::dbgHaciendaAvKeyPress(DbGrid& Sender, QChar& Key) {
    if (Key != kEnter || !(columna(Sender, "HacParamPeso") || columna(Sender, "HacParamEV")))
        return;
    if (DM.tabHac_Param->isEditing() && !GuardarFila(*DM.tabHac_Param)) {
        Key = QChar();
        return;
    }
    // The indicators read the category figures through their own view of the rows.
    Protegido([this] {
        DM.tabHPCalc->close();
        DM.tabHPCalc->open();
        ActualizarCalculos2();
    });
}

// --- Cell colours: silver marks the cells that a row without area locks.

void TfrmMain::dbgSuperficieGetCellParams(DbGrid& Sender, Field& Column, int Row, QFont&,
                                          QColor& Background, bool Highlight) {
    const QString& n = Column.fieldName();
    if (!Highlight &&
        (n == QLatin1String("SuperficieRac_Ha_Ano") ||
         n == QLatin1String("SuperficieRac_Ha_Dia")) &&
        sinArea(Sender.valueAt(Row, QStringLiteral("SuperficieSuperficie"))))
        Background = kPlata;
}

void TfrmMain::dbgSuperficieAVGetCellParams(DbGrid& Sender, Field& Column, int Row, QFont&,
                                            QColor& Background, bool Highlight) {
    const QString& n = Column.fieldName();
    if (!Highlight &&
        (n == QLatin1String("SuperficieCosto") || n == QLatin1String("SuperficieAmortiza") ||
         n == QLatin1String("SuperficieDuracion") || n == QLatin1String("SuperficieOcupacion")) &&
        sinArea(Sender.valueAt(Row, QStringLiteral("SuperficieSuperficie"))))
        Background = kPlata;
}

void TfrmMain::dbgDatosSuplementosGetCellParams(DbGrid& Sender, Field& Column, int Row, QFont&,
                                                QColor& Background, bool Highlight) {
    if (!Highlight && Column.fieldName() == QLatin1String("SuperficieRac_Ha_Ano") &&
        sinArea(Sender.valueAt(Row, QStringLiteral("SuperficieSuperficie"))))
        Background = kPlata;
}

// --- The comparison list: at most three models.

void TfrmMain::dbgModelosChangeSelection(DbGrid& Sender) {
    if (Sender.selectedRows().size() <= 3) return;
    dialogs.message(QStringLiteral("Seleccione como máximo tres modelos para la comparación."),
                    kTituloAplicacion, Dialogs::Icon::None);
    DataSet* ds = Sender.dataSet();
    if (ds) Sender.setRowSelected(ds->recNo(), false);
}
