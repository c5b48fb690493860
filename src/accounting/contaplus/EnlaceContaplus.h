#pragma once
// The ContaPlus link: its settings (section "ContaPlus"), the four kinds of
// document it hands over, the one-line summary of a document of a range,
// and the transfer run that fills the package's journal "XDIARIO.DBF" and
// subaccount file "XSUBCTA.DBF" (working files in the program folder) and
// copies them into the link folder as "XDIARIO-enlace.DBF" and
// "XSUBCTA-enlace.DBF".
//
// A transfer is all or nothing. Every entry is built in memory first; only
// when every document of the range is written are the new files put in
// the place of the working files and of the copies, inside the one
// transaction that marks the invoices transferred, so that a failure
// anywhere (a document whose entry cannot be written, a missing link
// folder, a file that cannot be replaced, the marks) leaves the files, the
// copies and the marks as they were, and names what failed. One run at a
// time: a second one, in this program or another, waits for none and is
// refused; a run that ends in any way, killed too, lets the next one go.

#include "accounting/contaplus/AsientosContaplus.h"
#include "platform/dao/Dao.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace brv::contaplus {

// The kinds of document, in the order the window lists them.
enum class ClaseEnlace { FacturasVenta, FacturasCompra, RecibosClientes, PagosProveedores };

struct DatosClaseEnlace {
    ClaseEnlace clase;
    QString texto;        // "Facturas de Venta"
    QString tabla;        // the table of the documents ("Cabecera Facturas de Venta")
    QString campoNumero;  // its number column ("Numero")
    QString campoNombre;  // the column the search puts in the summary label ("Fecha")
    QString campoPersona; // "Cliente" or "Proveedor"
    QString tablaPersona; // "Clientes" or "Proveedores"
};
const std::array<DatosClaseEnlace, 4>& ClasesEnlace();
const DatosClaseEnlace* ClaseEnlaceDeTexto(const QString& texto);
bool EsFactura(ClaseEnlace clase);

// The window's configuration fields 0 to 9: caption, setting key, default
// (field 0 defaults to the program folder), most characters (0: no limit).
struct CampoEnlace {
    const char* etiqueta;
    const char* clave;
    const char* defecto;
    int longitud;
};
const std::array<CampoEnlace, 10>& CamposOpcionesEnlace();
inline const QString kSeccionEnlace = QStringLiteral("ContaPlus");
// The program folder as the link folder's default, ending in the separator.
QString CarpetaEnlacePorDefecto();
// The ten settings as stored; an absent or empty one gives its default.
std::array<QString, 10> LeerOpcionesEnlace();
// Stores the ten texts as they stand.
void EscribirOpcionesEnlace(const std::array<QString, 10>& valores);
// The account definitions of fields 1 to 9.
CuentasEnlace CuentasDeOpciones(const std::array<QString, 10>& valores);

// Customers and suppliers looked up by code on their first index, each
// table opened once and each code read once for the reader's life (a run
// reads the same customers again and again).
class PersonasEnlace {
public:
    explicit PersonasEnlace(dao::Database& bd) : bd_(bd) {}
    // Nothing when the code is null or no record has it.
    std::optional<PersonaEnlace> buscar(bool proveedor, const QVariant& codigo);

private:
    dao::Database& bd_;
    dao::Recordset clientes_, proveedores_;
    QHash<QString, std::optional<PersonaEnlace>> leidos_[2];
};

// The working files and the copies.
inline const QString kDiario = QStringLiteral("XDIARIO.DBF");
inline const QString kSubcuentas = QStringLiteral("XSUBCTA.DBF");
inline const QString kDiarioEnlace = QStringLiteral("XDIARIO-enlace.DBF");
inline const QString kSubcuentasEnlace = QStringLiteral("XSUBCTA-enlace.DBF");
// The file of that name in the folder, whatever the letter case it was
// saved with; the name in the folder when there is none.
QString FicheroEnCarpeta(const QString& carpeta, const QString& nombre);
// Opens both working files of the folder and checks that they carry the
// fields the entries write; throws naming the file and the field.
void ComprobarFicherosTrabajo(const QString& carpeta);
// A working file of the folder, opened as it stands. One that is not there
// (on a fresh installation ContaPlus has not put them there yet) is refused
// with TextoFicheroTrabajoAusente.
dbase::TablaDbase AbrirFicheroTrabajo(const QString& carpeta, const QString& nombre);
// Why a working file is missing and what to do: the link writes into the
// package's own files, which the package creates, in the program's data
// folder (named, with where it is set), and the link folder of the copies
// is chosen in the window.
QString TextoFicheroTrabajoAusente(const QString& carpeta, const QString& nombre);

// The summary that the label beside a range field shows for the document
// of that number; whatever could be composed when a lookup fails. Runs on
// the open company.
QString ResumenDocumentoEnlace(ClaseEnlace clase, const QString& numero);

// How many invoices of the range carry the transfer mark already (0 for
// receipts and payments, which carry none).
int FacturasYaTraspasadas(dao::Database& bd, ClaseEnlace clase, qint32 desde, qint32 hasta);
// The question before a run: "¿Confirma el inicio del proceso?", with how
// many of the range were transferred before.
QString PreguntaInicioEnlace(ClaseEnlace clase, int yaTraspasadas);

struct PeticionEnlace {
    ClaseEnlace clase = ClaseEnlace::FacturasVenta;
    qint32 desde = 0, hasta = 0;
    CuentasEnlace cuentas;
    QString carpetaEnlace;  // field 0; empty: no copies
    QString carpetaTrabajo; // the folder of the working files (the program folder)
};

// Runs the transfer and gives how many documents went over. Throws
// ErrorNumerado when anything fails, having changed nothing.
int TraspasarContaplus(dao::Database& bd, const AjustesImportes& ajustes, const PeticionEnlace& peticion);

// The message at the end of a run.
QString TextoFinEnlace(int traspasados, ClaseEnlace clase);

// For tests: called after every step of the replacement of the files at
// the end of a run (the copy of an old file kept aside, a new file put in
// its place, an old one put back), with the step's name and the file, while
// the files stand as a stop there would leave them. What it throws fails
// the run at that step. An empty function calls nothing.
void FijarPasoSustitucion(std::function<void(const QString& paso)> paso);

} // namespace brv::contaplus
