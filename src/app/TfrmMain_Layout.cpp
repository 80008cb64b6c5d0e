// The window's layout: pages, controls, captions, access keys and tab order.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/EntradasModelo.h"
#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "app/TfrmMainLayoutKit.h"
#include "data/ListasDeEleccion.h"
#include "data/TDM.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/PickListCombo.h"
#include "platform/widgets/ScrollPage.h"

using namespace layoutkit;

namespace {

// Names the readOnly argument of col, so that call sites read as words instead of a bare true.
constexpr bool kReadOnly = true;

// Descriptions get a fixed width so that every column of a grid fits its half of the page.
DbGridColumn col(const char* field, const char* title, bool readOnly = false) {
    DbGridColumn c;
    c.fieldName = QString::fromUtf8(field);
    c.title = QString::fromUtf8(title);
    c.readOnly = readOnly;
    // For example, "SuperficieNombre", "CostoNombre" and "HacParamNombre" end in "Nombre" and get
    // 150. "HaciendaCategoria" is matched by its full name. Every other column keeps the grid's
    // default width.
    if (c.fieldName.endsWith(QLatin1String("Nombre")) || c.fieldName == "HaciendaCategoria")
        c.width = 150;
    return c;
}

DbGridColumn pick(const char* field, const char* title, const QStringList& items) {
    // Built through col, so the width rule applies here too. "HaciendaUnidad" and "CostoUnidad" do
    // not match it and keep the default width.
    DbGridColumn c = col(field, title);
    c.pickList = items;
    return c;
}

DbGridColumn check(const char* field, const char* title) {
    // Also built through col, so these columns take part in the same width rule.
    DbGridColumn c = col(field, title);
    c.checkBox = true;
    return c;
}

}  // namespace

// Each page method appends its tab to pgcDatos, so the tabs appear in the order these methods are
// called.
void TfrmMain::CrearPaginaDiseno() {
    tbsOferta = new QWidget;
    tbsOferta->setObjectName("tbsOferta");
    pgcDatos->addTab(tbsOferta, QStringLiteral("Diseño del rodeo"));

    QWidget* body = ScrollPage::contentOf(tbsOferta);
    auto* split = new QSplitter(Qt::Horizontal, body);
    auto* page = new QHBoxLayout(body);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(split);

    // Left half: model, reproduction, replacement, surplus sale, indicators.
    auto* left = new QWidget;
    auto* leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(0, 0, 0, 0);

    auto* modelRow = new QHBoxLayout;
    cmbModelo = new DbLookupCombo(left);
    cmbModelo->setObjectName("cmbModelo");
    // The combo's value is bound to EstadoDatoID of DM.tabEstado. Its list comes from DM.tabDatos,
    // keyed by the ID column and shown by the model-name column.
    cmbModelo->setDataSource(DM.tabEstado, QStringLiteral("EstadoDatoID"));
    cmbModelo->setDialogs(&dialogs);
    cmbModelo->setErrorCaption(kTituloAplicacion);
    cmbModelo->setListSource(DM.tabDatos, NombreDato(Dato::ID), NombreDato(Dato::ModeloNombre));
    // The & makes N the access key, and buddyLabel ties that key to cmbModelo.
    modelRow->addWidget(buddyLabel(QStringLiteral("&Nombre del modelo"), cmbModelo));
    modelRow->addWidget(cmbModelo, 1);
    leftCol->addLayout(modelRow);

    auto* inputs = new QHBoxLayout;
    auto* repro = new QGroupBox(QStringLiteral("Datos reproductivos"));
    auto* reproCol = new QVBoxLayout(repro);
    auto* reproForm = new QFormLayout;
    // CrearEntradas adds every entry of this group from kEntradasModelo, in table order.
    CrearEntradas(GrupoEntrada::Reproductivos, reproForm);
    reproCol->addLayout(reproForm);

    auto* repo = new QGroupBox(QStringLiteral("Reposición"));
    auto* repoForm = new QFormLayout(repo);
    CrearEntradas(GrupoEntrada::Reposicion, repoForm);
    // The replacement box sits inside the reproductive box's column, below its form, so both share
    // the first column of inputs.
    reproCol->addWidget(repo);
    inputs->addWidget(repro);

    auto* surplus = new QGroupBox(QStringLiteral("Venta del excedente de terneras"));
    auto* surplusCol = new QVBoxLayout(surplus);
    lblExcedente = new QLabel(QStringLiteral("Después de la reposición sobra el"));
    lblExcedente->setObjectName("lblExcedente");
    lblValExc = new QLabel(kSinCifra);  // no figure until a model is calculated
    lblValExc->setObjectName("lblValExc");
    lblValExc->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold;"));
    lblExcedente2 = new QLabel(
        QStringLiteral("de las terneras destetadas. Indique cómo vende este excedente."));
    lblExcedente2->setObjectName("lblExcedente2");
    lblExcedente2->setWordWrap(true);
    surplusCol->addWidget(lblExcedente);
    surplusCol->addWidget(lblValExc);
    surplusCol->addWidget(lblExcedente2);
    auto* saleForm = new QFormLayout;
    // This must run before the lookups below. labelForField finds a label only for a field that
    // addRow has already put into saleForm.
    CrearEntradas(GrupoEntrada::Excedente, saleForm);
    // The recalculation shows and hides the sale's labels with their edits.
    lblVtaDtt = qobject_cast<QLabel*>(saleForm->labelForField(edtPorcVtaTer));
    lblVtaDtt->setObjectName("lblVtaDtt");
    lblVtaVaq = qobject_cast<QLabel*>(saleForm->labelForField(edtPorcVtaVaq));
    lblVtaVaq->setObjectName("lblVtaVaq");
    surplusCol->addLayout(saleForm);
    // The stretch keeps the sale form at the top of the box when the column is taller than its
    // content.
    surplusCol->addStretch(1);
    // The sale controls come and go with the surplus: they keep their room, so that the page
    // does not shift under the user's eyes.
    for (QWidget* w : std::initializer_list<QWidget*>{lblValExc, lblExcedente2, lblVtaDtt,
                                                      lblVtaVaq, edtPorcVtaTer, edtPorcVtaVaq}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    inputs->addWidget(surplus);
    leftCol->addLayout(inputs);
    // Stretch 1 gives the indicator grid whatever height the left column has to spare.
    leftCol->addWidget(CrearIndicadores(), 1);
    split->addWidget(left);

    // Right half: forage resources above supplements, with a movable divider.
    auto* right = new QSplitter(Qt::Vertical);
    // This is one of the three grids on DM.tabSuperficie. The description is read-only here, but
    // it is editable in dbgCostoRF and dbgSuperficieAV.
    dbgSuperficie = dataGrid(DM.tabSuperficie, "dbgSuperficie",
                             {col("SuperficieNombre", "Descripcion", kReadOnly),
                              col("SuperficieSuperficie", "Superficie ha"),
                              col("SuperficieRac_Ha_Ano", "Raciones/ha/año"),
                              col("SuperficieRac_Ha_Dia", "Raciones/ha/dias")});
    right->addWidget(titledBox(QStringLiteral("Recursos forrajeros"), dbgSuperficie));
    // The supplements grid reuses the Superficie* field names on DM.tabSuplementos with other
    // titles. SuperficieSuperficie is shown as consumption in ton per year, and
    // SuperficieRac_Ha_Ano as rations per ton.
    dbgDatosSuplementos = dataGrid(
        DM.tabSuplementos, "dbgDatosSuplementos",
        {col("SuperficieNombre", "Descripción"), col("SuperficieSuperficie", "Consumo ton/año"),
         col("SuperficieRac_Ha_Ano", "Raciones/ton")});
    right->addWidget(titledBox(QStringLiteral("Suplementos"), dbgDatosSuplementos));
    split->addWidget(right);
    // Equal stretch factors split any width gained or lost evenly between the halves, after the
    // initial sizes below are set.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({640, 440});  // room for the four columns of the forage grid
}

// The nine labels fill a 3×3 grid at row i/3 and column i%3. For example, i = 4 ("Existencia")
// lands at row 1, column 1. With defs in this order, each row shares one colour: green, then
// maroon, then blue.
QWidget* TfrmMain::CrearIndicadores() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const QColor green(0, 128, 0), maroon(128, 0, 0), blue(0, 0, 255);
    struct Def {
        const char* caption;
        // This points at the window's own label member, so the loop can create each label and
        // store it where the recalculation code reaches it.
        QLabel** label;
        const char* name;
        QColor color;
    };
    const Def defs[] = {
        {"Superficie total", &lblSupTot, "lblSupTot", green},
        {"Superficie ganadera", &lblSupGan, "lblSupGan", green},
        {"Suplementación", &lblSuplementacion, "lblSuplementacion", green},
        {"Carga", &lblCarga, "lblCarga", maroon},
        {"Existencia", &lblExistencia, "lblExistencia", maroon},
        {"Receptividad", &lblReceptividad, "lblReceptividad", maroon},
        {"Producción", &lblProduccion, "lblProduccion", blue},
        {"Vientres en servicio", &lblVVEntorados, "lblVVEntorados", blue},
        {"Terneros marcados", &lblMarcados, "lblMarcados", blue},
    };
    // The bound 9 must equal the number of entries in defs. Any entry past it would get no label.
    for (int i = 0; i < 9; ++i) {
        const Def& d = defs[i];
        // No figure until the totals and the recalculation of a model write one.
        *d.label = indicatorLabel(kSinCifra, d.color);
        (*d.label)->setObjectName(d.name);
        grid->addWidget(indicatorBox(QString::fromUtf8(d.caption), *d.label), i / 3, i % 3);
    }
    return box;
}

void TfrmMain::CrearPaginaCompraVenta() {
    tbsCompraVenta = new QWidget;
    tbsCompraVenta->setObjectName("tbsCompraVenta");
    pgcDatos->addTab(tbsCompraVenta, QStringLiteral("Compras y ventas de hacienda"));
    auto* split = new QSplitter(Qt::Horizontal);
    auto* page = new QHBoxLayout(ScrollPage::contentOf(tbsCompraVenta));
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(split);

    // Sales and purchases show the same five columns. They differ only in the list offered for the
    // unit.
    auto hacienda = [](const QStringList& unidades) {
        return QVector<DbGridColumn>{
            col("HaciendaCategoria", "Categoría", kReadOnly), col("HaciendaPeso", "Peso kg/cab"),
            col("HaciendaPrecio", "Precio bruto"), pick("HaciendaUnidad", "Unidad", unidades),
            col("HaciendaGastos", "Gastos com. %")};
    };
    // Each grid is bound to its own table, DM.tabVentas and DM.tabCompras, with the same column
    // set.
    dbgVentas = dataGrid(DM.tabVentas, "dbgVentas", hacienda(kUnidadesVenta));
    dbgCompras = dataGrid(DM.tabCompras, "dbgCompras", hacienda(kUnidadesCompra));
    split->addWidget(titledBox(QStringLiteral("&Ventas de hacienda"), dbgVentas));
    split->addWidget(titledBox(QStringLiteral("&Compras de hacienda"), dbgCompras));
}

void TfrmMain::CrearPaginaEconomicos() {
    tbsEconomicos = new QWidget;
    tbsEconomicos->setObjectName("tbsEconomicos");
    pgcDatos->addTab(tbsEconomicos, QStringLiteral("Datos Económicos"));
    auto* page = new QVBoxLayout(ScrollPage::contentOf(tbsEconomicos));
    page->setContentsMargins(4, 4, 4, 4);
    auto* grids = new QHBoxLayout;

    // This is the second view of DM.tabSuperficie, showing the price of each forage resource.
    // CUnidad is read-only here.
    dbgCostoRF = dataGrid(DM.tabSuperficie, "dbgCostoRF",
                          {col("SuperficieNombre", "Descripción"), col("SuperficiePrecio", "Costo"),
                           col("CUnidad", "Unidad", kReadOnly)});
    dbgCostos = dataGrid(DM.tabCostos, "dbgCostos",
                         {col("CostoNombre", "Descripción"), col("CostoPrecio", "Costo"),
                          pick("CostoUnidad", "Unidad", kUnidadesCosto)});
    dbgEstructura = dataGrid(DM.tabEstructura, "dbgEstructura",
                             {col("CostoNombre", "Descripción"), col("CostoPrecio", "Costo $/ha")});
    // Only these three cost grids get enterAsTab. Every other grid keeps its default options.
    for (DbGrid* g : {dbgCostoRF, dbgCostos, dbgEstructura}) {
        DbGridOptions o = g->options();
        o.enterAsTab = true;
        g->setOptions(o);
    }

    grids->addWidget(titledBox(QStringLiteral("Costo de los &recursos forrajeros"), dbgCostoRF));
    grids->addWidget(titledBox(QStringLiteral("Costos de &insumos y servicios"), dbgCostos));
    grids->addWidget(titledBox(QStringLiteral("Gastos de &estructura"), dbgEstructura));
    // Stretch 1 lets the three grids take the page's height, while the box below keeps its natural
    // size.
    page->addLayout(grids, 1);

    auto* other = new QGroupBox(QStringLiteral("Otros datos económicos"));
    auto* form = new QHBoxLayout(other);
    // The economic entries go in a single row, separated by the spacing that CrearEntradasEnLinea
    // inserts.
    CrearEntradasEnLinea(GrupoEntrada::Economicos, form);
    form->addStretch(1);
    page->addWidget(other);
}

void TfrmMain::CrearPaginaResultados() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    pgcDatos->addTab(TabSheet1, QStringLiteral("Resultados"));
    auto* page = new QHBoxLayout(ScrollPage::contentOf(TabSheet1));

    auto* leftCol = new QVBoxLayout;
    GroupBox8 = new QGroupBox(QStringLiteral("Listados"));
    auto* l8 = new QVBoxLayout(GroupBox8);
    // CrearBotonesInforme adds the buttons of one report group to the given layout.
    CrearBotonesInforme(GrupoInforme::Listado, l8);
    leftCol->addWidget(GroupBox8);
    leftCol->addStretch(1);
    page->addLayout(leftCol);

    auto* midCol = new QVBoxLayout;
    GroupBox9 = new QGroupBox(QStringLiteral("Gráficos"));
    auto* l9 = new QVBoxLayout(GroupBox9);
    CrearBotonesInforme(GrupoInforme::Grafico, l9);
    chk3D = new QCheckBox(QStringLiteral("&3D"));
    chk3D->setObjectName("chk3D");
    // Starts checked, so charts begin in 3D until the user clears the box.
    chk3D->setChecked(true);
    l9->addWidget(chk3D);
    midCol->addWidget(GroupBox9);
    // The complete-report button goes straight into the middle column, below the chart box, not
    // inside any group box.
    CrearBotonesInforme(GrupoInforme::Completo, midCol);
    midCol->addStretch(1);
    page->addLayout(midCol);

    GroupBox13 = new QGroupBox(QStringLiteral("Comparación de modelos"));
    auto* l13 = new QVBoxLayout(GroupBox13);
    dbgModelos = dataGrid(DM.qryModelos, "dbgModelos",
                          {col(kColumnasDatos[std::size_t(Dato::ModeloNombre)].nombre, "Modelo")});
    // This starts from fresh options, not from the grid's own. Editing, inserting and deleting are
    // off. Rows are selected whole, several at once, with alwaysShowSelection set.
    DbGridOptions listOptions;
    listOptions.editing = listOptions.inserting = listOptions.deleting = false;
    listOptions.rowSelect = listOptions.multiSelect = listOptions.alwaysShowSelection = true;
    dbgModelos->setOptions(listOptions);
    dbgModelos->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l13->addWidget(dbgModelos, 1);
    CrearBotonesInforme(GrupoInforme::Comparacion, l13);
    // Stretch 1 lets the comparison box take the width the two button columns leave.
    page->addWidget(GroupBox13, 1);
}

void TfrmMain::CrearPaginaAvanzadas() {
    tbsAvanzadas = new QWidget;
    tbsAvanzadas->setObjectName("tbsAvanzadas");
    pgcDatos->addTab(tbsAvanzadas, QStringLiteral("Opciones avanzadas"));
    auto* page = new QHBoxLayout(ScrollPage::contentOf(tbsAvanzadas));
    page->setContentsMargins(4, 4, 4, 4);

    // This is the third view of DM.tabSuperficie, holding occupation, cost and amortization flags,
    // and duration.
    dbgSuperficieAV = dataGrid(
        DM.tabSuperficie, "dbgSuperficieAV",
        {col("SuperficieNombre", "Descripción"), col("SuperficieOcupacion", "Ocupación meses/año"),
         check("SuperficieCosto", "Con costo"), check("SuperficieAmortiza", "Con amortización"),
         col("SuperficieDuracion", "Duración años")});
    // The stretch factors 3 here and 2 for the right box share the page's width in that
    // proportion.
    page->addWidget(titledBox(QStringLiteral("Recursos forrajeros"), dbgSuperficieAV), 3);

    auto* rightBox = new QGroupBox(QStringLiteral("Datos de hacienda"));
    auto* rightCol = new QVBoxLayout(rightBox);
    // HacParamEV has no title of its own: the heading shows the field name.
    dbgHaciendaAv = dataGrid(DM.tabHac_Param, "dbgHaciendaAv",
                             {col("HacParamNombre", "Categoría"),
                              col("HacParamPeso", "Peso kg/cab"), col("HacParamEV", "")});
    rightCol->addWidget(dbgHaciendaAv, 1);
    auto* life = new QHBoxLayout;
    // The advanced entries go in one row below the livestock grid.
    CrearEntradasEnLinea(GrupoEntrada::Avanzadas, life);
    life->addStretch(1);
    rightCol->addLayout(life);
    page->addWidget(rightBox, 2);
}

void TfrmMain::CrearEntradas(GrupoEntrada grupo, QFormLayout* form) {
    // Entries are filtered by group and added in the order of kEntradasModelo, each row with its
    // title as label.
    for (const EntradaModelo& e : kEntradasModelo)
        if (e.grupo == grupo) addRow(form, QString::fromUtf8(e.titulo), CrearEntrada(e));
}

// There are 24 pixels between entries, and none before the first. For example, three entries give
// label, edit, 24, label, edit, 24, label, edit.
void TfrmMain::CrearEntradasEnLinea(GrupoEntrada grupo, QBoxLayout* fila) {
    bool primera = true;
    for (const EntradaModelo& e : kEntradasModelo) {
        if (e.grupo != grupo) continue;
        if (!primera) fila->addSpacing(24);
        primera = false;
        QWidget* w = CrearEntrada(e);
        fila->addWidget(buddyLabel(QString::fromUtf8(e.titulo), w));
        fila->addWidget(w);
    }
}

QWidget* TfrmMain::CrearEntrada(const EntradaModelo& e) {
    // An entry with no edit member becomes the service-age pick list. Because it is stored in
    // cmbEdadServicio, at most one such entry can be kept.
    if (!e.edit) {
        cmbEdadServicio = new PickListCombo;
        cmbEdadServicio->setObjectName(QString::fromUtf8(e.nombre));
        cmbEdadServicio->addItems(kEdadesServicio);
        return cmbEdadServicio;
    }
    DbEdit* edit = dataEdit(DM.tabDatos, kColumnasDatos[std::size_t(e.columna)].nombre, e.nombre);
    // Entries marked derivada are passed to makeDerived.
    if (e.derivada) makeDerived(edit);
    // The edit is stored into the member that e.edit points to, so that Entrada and
    // FijarOrdenTabulacion can find it later.
    this->*e.edit = edit;
    return edit;
}

// This reads back what CrearEntrada stored, so it gives the built widget only after the pages are
// created.
QWidget* TfrmMain::Entrada(const EntradaModelo& e) const {
    if (!e.edit) return cmbEdadServicio;
    return this->*e.edit;
}

void TfrmMain::FijarOrdenTabulacion() {
    // QList(n) starts with n null pointers. Each entry with tab ≥ 0 fills slot tab, so those
    // values must lie below kEntradasConTab.
    QList<QWidget*> order(kEntradasConTab);
    for (const EntradaModelo& e : kEntradasModelo)
        if (e.tab >= 0) order[e.tab] = Entrada(e);
    // After the entries, focus goes on to the model combo and then to the two grids of the design
    // page.
    order += {cmbModelo, dbgSuperficie, dbgDatosSuplementos};
    // This chains neighbours. For [a, b, c] it calls setTabOrder(a, b) and then setTabOrder(b, c).
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}
