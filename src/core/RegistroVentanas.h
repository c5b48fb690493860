#pragma once
// The record opener and the registry of window factories behind it.
//
// Core code opens record and document windows, the generic search dialog and
// the on-screen keyboard by name, but those windows live in higher areas.
// Each area registers, at start-up, one opener per window it owns; until a
// window is registered, asking for it tells the user in a plain Spanish
// message that it is not available yet, instead of failing.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace brv {

// What a record or document window receives when it is opened from here.
struct AperturaVentana {
    QString CodigoBusqueda;   // seek this code at the first activation
    QString NombreDocumento;  // the document kind, for windows that serve several
    QString AltaRapida;       // start a new record holding this code
    bool modal = false;       // the ticket screen opens modally, every other window modeless
    // Inputs of the menu commands, handed to windows that have them.
    QString tabla;            // the table, for windows that serve several
    int modelo = 0;           // mode or report number; 0: none given
    int HelpContextID = 0;    // help context; 0: the window keeps its own
    qint32 CajaActual = 0;    // the till in use
    bool libre = false;       // a free top-level window rather than a child of the main window
    // Inputs of the list, report and label windows.
    QString tabla2;               // the document kind when `tabla` is its header table
    QString ficheropersonalizado; // full path of a saved custom-list file
    QString tipo;                 // "Ventas"/"Compras", "Cliente"/"Proveedor"
    QString clase;                // "Empleados": the count by employees
    QString CompraVenta;          // "Venta" or "Compra"
    QString modeloTexto;          // a mode given as text ("Familia")
    QString DestinatarioInicio;   // the SMS window's first recipient (a telephone number)
    QString NumeroDocumento;      // the label window's document: series digits and counter digits
    // Filled, when not null, with the modal window's Entrada once it has closed.
    bool* Entrada = nullptr;
};

// Creates the window, hands it the inputs and shows it.
using AbridorVentana = std::function<void(const AperturaVentana&)>;

void RegistrarVentana(const QString& nombre, AbridorVentana abridor);
// Opens the window registered under the name; one not registered yet is
// announced with TextoVentanaNoDisponible. Answers whether it was opened;
// the window's own failures reach the caller.
bool AbrirVentanaRegistrada(const QString& nombre, const AperturaVentana& datos);
bool VentanaRegistrada(const QString& nombre);
// The names of every registered window, in alphabetical order.
QStringList VentanasRegistradas();
// Forgets every registration (tests).
void OlvidarVentanas();

// The generic search dialog frmBuscar: its inputs and outputs.
struct PeticionBusqueda {
    QString tabla;
    QString Campo1;
    QString Campo2;
    bool Actualiza = false;
    QString CampoBusqueda;
    bool SeleccionMultiple = false;
    bool SoloCompuestos = false;
};
struct ResultadoBusqueda {
    bool Eleccion = false;
    QString Resultado1;
    QString Resultado2;
};
using Buscador = std::function<ResultadoBusqueda(const PeticionBusqueda&)>;
void RegistrarBuscador(Buscador buscador);
// Shows the search dialog; without one registered, says so and gives no choice.
ResultadoBusqueda MostrarBusqueda(const PeticionBusqueda& peticion);

// The on-screen keyboard frmTeclado: modelo 1 masks the text (passwords),
// 2 is the plain keyboard. Gives the accepted text, nothing when cancelled.
using TecladoPantalla = std::function<std::optional<QString>(int modelo, const QString& textoInicial)>;
void RegistrarTeclado(TecladoPantalla teclado);
std::optional<QString> MostrarTeclado(int modelo, const QString& textoInicial);

// The norm 19 bank file of customer receipts, which the labels window
// writes in its bank-file mode ("Recibos de Clientes"): its inputs are the
// window's range of receipt numbers, the state chosen ("Todos" for every
// one), the destination folder, the file's currency and the window's
// caption, which titles the writer's boxes. The treasury registers the
// writer at start-up.
struct PeticionNorma19 {
    QString desde, hasta;  // first and last receipt number, as typed
    QString estado;        // "Todos", "Pagado", "Pendiente"
    QString carpeta;       // the destination folder
    bool pesetas = false;  // the file in pesetas (the company's main currency is 1), else in euros
    QString titulo;        // "Disco para Bancos según norma 19"
};
using DiscoNorma19 = std::function<void(const PeticionNorma19&)>;
void RegistrarDiscoNorma19(DiscoNorma19 escritor);
// Runs the registered writer; without one, says it is not available and
// answers false.
bool genera_disco_norma19(const PeticionNorma19& peticion);

// The window that a name opens: "frmTicketVentas" opens the ticket screen
// and "frmCajas" the tills window; "" for a name the opener does not know.
QString VentanaDeFicha(const QString& nombre);
// The window that edits the records of a master table, for the quick add;
// "" for a table without one.
QString VentanaDeTabla(const QString& tabla);
// The window that edits a document kind; "" for a kind it does not know.
QString FormularioDeDocumento(const QString& claseDocumento);

// The till of the stored ticket with this number (its Caja column); for a
// number with no ticket, the till whose range holds it; 0 for a code that
// is no number. A failed read reaches the caller.
qint32 CajaDelTicket(const QString& codigo);

// Opens the named window on the code, in the document kind when one is
// given. A name outside the opener's list shows the standard error box;
// a window not yet registered says so in a message. Never throws.
void AbrirFichaRegistro(const QString& ventana, const QString& codigo, const QString& claseDocumento = QString());
// Opens the master table's window on a new record holding the code (quick add).
// Answers whether a window was opened.
bool AbrirAltaRapida(const QString& tabla, const QString& codigo);

// The text shown when a window has not been registered yet.
QString TextoVentanaNoDisponible(const QString& ventana);

} // namespace brv
