/*
 * Opens windows by name through callbacks registered at run time, so that the calling code needs
 * no window class. One shared registry holds the openers, plus single slots for the search window,
 * the on-screen keyboard and the norma 19 disk writer. Fixed tables turn a record window, a master
 * table or a document class into the name of the window to open, and abrir then runs the opener
 * found under that name. Where nothing is registered, the user gets a message and the caller a
 * false or empty result.
 */
#include "core/RegistroVentanas.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "platform/dao/Dao.h"
#include "core/modErrores.h"

#include <QHash>

namespace brv {
namespace {

// An empty slot means "not registered"; each use tests for it before calling.
struct Registro {
    QHash<QString, AbridorVentana> ventanas;
    Buscador buscador;
    TecladoPantalla teclado;
    DiscoNorma19 norma19;
};

// Built on first use, so a registration made while other files' static objects are being set up
// still finds it ready.
Registro& registro()
{
    static Registro r;
    return r;
}

struct Par {
    const char* clave;
    const char* valor;
};

// The match is exact, case included, and "" means no entry. In kFichas "frmCajas" gives
// "frmcajas", so that window's opener has to be registered under the lower-case spelling.
QString buscar(const Par* tabla, size_t n, const QString& clave)
{
    for (size_t i = 0; i < n; ++i)
        if (clave == QString::fromUtf8(tabla[i].clave))
            return QString::fromUtf8(tabla[i].valor);
    return QString();
}

// Window names the opener accepts and the window each one opens.
constexpr Par kFichas[] = {
    {"frmArticulos", "frmArticulos"},
    {"frmClientes", "frmClientes"},
    {"frmProveedores", "frmProveedores"},
    {"frmPuestos", "frmPuestos"},
    {"frmRepresentantes", "frmRepresentantes"},
    {"frmTicketVentas", "frmTicket1024"},
    {"frmTicket1024", "frmTicket1024"},
    {"frmDocVentas", "frmDocVentas"},
    {"frmFacVentas", "frmFacVentas"},
    {"frmDocCompras", "frmDocCompras"},
    {"frmFacCompras", "frmFacCompras"},
    {"frmFacRectificativasCompras", "frmFacRectificativasCompras"},
    {"frmCajas", "frmcajas"},
    {"frmRecibosPagos", "frmRecibosPagos"},
    {"frmIngresosGastos", "frmIngresosGastos"},
    {"frmBic", "frmBic"},
};

// Master tables and the window that adds their records.
constexpr Par kAltas[] = {
    {"Articulos", "frmArticulos"},
    {"Clientes", "frmClientes"},
    {"Proveedores", "frmProveedores"},
    {"Representantes", "frmRepresentantes"},
    {"Familias", "frmFamilias"},
    {"Salones", "frmSalones"},
    {"Ofertas", "frmOfertas"},
    {"Formas de Pago", "frmFormasPago"},
    {"Zonas", "frmZonas"},
    {"Empleados", "frmEmpleados"},
    {"Puestos", "frmPuestos"},
    {"Cajas", "frmcajas"},
};

// Document classes and their windows. Several classes share one window, so the class has to travel
// with the request, as AbrirFichaRegistro does in NombreDocumento. Each window named here is also
// a key of kFichas that gives itself, so the answer can be passed on to AbrirFichaRegistro.
constexpr Par kDocumentos[] = {
    {"Tickets de Venta", "frmTicket1024"},
    {"Presupuestos de Venta", "frmDocVentas"},
    {"Facturas ProForma", "frmDocVentas"},
    {"Pedidos de Clientes", "frmDocVentas"},
    {"Albaranes de Venta", "frmDocVentas"},
    {"Facturas de Venta", "frmFacVentas"},
    {"Notas de Venta", "frmFacVentas"},
    {"Pedidos a Proveedores", "frmDocCompras"},
    {"Albaranes de Compra", "frmDocCompras"},
    {"Facturas de Compra", "frmFacCompras"},
    {"Notas de Compra", "frmFacCompras"},
    {"Recibos de Clientes", "frmRecibosPagos"},
    {"Pagos a Proveedores", "frmRecibosPagos"},
    {"Pagos a Representantes", "frmRecibosPagos"},
    {"Pagos a Empleados", "frmRecibosPagos"},
    {"Cobros de Notas de Venta", "frmRecibosPagos"},
    {"Pagos de Notas de Compra", "frmRecibosPagos"},
    {"Ingresos", "frmIngresosGastos"},
    {"Gastos", "frmIngresosGastos"},
};

// Runs a registered opener; a window not registered yet is announced.
bool abrir(const QString& ventana, const AperturaVentana& datos)
{
    // A name registered with an empty opener is treated like one never registered.
    const auto it = registro().ventanas.constFind(ventana);
    if (it == registro().ventanas.constEnd() || !*it) {
        RestablecerPuntero();
        Mensaje(TextoVentanaNoDisponible(ventana), Botones::Aceptar, Icono::Informacion);
        return false;
    }
    (*it)(datos);
    // True says that the opener ran, not what the user did in the window; an exception from the
    // opener goes on to the caller.
    return true;
}

} // namespace

void RegistrarVentana(const QString& nombre, AbridorVentana abridor)
{
    // Registering a name again replaces its earlier opener.
    registro().ventanas.insert(nombre, std::move(abridor));
}

bool AbrirVentanaRegistrada(const QString& nombre, const AperturaVentana& datos) { return abrir(nombre, datos); }

// value() gives an empty opener for an unknown name and, unlike operator[] on the table, adds no
// entry.
bool VentanaRegistrada(const QString& nombre) { return bool(registro().ventanas.value(nombre)); }

QStringList VentanasRegistradas()
{
    QStringList nombres;
    for (auto it = registro().ventanas.cbegin(); it != registro().ventanas.cend(); ++it)
        if (*it)
            nombres << it.key();
    // The hash has no fixed order; sorting makes the list the same from one run to the next.
    nombres.sort();
    return nombres;
}

// Empties the whole registry: the search, keyboard and norma 19 slots as well as the windows. It
// must not be called from inside an opener, because abrir runs the opener where it lies in the
// table.
void OlvidarVentanas()
{
    registro() = Registro{};
}

void RegistrarBuscador(Buscador buscador) { registro().buscador = std::move(buscador); }

ResultadoBusqueda MostrarBusqueda(const PeticionBusqueda& peticion)
{
    // After the message the caller gets a default-made result, so it needs no check of its own
    // before calling.
    if (!registro().buscador) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("frmBuscar")));
        return {};
    }
    return registro().buscador(peticion);
}

void RegistrarTeclado(TecladoPantalla teclado) { registro().teclado = std::move(teclado); }

std::optional<QString> MostrarTeclado(int modelo, const QString& textoInicial)
{
    if (!registro().teclado) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("frmTeclado")));
        return std::nullopt;
    }
    return registro().teclado(modelo, textoInicial);
}

void RegistrarDiscoNorma19(DiscoNorma19 escritor) { registro().norma19 = std::move(escritor); }

// True says only that the writer was called; nothing it may return is looked at, and its
// exceptions reach the caller.
bool genera_disco_norma19(const PeticionNorma19& peticion)
{
    if (!registro().norma19) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("genera_disco_norma19")));
        return false;
    }
    registro().norma19(peticion);
    return true;
}

QString VentanaDeFicha(const QString& nombre) { return buscar(kFichas, std::size(kFichas), nombre); }
QString VentanaDeTabla(const QString& tabla) { return buscar(kAltas, std::size(kAltas), tabla); }
QString FormularioDeDocumento(const QString& clase) { return buscar(kDocumentos, std::size(kDocumentos), clase); }

// A name without an entry appears as it is: "frmBuscar" reads "La ventana de búsqueda todavía
// no...", while an unlisted "frmX" reads "La ventana frmX todavía no...".
QString TextoVentanaNoDisponible(const QString& ventana)
{
    static const Par nombres[] = {
        {"frmArticulos", "de artículos"}, {"frmClientes", "de clientes"},
        {"frmProveedores", "de proveedores"}, {"frmPuestos", "de puestos"},
        {"frmRepresentantes", "de representantes"}, {"frmTicket1024", "de tickets"},
        {"frmDocVentas", "de documentos de venta"}, {"frmFacVentas", "de facturas de venta"},
        {"frmDocCompras", "de documentos de compra"}, {"frmFacCompras", "de facturas de compra"},
        {"frmFacRectificativasCompras", "de facturas rectificativas de compra"},
        {"frmcajas", "de cajas"}, {"frmRecibosPagos", "de recibos y pagos"},
        {"frmIngresosGastos", "de ingresos y gastos"}, {"frmFamilias", "de familias"},
        {"frmSalones", "de salones"}, {"frmOfertas", "de ofertas"},
        {"frmFormasPago", "de formas de pago"}, {"frmZonas", "de zonas"},
        {"frmEmpleados", "de empleados"}, {"frmBuscar", "de búsqueda"},
        {"frmTeclado", "del teclado en pantalla"}, {"frmBic", "de entidades bancarias (BIC)"},
        {"frmUtiSMS", "de envío de SMS"}, {"frmTbaiHistorico", "del histórico de envíos TicketBAI"},
        {"frmtbaiLore", "de lotes LROE"}, {"Face", "de factura electrónica (Facturae)"},
        {"frmEtiquetas", "de etiquetas y disco para bancos"},
        {"genera_disco_norma19", "del disco para bancos según norma 19"},
    };
    const QString de = buscar(nombres, std::size(nombres), ventana);
    return QStringLiteral("La ventana ") + (de.isEmpty() ? ventana : de)
           + QStringLiteral(" todavía no está disponible en esta versión del programa.");
}

// The till of a ticket: the one stored in its header or, when no such ticket exists, the number
// without its last seven digits, so 30000125 gives till 3. A database error reaches the caller.
qint32 CajaDelTicket(const QString& codigo)
{
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    // Empty text, text that is no whole number, a number too large for 64 bits, zero and negatives
    // all give till 0 without a query.
    if (!numero || n <= 0)
        return 0;
    dao::Recordset rs = AbrirBaseDatosEmpresaAbierta().OpenRecordset(
        QStringLiteral("SELECT [Caja] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"), {n}, dao::dbOpenSnapshot);
    // A number with no ticket: the till its range belongs to (the code in
    // front of its seven digits), where the ticket screen will say so.
    const qint32 caja = rs.Eof() ? qint32(n / 10000000) : rs.value(0).toInt();
    rs.Close();
    return caja;
}

// Translates the name first, then fills the request and opens the window. An unknown name shows
// error 91 and opens nothing. No result is given back, as each failure has already been shown to
// the user.
void AbrirFichaRegistro(const QString& ventana, const QString& codigo, const QString& claseDocumento)
{
    const QString destino = VentanaDeFicha(ventana);
    if (destino.isEmpty()) {
        MostrarError(91, QStringLiteral("No hay ninguna ficha llamada ") + ventana);
        return;
    }
    AperturaVentana datos;
    datos.CodigoBusqueda = codigo;
    datos.NombreDocumento = claseDocumento;
    // Tested on the translated name, so "frmTicketVentas" and "frmTicket1024" both open as modal
    // ticket windows.
    datos.modal = destino == QLatin1String("frmTicket1024");
    // Covers the till query as well as the opener: if the query fails, the error box is shown and
    // no window opens.
    try {
        // A stored ticket opens on the till it was sold in, so a ticket of
        // any till opens from every list.
        if (datos.modal)
            datos.CajaActual = CajaDelTicket(codigo);
        abrir(destino, datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// False when the table has no window, when that window is not registered or when its opener threw,
// each already shown to the user. True does not tell whether a record was added.
bool AbrirAltaRapida(const QString& tabla, const QString& codigo)
{
    const QString destino = VentanaDeTabla(tabla);
    if (destino.isEmpty()) {
        MostrarError(91, QStringLiteral("No hay ninguna ficha para la tabla ") + tabla);
        return false;
    }
    AperturaVentana datos;
    // The code travels in AltaRapida, not in CodigoBusqueda as for an existing record; the other
    // fields keep their defaults.
    datos.AltaRapida = codigo;
    try {
        return abrir(destino, datos);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

} // namespace brv
