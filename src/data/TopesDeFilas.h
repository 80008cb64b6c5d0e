#pragma once
#include <QtGlobal>
#include <optional>

// The most forage rows (supplements included), and the most costs, a model may have: far more
// than any grid is typed, and few enough that each report of the model opens within seconds
// (the window reads a model's rows whole). The grids start no row past it, and a restore
// refuses a backup past it.
inline constexpr int kFilasPorModelo = 20000;

// The most rows a database may hold in all its tables: three times the rows of 10,000 models,
// the largest database the program is measured with; past it a restore would take more than a
// few seconds. The grids and the model commands add no row past it, and a restore refuses a
// backup past it.
inline constexpr qint64 kFilasMaximas = 1000000;

// A count of rows kept from one real count on: each row taken raises it, a row gone leaves it
// high, so it never says less than there is. Counted again only where it would refuse.
class CuentaDeFilas {
public:
    // Takes `nuevas` rows when they fit under `tope`; false (and nothing taken) otherwise.
    template <typename Contar>
    bool Tomar(qint64 nuevas, qint64 tope, Contar contar) {
        if (!filas_ || *filas_ + nuevas > tope) filas_ = contar();
        if (*filas_ + nuevas > tope) return false;
        *filas_ += nuevas;
        return true;
    }
    void Olvidar() { filas_.reset(); }

private:
    std::optional<qint64> filas_;
};
