#pragma once
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "ListadoFixture.h"
#include "data/TDM.h"
#include "platform/dataset/MemoryDataSet.h"
#include "platform/report/ReportFont.h"

// A negative Cn figure as es_AR writes a sum of money without its symbol.
inline QString N(const char* figura) { return "(" + C(figura) + ")"; }

// The cost listings' cases: rows added to the model, the report rows and totals read back,
// and the lines of a prepared page.
struct CostosFixture : ListadoFixture {
    // 18200 kg produced: 91 steers sold at 200 kg.
    void Produccion() { m.Hacienda("V", "Terneros", 200, 0, 0, "$/kg"); }

    void NuevoCosto(const char* tipo, const QString& nombre, double precio, const char* unidad) {
        m.Sql(
            "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, CostoUnidad) "
            "VALUES (?, ?, ?, ?, ?)",
            {m.id(), tipo, nombre, precio, unidad});
    }

    // Desc, Importe, Kg, Cab, Vientre, Ha, Porc, Tipo of every row.
    static QList<QStringList> Filas(const MemoryDataSet& vt) {
        QList<QStringList> filas;
        if (!vt.active()) return filas;
        for (int r = 0; r < vt.recordCount(); ++r) {
            QStringList f;
            for (const char* c : {"Desc", "Importe", "Kg", "Cab", "Vientre", "Ha", "Porc", "Tipo"})
                f << vt.valueAt(r, vt.fieldByName(c)->index()).toString();
            filas << f;
        }
        return filas;
    }

    // X, XKG, XCAB, XVIENTRE, XHA, XPORC.
    QStringList Totales(const char* x) const {
        QStringList t;
        for (const char* s : {"", "KG", "CAB", "VIENTRE", "HA", "PORC"})
            t << fr.variable(QLatin1String(x) + QLatin1String(s));
        return t;
    }

    // The texts printed on the line that starts with `primero`, left to right (empty cells
    // included); empty when no text reads `primero`.
    static QStringList Renglon(const PreparedPage& p, const QString& primero) {
        const TextItem* inicio = nullptr;
        for (const TextItem& t : p.texts)
            if (t.text == primero) inicio = &t;
        if (!inicio) return {};
        QList<const TextItem*> linea;
        for (const TextItem& t : p.texts)
            if (qAbs(t.rect.top() - inicio->rect.top()) < 0.01) linea << &t;
        std::sort(linea.begin(), linea.end(),
                  [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList r;
        for (const TextItem* t : linea) r << t->text;
        return r;
    }
    static double Arriba(const PreparedPage& p, const QString& texto) {
        for (const TextItem& t : p.texts)
            if (t.text == texto) return t.rect.top();
        ADD_FAILURE() << texto.toStdString();
        return -1;
    }

    // Where a text's ink lies on the paper (mm): as the painter sets it in its box, one line.
    static QRectF Tinta(const TextItem& t) {
        static QImage lienzo(10, 10, QImage::Format_RGB32);
        const double porMm = 10;
        QFontMetricsF fm(reportFont(t.font, porMm, &lienzo), &lienzo);
        const QRectF caja = t.rect.adjusted(0.5, 0.25, -0.5, 0);
        const QString texto =
            t.elide ? fm.elidedText(t.text, Qt::ElideRight, caja.width() * porMm) : t.text;
        const double ancho = fm.horizontalAdvance(texto) / porMm;
        const double alto = fm.height() / porMm;
        const double x = t.align == HAlign::Right    ? caja.right() - ancho
                         : t.align == HAlign::Center ? caja.center().x() - ancho / 2
                                                     : caja.left();
        const double y = t.valign == VAlign::Bottom ? caja.bottom() - alto : caja.top();
        return QRectF(x, y, ancho, alto);
    }

    // Every text inside the printable area and clear of every other text.
    static void EsPaginaOrdenada(const PreparedDocument& doc) {
        const QRectF imprimible(10, 10, 190, 277);
        for (int n = 0; n < doc.pageCount(); ++n) {
            QVector<std::pair<QRectF, QString>> tintas;
            for (const TextItem& t : doc.pages[n].texts)
                if (!t.text.isEmpty()) tintas.append({Tinta(t), t.text});
            for (int i = 0; i < tintas.size(); ++i) {
                const auto& [a, texto] = tintas[i];
                EXPECT_TRUE(imprimible.contains(a))
                    << "page " << n + 1 << ": " << texto.toStdString();
                for (int j = i + 1; j < tintas.size(); ++j)
                    if (a.intersects(tintas[j].first))
                        ADD_FAILURE() << "page " << n + 1 << ": " << texto.toStdString() << " over "
                                      << tintas[j].second.toStdString();
            }
        }
    }
};
