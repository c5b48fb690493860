#pragma once
// The a3 and ContaSol exports: the sheets the two packages import
// (customers CLI, suppliers PRO, accounts master MAE, journal APU,
// receivables EFC, payables EFP, output and input VAT IVR and IVS, and for
// a3 the sales and purchase invoice listings ventas and compras), each
// built as a table of cells and written as an .xls workbook into the link
// folder.
//
// Each sheet is a list of columns (header text and the rule that gives the
// row's value), so a layout reads as data. Cells keep their kind: a text
// stays text (codes, subaccounts, postal codes and names, "1-2-3"
// included, and a tab inside a name stays inside its cell), figures are
// numbers and only the date columns hold dates; the forms the two packages
// differ in (amounts grouped with two decimals or plain, dates day first
// or month first) are the cells' number formats.
//
// The figures and the tax breakdown of every invoice come from the one
// totals engine, the invoices of a range read in one pass. Every sheet
// only reads the company; a run writes the whole file or none, and says
// why when it writes none.

#include "platform/dao/Dao.h"
#include "platform/office/HojaXlsx.h"
#include "printing/modTotales.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace brv::hojas {

enum class Paquete { A3, ContaSol };

// The window's fields 0 to 10: caption, setting key, default (field 0
// defaults to the program folder), most characters.
struct CampoHojas {
    const char* etiqueta;
    const char* clave;
    const char* defecto;
    int longitud;
};
const std::array<CampoHojas, 11>& CamposOpcionesHojas();
// The settings section of each package: "a3" or "ContaSol".
QString SeccionHojas(Paquete paquete);
// The eleven settings as stored; an absent or empty one gives its default.
std::array<QString, 11> LeerOpcionesHojas(Paquete paquete);
// Stores the eleven texts as they stand.
void EscribirOpcionesHojas(Paquete paquete, const std::array<QString, 11>& valores);

// The subaccount of a customer or supplier: the root, as many "0" as make
// it `nivel` characters long (the number at the start of that text), then
// the code. A code that does not fit the level is refused, naming it.
QString calSubcu(const QString& nivel, const QString& raiz, const QString& codigo);
// The sales listing's rule: `codigo` itself is filled with zeros on the
// left when root and code fit the level (a level read rounded to the
// nearest whole number); a code that does not fit stays as it is. The
// result is the root followed by the code as it now stands.
QString rellenarSub(const QString& nivel, const QString& prefijo, QString& codigo);

// The sheets, in the order of the buttons.
enum class Hoja {
    Clientes,
    Proveedores,
    Maestros,
    Apuntes,
    EfectosCobrar,
    EfectosPagar,
    IvaRepercutido,
    IvaSoportado,
    ListadoVentas,
    ListadoCompras
};
// "CLI.xls", "PRO.xls"…
QString FicheroHoja(Hoja hoja);

// What a sheet reads of its window.
struct DatosHojas {
    Paquete paquete = Paquete::A3;
    std::array<QString, 15> campo; // bdCampo 0 to 14 (11 to 14: a3's number ranges)
    QDate desde, hasta;            // the date range of the journal and VAT sheets
    AjustesImportes ajustes;
};

// The sheet's cells, header row first; nothing when the selection is empty
// and the sheet writes no file. Throws ErrorNumerado when a row cannot be
// built (a code that does not fit its subaccount, an invoice whose entry
// does not balance, a failed read), naming the record.
std::optional<TablaHoja> ConstruirHoja(dao::Database& bd, Hoja hoja, const DatosHojas& datos);

// Writes the cells as the .xls workbook `ruta`: an .xlsx workbook made
// first, then converted by LibreOffice. False, and `motivo` says why, when
// the file could not be written.
bool EscribirLibroXls(const QString& ruta, const TablaHoja& celdas, QString* motivo);

struct ResultadoHoja {
    QString ruta;       // the file the sheet goes to
    bool escrito = false;
    bool sinDatos = false; // nothing to write: the selection was empty
    QString motivo;     // why it was not written (empty when it was, or had nothing to write)
};
// Builds the sheet and writes it into the link folder (field 0). An
// existing file is replaced only when `reemplazar` (asked with its path)
// says so. Errors while building are thrown, as ConstruirHoja throws them.
ResultadoHoja GenerarHoja(dao::Database& bd, Hoja hoja, const DatosHojas& datos,
                          const std::function<bool(const QString& ruta)>& reemplazar,
                          TablaHoja* celdas = nullptr);

// The number formats the cells carry.
const char* FormatoImporte(int decimales); // "#,##0.00" (0 to 6 decimals)
inline constexpr const char* kFormatoGeneral = "General";

} // namespace brv::hojas
