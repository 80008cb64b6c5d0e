// Readers of the model's rates and the shares of the breeding herd.
#include <cmath>

#include "data/Reposicion.h"
#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"

using precision::Cifra;
using precision::Resultado;
using precision::Simple;

Calculos::Calculos(TDM& dm, const TotalesCorrientes& totales, IndiceEdadServicio indice)
    : dm_(dm), totales_(totales), indice_(std::move(indice)) {}

// The field behind the design page's edit: what the user typed and left counts before it is
// stored.
float Calculos::LeerCampo(Dato columna) { return Simple(dm_.ValorDato(columna)); }

float Calculos::LeerPorcPrenez() { return LeerCampo(Dato::PorcPrenez); }
float Calculos::LeerPorcDTT() { return LeerCampo(Dato::PorcDTT); }
float Calculos::LeerPorcCUT() { return LeerCampo(Dato::PorcCUT); }
float Calculos::LeerMortandad() { return LeerCampo(Dato::Mortandad); }
float Calculos::LeerPorcToros() { return LeerCampo(Dato::PorcToros); }
float Calculos::LeerVidaToros() { return LeerCampo(Dato::VidaToros); }
float Calculos::LeerPorcVtaVaq() { return LeerCampo(Dato::PorcVtaVaq); }
float Calculos::LeerCompraVaq() { return LeerCampo(Dato::CompraVac); }
float Calculos::LeerRepConTer() { return LeerCampo(Dato::RepConTer); }

int Calculos::IndiceEdad() {
    int i = -1;
    if (indice_) {
        i = indice_();
    } else {
        SqlDataSet& datos = *dm_.tabDatos;
        if (datos.active() && !datos.isEmpty()) {
            Field* f = datos.fieldByName(NombreDato(Dato::EdadServicio));
            if (!f->isNull()) i = f->asInteger();
        }
    }
    // A selector shows no item for an index it does not hold.
    return (i >= EdadServicio15 && i <= EdadServicio32) ? i : -1;
}

uint8_t Calculos::CategoriaEdadServicio() { return uint8_t(IndiceEdad() + 1); }

float Calculos::PorcentajeVacias() { return Resultado(100.0L - LeerPorcPrenez()); }

float Calculos::PorcentajeNoDestetan() { return Resultado(100.0L - LeerPorcDTT()); }

float Calculos::PorcentajeVacasCC() { return LeerPorcDTT(); }

float Calculos::PorcentajeTerneras() { return Resultado((long double)LeerPorcDTT() / 2); }

// Both rates straight from their fields (double), not through the single-precision readers.
float Calculos::PorcentajeVacasCUT() {
    const long double prenez = dm_.ValorDato(Dato::PorcPrenez);
    const long double cut = dm_.ValorDato(Dato::PorcCUT);
    return Resultado(prenez * cut / 100);
}

float Calculos::PorcentajeReponer() {
    return PorcentajeReponerDe(LeerPorcDTT(), LeerMortandad(), LeerPorcCUT());
}

float Calculos::PorcentajeReposicionPropia() {
    return Resultado((long double)LeerRepConTer() / 100 * Cifra(PorcentajeReponer()));
}

float Calculos::DiferenciaReposicion() {
    return Resultado((long double)Cifra(PorcentajeReposicionPropia()) - Cifra(PorcentajeReponer()));
}

// Not clamped: negative when the heifers bought exceed the uncovered replacement.
float Calculos::PorcentajeSegundoServicio() {
    const float d = Cifra(DiferenciaReposicion());
    if (d > 0) return 0;
    return Resultado(std::fabs((long double)d) - LeerCompraVaq());
}

float Calculos::PorcentajeCategoria(uint8_t k) {
    switch (k) {
        case 0:
            return LeerPorcToros();
        case 1:
            return PorcentajeVacasCC();
        case 2:
            return PorcentajeReposicionPropia();
        case 3:
            return IndiceEdad() >= EdadServicio24 ? PorcentajeReposicionPropia() : 0.0f;
        case 4:
            return IndiceEdad() >= EdadServicio32 ? PorcentajeReposicionPropia() : 0.0f;
        case 5: {
            // The whole uncovered replacement: purchases are not subtracted here.
            const float d = Cifra(DiferenciaReposicion());
            return d > 0 ? 0.0f : Resultado(std::fabs(d));
        }
        case 6: {
            const float buenas = Cifra(PorcentajeCategoria(5));
            return Resultado((100.0L - LeerPorcDTT()) - buenas);
        }
        case 7:
            return PorcentajeVacasCUT();
        default:
            return 0;
    }
}
