#pragma once

class Report;
struct InformeContexto;

// Meat production, stocking and reproductive figures of the current model.
//
// nModeloID 0: the listing of its own (or its part of the complete report): NOMBRE, the PDF
// name, every variable and, unless the complete report is being assembled, the preview.
// nModeloID not 0: column nOrden (1 to 3) of the model comparison, for the model the caller has
// made current: the variables carry the column digit (SUPGAN2), MODELO<n> takes the model's
// name, nothing is shown. nModeloID -1 with nOrden 3 only empties column 3, MODELO3 included.
// Throws DataError.
void ListadoResultadosFisicos(Report& fr, const InformeContexto& ctx, int nModeloID, int nOrden);

// The variable stems of the listing, in the order they are emptied.
inline constexpr const char* kVariablesResultadosFisicos[] = {
    "SUPGAN",  "PRODTOT",  "PRODHA",  "PRODCAB",    "PRODVIENTRE", "ADP",
    "CARKG",   "CAREV",    "CAREXIS", "CAREFSTK",   "CARPM",       "REPPRENEZ",
    "REPDTT",  "REPTOROS", "REPCUT",  "PRIMERSERV", "REPREPOS",    "REPVSERV",
    "REPVPRE", "REPTM",    "REPDV",   "REPPSM",     "REPPPM"};
