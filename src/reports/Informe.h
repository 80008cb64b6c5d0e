#pragma once
#include <QString>
#include <cstdint>

#include "platform/report/Layout.h"

class Report;
struct InformeContexto;
enum class IdInforme : uint8_t;

// The steps every report routine shares.

// The buttons every preview of a result offers.
constexpr PreviewButtons kBotonesVista = PreviewButton::Print | PreviewButton::Export |
                                         PreviewButton::Zoom | PreviewButton::Find |
                                         PreviewButton::PageSetup | PreviewButton::Navigator;

// First steps: the model's name in NOMBRE and the name the PDF export proposes for the report
// of that row of the report table.
void IniciarInforme(Report& fr, const InformeContexto& ctx, IdInforme id);

// Last steps: the preview's buttons; then, unless the complete report is being assembled (or
// mostrar is false: a column of the comparison), prepares and shows fr.
void TerminarInforme(Report& fr, const InformeContexto& ctx, bool mostrar = true);

// Loads a layout compiled into the program (":/reports/...") into fr. Throws ReportError.
void CargarDiseno(Report& fr, const QString& recurso);
