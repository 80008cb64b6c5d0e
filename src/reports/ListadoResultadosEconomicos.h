#pragma once

class Report;
struct InformeContexto;

// The gross margin account down to the net margin, the capital and six indicators of the
// current model, each line as a total and per kg produced, head, breeding female and livestock
// hectare.
//
// nModeloID 0: the listing of its own (or its part of the complete report): NOMBRE, the PDF
// name, every variable and, unless the complete report is being assembled, the preview.
// nModeloID not 0: column nOrden (1 to 3) of the model comparison, for the model the caller has
// made current: every variable carries the column digit (TOTMB2, NOMBRE2), nothing is shown.
// nModeloID -1 with nOrden 3 only empties column 3 (and sets NOMBRE3). Throws DataError.
void ListadoResultadosEconomicos(Report& fr, const InformeContexto& ctx, int nModeloID, int nOrden);

// The twelve line codes, the five column stems and the six indicators, in the order they are
// emptied (line by line, then the indicators).
extern const char* const kLineasResultadosEco[12];
extern const char* const kColumnasResultadosEco[5];
extern const char* const kIndicadoresResultadosEco[6];
