#pragma once
// The TicketBAI windows other areas open through the window registry:
//   "frmFacElectrCon"  the electronic invoicing settings (no inputs);
//   "frmTbaiHistorico" the submission history of a document: CodigoBusqueda
//                      its internal number, NombreDocumento "Tickets de
//                      Venta" (also when empty) or "Facturas de Venta";
//   "frmtbaiLore"      the LROE batches: NombreDocumento "Facturas de Venta"
//                      for the invoices', anything else the tickets'.
// All three are shown modally.

namespace brv {

void RegistrarVentanasTbai();

} // namespace brv
