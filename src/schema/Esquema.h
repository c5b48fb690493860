#pragma once
// The base schema: every table of a company database ("MODELO.MDB"), of the
// users database and of the agenda database, one definition per owning area.
// Creating the template builds them all; the named upgrade steps then run on
// top of it.
//
// Each area adds a function below that returns its tables and lists it in
// TablasEmpresa() (Esquema.cpp). The first index of a table is its key: the
// shared key, field and numbering routines seek and number by it.

#include "platform/dao/Dao.h"

#include <initializer_list>
#include <vector>

namespace brv::esquema {

// Width of an employee's clock code column: room for the salted one-way
// form the code is kept in (the hashing library's longest string).
inline constexpr int kAnchoCodigoFichaje = 128;

// Column builders (Jet types).
dao::Field Texto(const QString& nombre, int tamano, bool permiteVacio = true);
dao::Field Memo(const QString& nombre);
dao::Field SiNo(const QString& nombre);
dao::Field Byte(const QString& nombre);
dao::Field Entero(const QString& nombre);      // 16-bit
dao::Field Largo(const QString& nombre);       // 32-bit
dao::Field Contador(const QString& nombre);    // 32-bit auto-increment
dao::Field Simple(const QString& nombre);      // stored as double: see ARCHITECTURE
dao::Field Doble(const QString& nombre);
dao::Field Moneda(const QString& nombre);
dao::Field Fecha(const QString& nombre);
dao::Field ConDefecto(dao::Field campo, const QString& valorPorDefecto);

// Index builders.
dao::Index Clave(const QString& nombre, const QStringList& campos);   // primary key
dao::Index Unico(const QString& nombre, const QStringList& campos);
dao::Index Indice(const QString& nombre, const QStringList& campos);

dao::TableDef Tabla(const QString& nombre, std::initializer_list<dao::Field> campos,
                    std::initializer_list<dao::Index> indices = {});
dao::TableDef Tabla(const QString& nombre, const std::vector<dao::Field>& campos,
                    const std::vector<dao::Index>& indices);

// Tables by owning area.
std::vector<dao::TableDef> TablasNucleo();       // company record, tax types, numbering, logs...
std::vector<dao::TableDef> TablasArticulos();    // articles, their sizes and colours, composite articles
dao::TableDef TablaFabricaciones();             // manufacturings of composite articles
dao::TableDef TablaComponentesFabricaciones(); // the component lines each one moved
dao::TableDef TablaArticulosPorFamilias();     // the further families of an article
dao::TableDef TablaRegistrosTbai();            // the TicketBAI records of issued tickets and invoices
dao::TableDef TablaRemesasBancarias();         // the bank files of direct-debit remittances
// The column of a customer receipt that names the remittance whose bank
// file holds it ("Numero Remesa"; null while none has).
dao::Field NumeroRemesaRecibo();
// The width of a record's document kind in it (RegistrosTbai.Clase).
inline constexpr int kAnchoClaseTbai = 40;
std::vector<dao::TableDef> TablasClientes();     // customers
std::vector<dao::TableDef> TablasMaestros();     // suppliers, agents, zones, employees, tills, families, cash records
std::vector<dao::TableDef> TablasActualizacion(); // the record of upgrade steps
std::vector<dao::TableDef> TablasDocumentos();   // document headers and lines, instalments
std::vector<dao::TableDef> TablasCobrosPagos();  // payment methods and their instalments
std::vector<dao::TableDef> TablasConversion();   // documents made by conversion and their source
std::vector<dao::TableDef> TablasFormatosImpresion(); // print formats and their elements
std::vector<dao::TableDef> TablasAnotaciones();  // notes attached to master records
std::vector<dao::TableDef> TablasAgendaTelefonos(); // agenda database: phone book and appointments
dao::TableDef TablaAgendaHuecos();               // the appointments and blocked slots of the agenda
dao::TableDef TablaTareasAgenda();               // the general tasks of each day
dao::TableDef TablaHorasAgenda();                // the hours the agenda's days are laid out on
std::vector<dao::TableDef> TablasSeries();       // legal invoice series
std::vector<dao::TableDef> TablasPuntoVenta();   // predefined notes of the point of sale
std::vector<dao::TableDef> TablasOfertas();      // offers and the default discount grid
// The width of the kind a series numbers (SeriesFacturacion.Documento).
inline constexpr int kAnchoDocumentoSerie = 40;
// Adds the legal series, number and issued mark, with their unique index,
// to the ticket, sales-invoice and rectifying sales-invoice headers among
// the tables.
void AnadirCamposEmision(std::vector<dao::TableDef>& tablas);
// The name of that unique index over series and number.
QString IndiceSerieNumeroEmision();

// The print marks of the second ticket printer on the ticket lines: whether
// the line was printed there, and the quantity printed there so far.
dao::Field MarcaSegundaImpresora();     // "Impreso2"
dao::Field CantidadSegundaImpresora();  // "CantidadImpresa2"
// The invoice kind of a receipt or ticket link in the tables sales invoices
// and rectifying sales invoices share, or of a payment in the table purchase
// and rectifying purchase invoices share (kCampoClaseFactura,
// ClasesDocumento.h), with the table's default kind.
dao::Field ClaseFactura(const QString& defecto);

// Every table of a company database.
std::vector<dao::TableDef> TablasEmpresa();
// The users database "USUARIOS.MDB" and the agenda database "AGENDA.MDB".
std::vector<dao::TableDef> TablasUsuarios();
// The right codes of the users database, one yes/no column of "Usuarios" each.
const QStringList& CodigosPermiso();
std::vector<dao::TableDef> TablasAgenda();

// Creates the tables that the database lacks (a table that exists is left as it is).
void CrearTablas(dao::Database& bd, const std::vector<dao::TableDef>& tablas);

} // namespace brv::esquema
