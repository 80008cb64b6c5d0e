#pragma once
#include <QString>

struct ChartView;
class Report;

// What the chart sheets share: their views found by name and the fixed data they are given.

// The chart view of that name in fr's layout. Throws ReportError when the layout has none, so a
// layout that lacks a view fails with a message instead of crashing.
ChartView& BuscarGrafico(Report& fr, const QString& nombre);

// A name without the blanks and control characters around it. A ";" inside becomes ",": the
// label lists are joined by ";", and a split name would shift every later label against its
// value.
QString EtiquetaGrafico(const QString& nombre);

// The label list and the value list of one series, items joined by ";", values in the general
// form with the report's decimal separator.
class SerieGrafico {
public:
    explicit SerieGrafico(const Report& fr);

    void agregar(const QString& etiqueta, long double valor);
    bool vacia() const { return etiquetas_.isEmpty() && valores_.isEmpty(); }
    const QString& etiquetas() const { return etiquetas_; }
    const QString& valores() const { return valores_; }

    // Gives the lists to series `serie` of the view, in place of its earlier points.
    void poner(ChartView& grafico, int serie = 0) const;

private:
    const Report& fr_;
    QString etiquetas_, valores_;
};
