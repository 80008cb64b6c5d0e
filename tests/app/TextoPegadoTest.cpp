// Text that reaches a grid cell or an edit at once (pasted with Ctrl+V, Shift+Insert or the
// context menu, or dropped) passes the keys' rules: where typing would swallow or refuse a
// character the text is refused whole, with a message, and nothing is stored; otherwise the
// cell or edit holds what typing it would have left.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include "GridsHelpers.h"
#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"

namespace {

enum class Via { CtrlV, ShiftInsert, Menu, Drop };

const char* nombre(Via v) {
    switch (v) {
        case Via::CtrlV:
            return "Ctrl+V";
        case Via::ShiftInsert:
            return "Shift+Insert";
        case Via::Menu:
            return "menu";
        case Via::Drop:
            return "drop";
    }
    return "";
}

QString rechazo(const char* texto, const char* caracter) {
    return QStringLiteral("'%1' no se puede ingresar aquí: el carácter '%2' no se admite.")
        .arg(QString::fromUtf8(texto), QString::fromUtf8(caracter));
}

QString noNumerico(const char* texto) {
    return QStringLiteral("'%1' no es un valor numérico válido").arg(texto);
}

// What a case expects: refused at once with a message, or taken as typing would give it and
// then stored as a figure (or text), or refused by the field when the cell or edit is left.
struct Espera {
    QString rechazo;    // the message at once; empty: taken
    QString escrito;    // what the cell or edit then holds
    QVariant guardado;  // as stored when left; invalid: refused then, with mensajeAlDejar
    QString mensajeAlDejar;
};

Espera rechazado(const char* texto, const char* caracter) {
    return {rechazo(texto, caracter), {}, {}, {}};
}
Espera tomado(const char* escrito, const QVariant& guardado) { return {{}, escrito, guardado, {}}; }
Espera tomadoYRechazadoAlDejar(const char* escrito) {
    return {{}, escrito, {}, noNumerico(escrito)};
}

class TextoPegado : public GridsTest {
protected:
    void SetUp() override {
        GridsTest::SetUp();
        // A supplement to paste into, and both purchase rows (the heifers' weight locked).
        dm().qryCalculo->execute(
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
            "SuperficieRac_Ha_Ano, SuperficieOcupacion, SuperficieCosto) VALUES (?, 'Heno', 12, "
            "10000, 99, 1)",
            {dm().EstadoDatoID()});
        dm().qryCalculo->execute("UPDATE Datos SET DatoCompraVac=5");
        w->ActualizarModelo();
    }

    // Brings text into a line edit that has the focus, over its selected text.
    void pegar(QLineEdit* le, const QString& text, Via via) {
        le->selectAll();
        QClipboard* portapapeles = QApplication::clipboard();
        switch (via) {
            case Via::CtrlV:
                portapapeles->setText(text);
                QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
                break;
            case Via::ShiftInsert:
                portapapeles->setText(text);
                QTest::keyClick(le, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Via::Menu: {
                portapapeles->setText(text);
                const QPoint centro = le->rect().center();
                QContextMenuEvent ev(QContextMenuEvent::Mouse, centro, le->mapToGlobal(centro));
                QApplication::sendEvent(le, &ev);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                auto* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
                ASSERT_NE(pegar, nullptr);
                ASSERT_TRUE(pegar->isEnabled());
                menu->close();
                pegar->trigger();
                break;
            }
            case Via::Drop: {
                // Dropped past the end of the text, so that it goes in after what is there.
                le->clear();
                QMimeData datos;
                datos.setText(text);
                const QPoint fin(le->width() - 2, le->height() / 2);
                QDragEnterEvent entra(fin, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(le, &entra);
                QDropEvent suelta(fin, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(le, &suelta);
                break;
            }
        }
        QApplication::processEvents();
        if (via == Via::Menu && !QApplication::activeWindow()) {
            // Offscreen, a closed popup leaves no window active: the window comes back, as it
            // does on a desktop, with the focus where it was.
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        }
    }
};

TEST_F(TextoPegado, GridCellsTakeWhatTypingWouldGive) {
    // A name cell holds 50 units: a character of two units past them is left out whole.
    const std::string cincuenta(49, 'x');
    const std::string conVaca = cincuenta + "\U0001F404";
    struct Case {
        DbGrid* grid;
        int row, col;
        const char* column;
        const char* table;
        const char* key;
        const char* texto;
        Via via;
        Espera espera;
    };
    const Case cases[] = {
        // No sign in the real columns of the forage and supplement grids.
        {w->dbgSuperficie, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID", "-5000",
         Via::CtrlV, rechazado("-5000", "-")},
        {w->dbgSuperficie, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID", "+3",
         Via::Menu, rechazado("+3", "+")},
        {w->dbgDatosSuplementos, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID",
         "-5000", Via::ShiftInsert, rechazado("-5000", "-")},
        {w->dbgSuperficieAV, 0, 1, "SuperficieOcupacion", "Superficies", "SuperficieID", "1e-46",
         Via::CtrlV, rechazado("1e-46", "e")},
        // The point becomes the decimal comma, as the key does.
        {w->dbgSuperficie, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID", "12.5",
         Via::CtrlV, tomado("12,5", 12.5)},
        {w->dbgSuperficie, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID", "7.5",
         Via::ShiftInsert, tomado("7,5", 7.5)},
        {w->dbgSuperficie, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID", "1.234,5",
         Via::Menu, tomadoYRechazadoAlDejar("1,234,5")},
        {w->dbgSuperficie, 0, 1, "SuperficieSuperficie", "Superficies", "SuperficieID", "abc",
         Via::Menu, rechazado("abc", "a")},
        // Locked cells: a row without area feeds nothing, the bought heifers' weight is the
        // recalculation's.
        {w->dbgSuperficie, 1, 2, "SuperficieRac_Ha_Ano", "Superficies", "SuperficieID", "5",
         Via::Menu, rechazado("5", "5")},
        {w->dbgCompras, 1, 1, "HaciendaPeso", "Haciendas", "HaciendaID", "380", Via::CtrlV,
         rechazado("380", "3")},
        // A whole-number column keeps the point, which it refuses.
        {w->dbgVentas, 0, 1, "HaciendaPeso", "Haciendas", "HaciendaID", "380.5", Via::CtrlV,
         rechazado("380.5", ".")},
        // Other grids take a sign; texts are taken as they come.
        {w->dbgCostos, 0, 1, "CostoPrecio", "Costos", "CostoID", "-5000", Via::ShiftInsert,
         tomado("-5000", -5000.0)},
        {w->dbgCostos, 0, 0, "CostoNombre", "Costos", "CostoID", "Sal, 1.5 kg", Via::Menu,
         tomado("Sal, 1.5 kg", QStringLiteral("Sal, 1.5 kg"))},
        {w->dbgCostos, 0, 0, "CostoNombre", "Costos", "CostoID", conVaca.c_str(), Via::CtrlV,
         tomado(cincuenta.c_str(), QString::fromStdString(cincuenta))},
        {w->dbgHaciendaAv, 0, 2, "HacParamEV", "HacParams", "HacParamID", "0.75", Via::CtrlV,
         tomado("0,75", 0.75)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grid->objectName().toStdString() + " " + k.column + " <- " + k.texto +
                     " by " + nombre(k.via));
        dialogs().clear();
        celda(k.grid, k.row, k.col);
        DataSet* ds = k.grid->dataSet();
        const QString fila = filaActual(ds, k.column, k.table, k.key);
        const QVariant antes = guardado(fila);
        const QVariant enMemoria = campo(ds, k.column).value();
        tecla(Qt::Key_F2);
        auto* le = qobject_cast<QLineEdit*>(k.grid->cellEditor());
        ASSERT_NE(le, nullptr);
        const QString textoAntes = le->text();

        pegar(le, QString::fromUtf8(k.texto), k.via);
        ASSERT_TRUE(k.grid->isEditorOpen());
        if (!k.espera.rechazo.isEmpty()) {
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].text, k.espera.rechazo);
            EXPECT_EQ(le->text(), textoAntes);
            EXPECT_EQ(foco(), le);
            tecla(Qt::Key_Return);
            EXPECT_EQ(campo(ds, k.column).value(), enMemoria);
            EXPECT_EQ(guardado(fila), antes);
        } else {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(le->text(), k.espera.escrito);
            tecla(Qt::Key_Return);
            if (k.espera.guardado.isValid()) {
                EXPECT_TRUE(dialogs().shown.empty());
                EXPECT_EQ(guardado(fila), k.espera.guardado);
            } else {
                ASSERT_EQ(dialogs().shown.size(), 1u);
                EXPECT_EQ(dialogs().shown[0].text, k.espera.mensajeAlDejar);
                EXPECT_EQ(guardado(fila), antes);
            }
        }
        tecla(Qt::Key_Escape);
        tecla(Qt::Key_Escape);
    }
}

TEST_F(TextoPegado, DesignEditsTakeWhatTypingWouldGive) {
    struct Case {
        DbEdit* edit;
        const char* column;
        const char* texto;
        Via via;
        Espera espera;
    };
    const Case cases[] = {
        {w->edtPorcPrenez, "DatoPorcPrenez", "12.5", Via::CtrlV, tomado("12,5", 12.5)},
        {w->edtPorcPrenez, "DatoPorcPrenez", "abc", Via::Menu, rechazado("abc", "a")},
        {w->edtTierra, "DatoTierra", "-5000", Via::ShiftInsert, tomado("-5000", -5000.0)},
        {w->edtVidaToros, "DatoVidaToros", "1.5", Via::CtrlV, rechazado("1.5", ".")},
        {w->edtMejoras, "DatoMejoras", "1.234,5", Via::Menu, tomadoYRechazadoAlDejar("1,234,5")},
    };
    const QString fila =
        QStringLiteral("SELECT %1 FROM Datos WHERE DatoID=") + QString::number(dm().EstadoDatoID());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edit->objectName().toStdString() + " <- " + k.texto + " by " +
                     nombre(k.via));
        dialogs().clear();
        const QVariant antes = guardado(fila.arg(k.column));
        k.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return k.edit->hasFocus(); }));
        const QString textoAntes = k.edit->text();

        pegar(k.edit, QString::fromUtf8(k.texto), k.via);
        if (!k.espera.rechazo.isEmpty()) {
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].text, k.espera.rechazo);
            EXPECT_EQ(k.edit->text(), textoAntes);
            EXPECT_FALSE(k.edit->isModified());
        } else {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(k.edit->text(), k.espera.escrito);
        }
        QTest::keyClick(k.edit, Qt::Key_Tab);
        QApplication::processEvents();
        if (k.espera.rechazo.isEmpty() && k.espera.guardado.isValid()) {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(guardado(fila.arg(k.column)).toDouble(), k.espera.guardado.toDouble());
        } else {
            if (!k.espera.mensajeAlDejar.isEmpty()) {
                ASSERT_EQ(dialogs().shown.size(), 1u);
                EXPECT_EQ(dialogs().shown[0].text, k.espera.mensajeAlDejar);
                QTest::keyClick(k.edit, Qt::Key_Escape);
                QTest::keyClick(k.edit, Qt::Key_Tab);
                QApplication::processEvents();
            }
            EXPECT_EQ(guardado(fila.arg(k.column)), antes);
        }
    }
}

// A drop goes in where the text is let go, through the same rules.
TEST_F(TextoPegado, DroppedTextFollowsTheKeysToo) {
    celda(w->dbgSuperficie, 0, 1);
    tecla(Qt::Key_F2);
    auto* le = qobject_cast<QLineEdit*>(w->dbgSuperficie->cellEditor());
    ASSERT_NE(le, nullptr);
    pegar(le, "-5000", Via::Drop);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, rechazo("-5000", "-"));
    EXPECT_EQ(le->text(), "");
    pegar(le, "2.5", Via::Drop);
    EXPECT_EQ(le->text(), "2,5");
    tecla(Qt::Key_Return);
    EXPECT_EQ(guardado("SELECT SuperficieSuperficie FROM Superficies WHERE SuperficieID=" +
                       campo(dm().tabSuperficie, "SuperficieID").asString())
                  .toDouble(),
              2.5);

    dialogs().clear();
    w->edtPorcDTT->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->edtPorcDTT->hasFocus(); }));
    pegar(w->edtPorcDTT, "7x", Via::Drop);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, rechazo("7x", "x"));
    pegar(w->edtPorcDTT, "7.5", Via::Drop);
    EXPECT_EQ(w->edtPorcDTT->text(), "7,5");
}

// Texts typing never gives (a tab, a line break, ESC, half of a character of two units) are
// stored nowhere: a text cell refuses them pasted, the name box asks again. A backup would
// otherwise hold a value its restore refuses.
TEST_F(TextoPegado, TextsTypingCannotGiveAreStoredNowhere) {
    enum Camino { Celda, NombreNuevo, NombreCambiado };
    struct Destino {
        Camino camino;
        DbGrid* grid = nullptr;
        int row = 0;
        const char* column = "";
        const char* table = "";
        const char* key = "";
    };
    const Destino destinos[] = {
        {Celda, w->dbgSuperficieAV, 0, "SuperficieNombre", "Superficies", "SuperficieID"},
        {Celda, w->dbgDatosSuplementos, 0, "SuperficieNombre", "Superficies", "SuperficieID"},
        {Celda, w->dbgCostos, 0, "CostoNombre", "Costos", "CostoID"},
        {Celda, w->dbgEstructura, 0, "CostoNombre", "Costos", "CostoID"},
        {Celda, w->dbgHaciendaAv, 0, "HacParamNombre", "HacParams", "HacParamID"},
        {NombreNuevo},
        {NombreCambiado},
    };
    const QString textos[] = {
        QStringLiteral("a\tb"),
        QStringLiteral("a\nb"),
        QStringLiteral("a\x1b"
                       "b"),
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),  // a lone half
        QStringLiteral("a") + QChar(0xDC00),
    };
    // Words a farm adviser knows, the same for a cell and a name.
    const QString noSeEscribe = QStringLiteral(
        " tiene un carácter que no se puede escribir con el teclado, como una tabulación o un "
        "salto de línea. Escríbalo de nuevo sin ese carácter.");
    for (const Destino& d : destinos) {
        for (const QString& texto : textos) {
            SCOPED_TRACE(((d.grid ? d.grid->objectName() : QString::number(d.camino)) + " <- " +
                          QString::number(texto.size()) + " units, 2nd U+" +
                          QString::number(texto.at(1).unicode(), 16))
                             .toStdString());
            dialogs().clear();
            const QStringList antes = modelos::volcado(*f);
            if (d.camino == Celda) {
                celda(d.grid, d.row, 0);
                tecla(Qt::Key_F2);
                auto* le = qobject_cast<QLineEdit*>(d.grid->cellEditor());
                ASSERT_NE(le, nullptr);
                const QString textoAntes = le->text();
                pegar(le, texto, Via::CtrlV);
                ASSERT_EQ(dialogs().shown.size(), 1u);
                EXPECT_EQ(dialogs().shown[0].text, "El texto" + noSeEscribe);
                EXPECT_EQ(le->text(), textoAntes);
                // Had the editor taken it, leaving the cell would refuse it too.
                le->setText(texto);
                tecla(Qt::Key_Return);
                tecla(Qt::Key_Escape);
                tecla(Qt::Key_Escape);
            } else {
                dialogs().inputAnswers = {texto, QString()};
                (d.camino == NombreNuevo ? w->Nuevomodelo1 : w->Cambiarnombredelmodelo1)->trigger();
                EXPECT_TRUE(dialogs().inputAnswers.empty());
                ASSERT_EQ(dialogs().shown.size(), 3u);
                EXPECT_EQ(dialogs().shown[1].text, "El nombre del modelo" + noSeEscribe);
                EXPECT_EQ(dialogs().shown[2].kind, "input");
            }
            EXPECT_EQ(modelos::volcado(*f), antes);
        }
    }
}

}  // namespace
