#pragma once

class Report;
struct InformeContexto;

// The yearly structure costs of the current model item by item into vtRepCostos (the
// production costs listing's table, kDatosRepCostos), their total into fr's variables; unless
// the complete report is being assembled, shows it. Throws DataError.
void ListadoGastosEstructura(Report& fr, const InformeContexto& ctx);
