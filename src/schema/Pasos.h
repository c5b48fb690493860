#pragma once
// The upgrade steps of a company database, in the order the driver runs
// them. Each takes no argument and lets no error out: it asks whether its
// name is recorded, does its work when it is not and records it (see
// modActualizaciones.h). Each answers whether its name is recorded at its end.

#include <QString>

#include <functional>

namespace dao {
class Database;
class Index;
}

namespace brv {

bool CamposFace();                 // e-invoice columns of sales invoices, table ORGANISMOS
bool comprueba_campos();           // centred descriptions, advertising flag, busy picture of stations
bool comprueba_alias();            // wider description of attached notes
bool comprueba_campos3();          // button look of families and articles
bool comprueba_campos4();          // shifts, cash-closing history, rectifying invoices and others
bool comprueba_campos6();          // IBAN columns
bool comprueba_campos7();          // table BIC and the BIC columns
bool ControlAcceso();              // staff time-clock tables
bool comprueba_contra2();          // employees' time-clock code
bool CamposTbai();                 // TicketBAI chaining columns, tables tbai and cadena
bool qrPerso();                    // QR text switch and cut of print formats
bool qrPerso2();                   // QR size and margin of print formats
bool CamposTbaiFinal();            // QR and signature columns of ticket headers
bool crearAplazados();             // tables Aplazados_Cabecera and Aplazados_Lineas
bool compruebaHistoricoTbai();     // table Historico_tbai
bool crearHistoricoLey();          // document snapshot tables
bool comprueba_AmpliaRef();        // article references of 25 characters
bool comprueba_CamposTbaiDatos();  // first name and surnames of the company record
bool CamposTbaiFinalFactura();     // QR and signature columns of invoice headers
bool CamposNumeroTBAI();           // TicketBAI invoice number of tickets and invoices
bool codigosBarras();              // extra bar codes of articles
bool crearBaseHistoricoLog();      // ticket-operation log table
bool comprueba_LAF1();             // legal series and issue numbers
bool comprueba_compuestoNue();     // issued flag of tickets, options of composite articles
bool compruLogUser();              // user-event log table
bool indicesCaja();                // indexes of a till's and a station's documents by date
bool ampliaBarrasArticulos();      // wider bar-code columns, articles indexed by description
bool crearFabricaciones();         // manufacturings and the component lines they moved
bool camposPropinaTickets();       // tip percentage and amount of ticket headers
bool crearOfertasDescuentos();     // offers table, discount grid with its row
bool crearArticulosPorFamilias();  // further families of articles, articles indexed by family
bool cifrarCodigosFichaje();       // employees' clock codes widened and kept in their one-way form
bool indicesEmpleados();           // ticket lines by employee, tickets by date
bool vaciarContraEmpleados();      // the employees' old code column emptied
bool ticketsFacturadoVacio();      // tickets stored with an empty invoiced mark marked No
bool camposSegundaImpresora();     // print marks of the second ticket printer on ticket lines
bool crearRegistrosTbai();         // the store of the TicketBAI records
bool formaCobroRecibos();          // the method a customer receipt was collected with
bool claseFacturaEfectos();        // the invoice kind of customer receipts and ticket links
bool camposRecibosPagos();         // bank country and remarks of receipts and payments, work report of employees' payments
bool cierreTickets();              // the number of the closing that took a ticket
bool agendaHuecoUnico();           // the agenda's task table, one row per slot of the day grid
bool indicesZonas();               // customers indexed by zone
bool indicesRepresentantes();      // sales invoices and notes by agent
bool campoSuPedido();              // the supplier's own number of orders to suppliers
bool indicesCierres();             // indexes of the tickets and money records by the closing that took them
bool campoSuNota();                // the supplier's own number of purchase notes
bool claseFacturaPagos();          // the invoice kind of supplier payments
bool indicesTicketsCliente();      // a customer's tickets by number and date
bool indicesTicketsPuesto();       // a station's tickets with the columns their totals read
bool indicesTicketsClienteCifras(); // a customer's tickets with the columns their figures read
bool remesasBancarias();           // the bank files of remittances, and the one that holds each receipt
bool camposRectificativasTbai();   // legal number, rectified invoice and TicketBAI columns of rectifying sales invoices

// Adds to an existing company's tables the indexes of the base schema that
// `cuales` picks, as the base schema defines them: a table that is missing,
// or lacks one of an index's columns, gets no index; an index of the same
// name on other columns (an earlier form) is replaced.
void AnadirIndicesEsquema(dao::Database& bd, const std::function<bool(const dao::Index&)>& cuales);
// The work of indicesCaja on a connection the caller holds.
void AnadirIndicesCaja(dao::Database& bd);
// The work of indicesCierres on a connection the caller holds.
void AnadirIndicesCierres(dao::Database& bd);
// The work of indicesTicketsCliente and indicesTicketsClienteCifras on a
// connection the caller holds.
void AnadirIndicesTicketsCliente(dao::Database& bd);
// The work of indicesTicketsPuesto on a connection the caller holds.
void AnadirIndicesTicketsPuesto(dao::Database& bd);
// The work of indicesEmpleados on a connection the caller holds.
void AnadirIndicesEmpleados(dao::Database& bd);
// The work of ampliaBarrasArticulos on a connection the caller holds.
void AmpliarBarrasArticulos(dao::Database& bd);
// The work of crearFabricaciones on a connection the caller holds.
void CrearFabricaciones(dao::Database& bd);
// The work of camposPropinaTickets on a connection the caller holds.
void AnadirPropinaTickets(dao::Database& bd);
// The work of crearOfertasDescuentos on a connection the caller holds.
void CrearOfertasYDescuentos(dao::Database& bd);
// The work of crearArticulosPorFamilias on a connection the caller holds.
void CrearArticulosPorFamilias(dao::Database& bd);
// The work of cifrarCodigosFichaje on a connection the caller holds.
void CifrarCodigosFichaje(dao::Database& bd);
// The work of vaciarContraEmpleados on a connection the caller holds.
void VaciarContraEmpleados(dao::Database& bd);
// The work of ticketsFacturadoVacio on a connection the caller holds.
void MarcarTicketsSinFacturado(dao::Database& bd);
// The work of camposSegundaImpresora on a connection the caller holds.
void AnadirMarcasSegundaImpresora(dao::Database& bd);
// The work of claseFacturaEfectos on a connection the caller holds.
void AnadirClaseFactura(dao::Database& bd);
// The work of claseFacturaPagos on a connection the caller holds.
void AnadirClaseFacturaPagos(dao::Database& bd);
// The work of formaCobroRecibos on a connection the caller holds.
void AnadirFormaCobroRecibos(dao::Database& bd);
// The work of camposRecibosPagos on a connection the caller holds.
void AnadirCamposRecibosPagos(dao::Database& bd);
// The work of cierreTickets on a connection the caller holds.
void AnadirCierreTickets(dao::Database& bd);
// The work of indicesZonas on a connection the caller holds.
void AnadirIndicesZonas(dao::Database& bd);
// The work of campoSuPedido on a connection the caller holds.
void AnadirSuPedido(dao::Database& bd);
// The statement through which cierreTickets stamps the tickets of one
// earlier closing: its number, its till, the first and the last ticket of
// its ranges, and the pattern of a closing's "Documento".
QString SentenciaSelloCierreAnterior();
// The work of campoSuNota on a connection the caller holds.
void AnadirSuNota(dao::Database& bd);
// The work of camposRectificativasTbai on a connection the caller holds.
void AnadirRectificativasTbai(dao::Database& bd);
// The work of agendaHuecoUnico on the agenda database the caller holds open.
void PrepararBaseAgenda(dao::Database& agenda);
// The work of indicesRepresentantes on a connection the caller holds.
void AnadirIndicesRepresentantes(dao::Database& bd);
// The work of remesasBancarias on a connection the caller holds.
void AnadirRemesasBancarias(dao::Database& bd);

} // namespace brv
