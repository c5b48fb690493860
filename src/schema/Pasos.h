#pragma once
// The upgrade steps of a company database, in the order the driver runs
// them. Each takes no argument and lets no error out: it asks whether its
// name is recorded, does its work when it is not and records it (see
// modActualizaciones.h).

namespace dao {
class Database;
}

namespace brv {

void CamposFace();                 // e-invoice columns of sales invoices, table ORGANISMOS
void comprueba_campos();           // centred descriptions, advertising flag, busy picture of stations
void comprueba_alias();            // wider description of attached notes
void comprueba_campos3();          // button look of families and articles
void comprueba_campos4();          // shifts, cash-closing history, rectifying invoices and others
void comprueba_campos6();          // IBAN columns
void comprueba_campos7();          // table BIC and the BIC columns
void ControlAcceso();              // staff time-clock tables
void comprueba_contra2();          // employees' time-clock code
void CamposTbai();                 // TicketBAI chaining columns, tables tbai and cadena
void qrPerso();                    // QR text switch and cut of print formats
void qrPerso2();                   // QR size and margin of print formats
void CamposTbaiFinal();            // QR and signature columns of ticket headers
void crearAplazados();             // tables Aplazados_Cabecera and Aplazados_Lineas
void compruebaHistoricoTbai();     // table Historico_tbai
void crearHistoricoLey();          // document snapshot tables
void comprueba_AmpliaRef();        // article references of 25 characters
void comprueba_CamposTbaiDatos();  // first name and surnames of the company record
void CamposTbaiFinalFactura();     // QR and signature columns of invoice headers
void CamposNumeroTBAI();           // TicketBAI invoice number of tickets and invoices
void codigosBarras();              // extra bar codes of articles
void crearBaseHistoricoLog();      // ticket-operation log table
void comprueba_LAF1();             // legal series and issue numbers
void comprueba_compuestoNue();     // issued flag of tickets, options of composite articles
void compruLogUser();              // user-event log table
void indicesCaja();                // indexes of a till's and a station's documents by date
void ampliaBarrasArticulos();      // whole references in the extra bar codes; articles by description

// The work of indicesCaja on a connection the caller holds.
void AnadirIndicesCaja(dao::Database& bd);
// The work of ampliaBarrasArticulos on a connection the caller holds.
void AmpliarBarrasArticulos(dao::Database& bd);

} // namespace brv
