// Events of the data module's datasets.
#include "data/TDM.h"

void TDM::tabComprasAfterPost(DataSet&) {
    if (ActualizarCalculos2) ActualizarCalculos2();
}
