#pragma once
// The checks of a prepared document that no text runs into another, nor a mark into a bar or a
// pie, nor a pie's leader line through a text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <utility>

#include "platform/report/ChartPainter.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PreparedDocument.h"
#include "platform/report/TextFit.h"
#include "platform/report/TextMetrics.h"

// Where the memo's ink lies across the page (mm, left and right) when its page is drawn at
// porMm device units a millimetre: the memo drawn alone on a strip of the page about its box.
inline std::pair<double, double> TintaDibujada(const TextItem& t, const QSizeF& papel,
                                               double porMm) {
    constexpr double margen = 2;  // mm above and below the box
    PreparedPage solo;
    solo.texts = {t};
    QImage tira(
        (QSizeF(papel.width(), t.rect.height() + 2 * margen) * porMm).toSize() + QSize(1, 1),
        QImage::Format_RGB32);
    tira.fill(Qt::white);
    QPainter p(&tira);
    PagePainter::paint(p, solo, QPointF(0, (margen - t.rect.top()) * porMm), porMm);
    p.end();
    int izquierda = tira.width(), derecha = -1;
    for (int y = 0; y < tira.height(); ++y) {
        const QRgb* fila = reinterpret_cast<const QRgb*>(tira.constScanLine(y));
        for (int x = 0; x < tira.width(); ++x)
            if (qGray(fila[x]) < 192) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x + 1);
            }
    }
    return {izquierda / porMm, derecha / porMm};
}

// The preview's zooms on a screen of 96 dots per inch at which the memos are drawn to check
// that each comes out where it was measured: the font engine sets glyphs at whole pixel sizes,
// coarse there.
inline constexpr double kZoomsDibujo[] = {0.75, 1.0};

// Every memo of the page drawn in the preview at kZoomsDibujo lies across its line where its
// measured ink does (textInk), give or take a device pixel, so that texts kept a blank apart
// stay apart on the screen too. Failures name `donde`, the page and the text.
inline void ExpectDibujadosComoMedidos(const PreparedPage& page, const std::string& donde) {
    for (const TextItem& t : page.texts) {
        if (t.text.trimmed().isEmpty()) continue;
        const QRectF medido = textInk(t);
        for (double zoom : kZoomsDibujo) {
            const double porMm = zoom * 96 / 25.4;
            const auto [izquierda, derecha] = TintaDibujada(t, page.size(), porMm);
            const double pixel = 1 / porMm;
            if (izquierda < medido.left() - pixel || derecha > medido.right() + pixel)
                ADD_FAILURE() << donde << ": \"" << t.text.toStdString() << "\" at zoom "
                              << zoom * 100 << " % is drawn from " << izquierda << " to " << derecha
                              << " mm, measured from " << medido.left() << " to " << medido.right();
        }
    }
}

// Every text of every page (memos and the charts' numbers, labels and marks) lies on its page,
// and a text on another's line (their heights overlap) keeps at least a blank of the smaller
// font away from it, also as the memos are drawn on the screen (ExpectDibujadosComoMedidos).
// Failures name `donde`, the page and the two texts. Answers how many texts were looked at.
inline int ExpectTextosSeparados(const PreparedDocument& doc, const std::string& donde) {
    int vistos = 0;
    for (int n = 0; n < doc.pageCount(); ++n) {
        const PreparedPage& page = doc.pages[n];
        ExpectDibujadosComoMedidos(page, donde + ", page " + std::to_string(n + 1));
        const QRectF papel(QPointF(0, 0), page.size());
        const QVector<TextBox> textos = textBoxes(page);
        vistos += int(textos.size());
        auto nombre = [](const TextBox& t) {
            return QStringLiteral("\"%1\"").arg(t.text).toStdString();
        };
        for (int i = 0; i < textos.size(); ++i) {
            const TextBox& a = textos[i];
            if (!papel.contains(a.rect))
                ADD_FAILURE() << donde << ", page " << n + 1 << ": " << nombre(a)
                              << " leaves the page";
            for (int j = i + 1; j < textos.size(); ++j) {
                const TextBox& b = textos[j];
                const bool mismaLinea =
                    a.rect.top() < b.rect.bottom() && b.rect.top() < a.rect.bottom();
                if (!mismaLinea) continue;
                const double hueco =
                    std::max(b.rect.left() - a.rect.right(), a.rect.left() - b.rect.right());
                const double blanco =
                    std::min(textmetrics::blank(a.font), textmetrics::blank(b.font));
                if (hueco < blanco - 1e-6)
                    ADD_FAILURE() << donde << ", page " << n + 1 << ": " << nombre(a) << " and "
                                  << nombre(b) << " are " << hueco << " mm apart";
            }
        }
    }
    return vistos;
}

// Where the chart put its texts, bars and pie when drawn at two device units a millimetre.
inline ChartPlacement Puesto(const ChartItem& c) {
    constexpr double porMm = 2;
    QImage lienzo((c.rect.size() * porMm).toSize() + QSize(1, 1), QImage::Format_RGB32);
    QPainter p(&lienzo);
    ChartPlacement puesto;
    ChartPainter::paint(p, c.chart, QRectF(QPointF(), c.rect.size() * porMm), porMm, c.locale,
                        &puesto);
    return puesto;
}

// No mark of a bar chart touches a bar of another category than its own bar's, of whatever
// series. Answers how many marks were looked at.
inline int ExpectMarcasJuntoASuBarra(const PreparedDocument& doc, const std::string& donde) {
    int vistas = 0;
    for (int n = 0; n < doc.pageCount(); ++n)
        for (const ChartItem& c : doc.pages[n].charts) {
            const ChartPlacement puesto = Puesto(c);
            for (int i = 0; i < puesto.marks.size(); ++i) {
                const int propia = puesto.markBars.value(i, -1);
                if (propia < 0) continue;  // a slice's
                ++vistas;
                for (int j = 0; j < puesto.bars.size(); ++j)
                    if (puesto.bars[j].point != puesto.bars[propia].point &&
                        puesto.bars[j].outline.intersects(QPolygonF(puesto.marks[i])))
                        ADD_FAILURE()
                            << donde << ", page " << n + 1 << ": the mark of bar "
                            << puesto.bars[propia].point << " of series "
                            << puesto.bars[propia].series << " covers bar " << puesto.bars[j].point
                            << " of series " << puesto.bars[j].series;
            }
        }
    return vistas;
}

// Whether the segment passes through the inside of box (running along an edge does not).
inline bool CruzaCaja(const QLineF& segmento, const QRectF& caja) {
    if (!QRectF(segmento.p1(), segmento.p2()).normalized().intersects(caja)) return false;
    const int pasos = std::max(1, int(segmento.length() * 50));
    for (int k = 0; k <= pasos; ++k) {
        const QPointF p = segmento.pointAt(double(k) / pasos);
        if (p.x() > caja.left() && p.x() < caja.right() && p.y() > caja.top() &&
            p.y() < caja.bottom())
            return true;
    }
    return false;
}

// No mark of a pie lies on the pie (its top or its wall) or on another mark, and no leader line
// runs through another mark, the title or a label. Answers how many pie marks were looked at.
inline int ExpectMarcasFueraDeLaTorta(const PreparedDocument& doc, const std::string& donde) {
    int vistas = 0;
    for (int n = 0; n < doc.pageCount(); ++n)
        for (const ChartItem& c : doc.pages[n].charts) {
            if (c.chart.kind != ChartKind::Pie) continue;
            const ChartPlacement puesto = Puesto(c);
            QVector<QRectF> textos = puesto.marks + puesto.labels;
            textos << puesto.title;
            const std::string lugar = donde + ", page " + std::to_string(n + 1) + ", ";
            for (int i = 0; i < puesto.marks.size(); ++i) {
                ++vistas;
                const QRectF& marca = puesto.marks[i];
                EXPECT_FALSE(puesto.pie.intersects(marca))
                    << lugar << "mark " << i << " on the pie";
                for (int j = i + 1; j < puesto.marks.size(); ++j)
                    EXPECT_FALSE(marca.intersects(puesto.marks[j]))
                        << lugar << "marks " << i << " and " << j;
                const QPolygonF& linea = puesto.leaders.value(i);
                EXPECT_GE(linea.size(), 2) << lugar << "mark " << i << " without its line";
                for (int k = 0; k + 1 < linea.size(); ++k)
                    for (int j = 0; j < textos.size(); ++j) {
                        if (j == i) continue;
                        EXPECT_FALSE(CruzaCaja(QLineF(linea[k], linea[k + 1]), textos[j]))
                            << lugar << "the line of mark " << i << " crosses text " << j;
                    }
            }
        }
    return vistas;
}
