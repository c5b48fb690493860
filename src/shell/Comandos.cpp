/*
 * Holds the table of menu commands and carries out a command by name. Menu items, toolbar buttons
 * and desktop shortcuts all lead to EjecutarComando(), which finds the row, checks the user's
 * right, and then uses a routine set from outside, a built-in action or the row's window, in that
 * order. The table is built once from chained row builders and stays unchanged; what varies from
 * run to run is worked out on a copy of the row's opening data. The routines live in a separate
 * map that callers fill and empty. Windows are opened through the registry by name, so this code
 * does not need their classes.
 */
#include "shell/Comandos.h"

#include "core/BasesEmpresa.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/MenusPrincipales.h"
#include "core/Rutas.h"
#include "shell/Reparacion.h"
#include "shell/guardainet.h"
#include "platform/settings/Configuracion.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QHash>

namespace brv {
namespace {

// How a row's window opens. Modal and Libre each set one flag of the opening data, and Hija leaves
// both false. Rutina also leaves both false and turns the hourglass off; it marks rows without a
// window of their own, separators, and rows whose opening needs code first.
enum class Modo { Hija, Libre, Modal, Rutina };

// Builds one row of the table.
class Fila {
public:
    // The defaults describe the commonest kind of row: no right needed, no window, opened as Hija.
    // A row with an empty right can be run by any user, because EjecutarComando() then skips the
    // check.
    Fila(const char* menu, const char* nombre, const char* caption, const char* derecho = "",
         const char* ventana = "", Modo modo = Modo::Hija)
    {
        // The texts are decoded as UTF-8, which the accented captions such as "Selección" need.
        c_.menu = QString::fromUtf8(menu);
        c_.nombre = QString::fromUtf8(nombre);
        c_.caption = QString::fromUtf8(caption);
        c_.derecho = QString::fromUtf8(derecho);
        c_.ventana = QString::fromUtf8(ventana);
        // The mode itself is not kept, just these three flags. A modal row still has reloj true
        // unless sinReloj() is called, but abrirVentana() shows no hourglass for it anyway.
        c_.apertura.modal = modo == Modo::Modal;
        c_.apertura.libre = modo == Modo::Libre;
        c_.reloj = modo != Modo::Rutina;
    }
    // The setters change the row in place and return it, so they can be chained on a temporary;
    // the finished row is copied into the table before that temporary ends.
    Fila& documento(const char* clase) { c_.apertura.NombreDocumento = QString::fromUtf8(clase); return *this; }
    Fila& tabla(const char* t) { c_.apertura.tabla = QString::fromUtf8(t); return *this; }
    // Writes the same field as the last argument of listado(), so a later listado() on the same
    // row would replace this number.
    Fila& modelo(int m) { c_.apertura.modelo = m; return *this; }
    Fila& ayuda(int id) { c_.apertura.HelpContextID = id; return *this; }
    Fila& sinReloj() { c_.reloj = false; return *this; }
    Fila& notas() { c_.notas = true; return *this; }
    // Marks a heading that opens a further menu. EjecutarComando() refuses such a row, and its
    // children name it as their menu.
    Fila& submenu() { c_.submenu = true; c_.reloj = false; return *this; }
    Fila& atajo(const char* a) { c_.atajo = QString::fromUtf8(a); return *this; }
    // The function gets the copy of the opening data at each run, not once when the table is
    // built. Creating a company relies on this: the next free code has to be asked for at the
    // moment of the click.
    Fila& alEjecutar(std::function<void(AperturaVentana&)> f) { c_.entradasAlEjecutar = std::move(f); return *this; }
    // The inputs of the list, report, selection and label windows.
    Fila& listado(const char* t, const char* t2 = "", int m = 0)
    {
        // For documents the first table holds the headers and the second the lines, as in
        // "Cabecera Tickets de Venta" with "Tickets de Venta". Number 0 is the free list; the
        // reports pass their own number, such as 8801.
        c_.apertura.tabla = QString::fromUtf8(t);
        c_.apertura.tabla2 = QString::fromUtf8(t2);
        c_.apertura.modelo = m;
        return *this;
    }
    // The three texts narrow the selection window. ("Ventas", "Familia") selects sales by family,
    // ("Ventas", "", "Empleados") tickets by employee, and "Ventas" alone sales by article.
    Fila& seleccion(const char* tipo, const char* modeloTexto = "", const char* clase = "")
    {
        c_.apertura.tipo = QString::fromUtf8(tipo);
        c_.apertura.modeloTexto = QString::fromUtf8(modeloTexto);
        c_.apertura.clase = QString::fromUtf8(clase);
        return *this;
    }
    // Sets the pair of texts that the window "frmListados347" needs, either "Cliente" with "Venta"
    // or "Proveedor" with "Compra".
    Fila& grandes(const char* tipo, const char* compraVenta)
    {
        c_.apertura.tipo = QString::fromUtf8(tipo);
        c_.apertura.CompraVenta = QString::fromUtf8(compraVenta);
        return *this;
    }
    // Implicit on purpose: it lets the rows be written directly in the braced list that
    // construirTabla() returns as commands.
    operator Comando() const { return c_; }

private:
    // The command being filled in; each setter writes straight into it.
    Comando c_;
};

// A separator has a name like other rows, so it can be addressed, but its caption is "-" and it
// has no right and no window.
Fila separador(const char* menu, const char* nombre) { return Fila(menu, nombre, "-", "", "", Modo::Rutina); }

// Rows stand in the order of the menus. The first text of a row is its parent: a bar menu from
// MenusBarra() or the name of a submenu row, as "mnuLisFicheros" is for "mnuLisArticulos". Names
// must be unique, because BuscarComando() stops at the first match. Renaming a row also means
// changing the toolbar, the shortcuts, the name tests in EjecutarComando() and callers that set a
// routine for it.
std::vector<Comando> construirTabla()
{
    // Short names for the parents that many rows share. Nine of them are bar menus;
    // "mnuUtiModificaciones" is a submenu row inside "mnuUtilidades".
    const char* emp = "mnuEmpresa";
    const char* fic = "mnuFichero";
    const char* ven = "mnuVentas";
    const char* com = "mnuCompras";
    const char* tes = "mnuTesoreria";
    const char* lis = "mnuListados";
    const char* inf = "mnuInformes";
    const char* uti = "mnuUtilidades";
    const char* mod = "mnuUtiModificaciones";
    const char* vna = "mnuVentana";
    const char* ayu = "mnuAyuda";
    // To read a row, take "mnuInfAlmTarifas": its parent is "mnuInfAlmacen", it needs right C111,
    // and it opens "frmListados" as a child window on table "Articulos" with report 8104. The last
    // two rows have an empty parent, so they belong to no menu, yet they can be run by name and
    // are subject to the same checks.
    return {
        // Empresa
        Fila(emp, "mnuEmpSeleccion", "&Selección de Empresa", "", "", Modo::Rutina),
        Fila(emp, "mnuFicEmpresas", "Datos &Empresa", "C11", "frmEmpresas"),
        Fila(emp, "mnuEmpCrearNueva", "Crear &Nueva Empresa", "C22", "frmEmpresas")
            .alEjecutar([](AperturaVentana& a) { a.AltaRapida = SiguienteCodigoEmpresa(); }),
        Fila(emp, "mnuEmpEliminar", "Eli&minar Empresa", "C24", "frmSeleccionEmpresa", Modo::Modal).modelo(1),
        separador(emp, "mnuEmpSepara1"),
        Fila(emp, "mnuSelUsuario", "Selección de Usuario", "", "", Modo::Rutina),
        separador(emp, "mnuEmpSepara3"),
        Fila(emp, "mnuFicCopiasSeguridad", "&Copias de Seguridad", "C31", "", Modo::Rutina),
        separador(emp, "mnuEmpSepara2"),
        Fila(emp, "mnuFicSalir", "&Salir", "", "", Modo::Rutina).atajo("Ctrl+S"),
        // Fichero
        Fila(fic, "mnuFicArticulos", "&Artículos", "C41", "frmArticulos"),
        Fila(fic, "mnuFicFamilias", "&Familias de Artículos", "C41", "frmFamilias"),
        separador(fic, "mnuFicSepara1"),
        Fila(fic, "mnuFicClientes", "&Clientes", "C41", "frmClientes", Modo::Libre),
        Fila(fic, "mnuFicProveedores", "&Proveedores", "C51", "frmProveedores"),
        Fila(fic, "mnuFicEmpleados", "&Empleados", "C51", "frmEmpleados"),
        Fila(fic, "mnuFicPuestos", "&Puestos", "C51", "frmPuestos"),
        Fila(fic, "mnuFicSalones", "&Salones", "C51", "frmSalones"),
        Fila(fic, "mnuFicComedor", "&Diseño de Salón", "C51", "frmComedor", Modo::Modal).sinReloj(),
        Fila(fic, "mnuFicRepresentantes", "Re&presentantes", "C51", "frmRepresentantes"),
        Fila(fic, "mnuFicNotas", "Notas", "C51", "frmNotas", Modo::Modal),
        Fila(fic, "mnuFicSeries", "Series Facturación", "C41", "frmSerieFacturas", Modo::Libre).sinReloj(),
        separador(fic, "mnuFicSepara2"),
        Fila(fic, "mnuFicOfertas", "&Ofertas", "C51", "frmOfertas"),
        Fila(fic, "mnuFicFormasPago", "Formas de &Pago", "C51", "frmFormasPago"),
        Fila(fic, "mnuFicTiposImpuestos", "&Tipos de Impuestos", "C51", "frmTiposImpuestos"),
        Fila(fic, "mnuFicZonas", "&Zonas", "C51", "frmZonas"),
        Fila(fic, "mnuFicTablaDescuentos", "&Tabla de Descuentos", "C51", "frmTablaDescuentos"),
        Fila(fic, "mnuBIC", "&BIC", "C51", "frmBic"),
        separador(fic, "mnuFicSepara3"),
        Fila(fic, "mnuFicUsuarios", "Usuarios", "C161", "frmUsuarios"),
        // Ventas
        Fila(ven, "mnuVenTickets", "&TPV Táctil", "C61", "", Modo::Rutina),
        Fila(ven, "mnuVenPresupuestos", "&Presupuestos", "C71", "frmDocVentas").documento("Presupuestos de Venta").ayuda(4001),
        Fila(ven, "mnuVenProForma", "Facturas Pr&oForma", "C71", "frmDocVentas").documento("Facturas ProForma").ayuda(4002),
        Fila(ven, "mnuVenPedidos", "P&edidos de Clientes", "C71", "frmDocVentas").documento("Pedidos de Clientes").ayuda(4003),
        Fila(ven, "mnuVenAlbaranes", "&Albaranes de Venta", "C71", "frmDocVentas").documento("Albaranes de Venta").ayuda(4004),
        separador(ven, "mnuVenSepara1"),
        Fila(ven, "mnuVenNuevoAbono", "&Hacer nuevo abono", "C61", "frmBono", Modo::Libre).sinReloj(),
        Fila(ven, "mnuVenFacTicket", "Facturar un Tic&ket", "C71", "frmFacturarTicket").sinReloj(),
        Fila(ven, "mnuVenFacturas", "&Facturas de Venta", "C71", "frmFacVentas").documento("Facturas de Venta"),
        Fila(ven, "mnuVenFacturasRectificativas", "Facturas &Rectificativas de Venta", "C71", "frmFacRectificativasVentas"),
        Fila(ven, "mnuVenFacCliente", "Facturar un &cliente", "C71", "frmFacturarCliente").documento("Facturas de Venta"),
        Fila(ven, "mnuVenFacGeneral", "Facturación &General", "C71", "frmFacturarTodo").documento("Facturas de Venta"),
        separador(ven, "mnuVenSepara2").notas(),
        Fila(ven, "mnuVenNotas", "&Notas de Venta", "C71", "frmFacVentas").documento("Notas de Venta").notas(),
        // Compras
        Fila(com, "mnuComPedidos", "&Pedidos a Proveedores", "C81", "frmDocCompras").documento("Pedidos a Proveedores").ayuda(5001),
        Fila(com, "mnuComAlbaranes", "&Albaranes de Compra", "C81", "frmDocCompras").documento("Albaranes de Compra").ayuda(5002),
        separador(com, "mnuComSepara1"),
        Fila(com, "mnuComFacturas", "&Facturas de Compra", "C81", "frmFacCompras").documento("Facturas de Compra"),
        Fila(com, "mnuComFacturasRectificativas", "Facturas R&ectificativas de Compra", "C81", "frmFacRectificativasCompras"),
        Fila(com, "mnuComRegistrar", "&Registrar Albaranes de Compra", "C81", "frmFacturarProveedor").documento("Facturas de Compra"),
        separador(com, "mnuComSepara2").notas(),
        Fila(com, "mnuComNotas", "&Notas de Compra", "C81", "frmFacCompras").documento("Notas de Compra").notas(),
        // Tesorería
        Fila(tes, "mnuFicCajas", "&Cajas", "C91", "frmcajas"),
        separador(tes, "mnuTesSepara1"),
        Fila(tes, "mnuFicRecibos", "&Recibos de Clientes", "C91", "frmRecibosPagos").documento("Recibos de Clientes").ayuda(6002),
        Fila(tes, "mnuFicIngresos", "&Ingresos", "C91", "frmIngresosGastos").documento("Ingresos").ayuda(6003),
        Fila(tes, "mnuFicCobrosNotas", "Cobros de Notas de &Venta", "C91", "frmRecibosPagos").documento("Cobros de Notas de Venta").notas(),
        separador(tes, "mnuTesSepara2"),
        Fila(tes, "mnuFicPagosProveedores", "&Pagos a Proveedores", "C91", "frmRecibosPagos").documento("Pagos a Proveedores").ayuda(6005),
        Fila(tes, "mnuFicPagosRepresentantes", "Pago&s a Representantes", "C91", "frmRecibosPagos").documento("Pagos a Representantes").ayuda(6006),
        Fila(tes, "mnuFicPagosEmpleados", "Pagos a &Empleados", "C91", "frmRecibosPagos").documento("Pagos a Empleados").ayuda(6007),
        Fila(tes, "mnuFicGastos", "&Gastos", "C91", "frmIngresosGastos").documento("Gastos").ayuda(6008),
        Fila(tes, "mnuFicPagosNotas", "Pagos de &Notas de Compra", "C91", "frmRecibosPagos").documento("Pagos de Notas de Compra").notas(),
        Fila(tes, "mnuFicTurnos", "&Turnos", "C41", "frmTurnos", Modo::Libre).sinReloj(),
        // Listados: free lists of a table (right C101), labels, custom lists.
        Fila(lis, "mnuLisFicheros", "&Ficheros").submenu(),
        Fila("mnuLisFicheros", "mnuLisArticulos", "&Artículos", "C101", "frmListados").listado("Articulos"),
        Fila("mnuLisFicheros", "mnuLisClientes", "&Clientes", "C101", "frmListados").listado("Clientes"),
        Fila("mnuLisFicheros", "mnuLisProveedores", "&Proveedores", "C101", "frmListados").listado("Proveedores"),
        Fila("mnuLisFicheros", "mnuLisEmpleados", "&Empleados", "C101", "frmListados").listado("Empleados"),
        Fila("mnuLisFicheros", "mnuLisPuestos", "&Puestos", "C101", "frmListados").listado("Puestos"),
        Fila("mnuLisFicheros", "mnuLisRepresentantes", "Re&presentantes", "C101", "frmListados").listado("Representantes"),
        separador(lis, "mnuLisSepara1"),
        Fila(lis, "mnuLisGenerales", "Ficheros &Generales").submenu(),
        Fila("mnuLisGenerales", "mnuLisFamilias", "&Familias de Artículos", "C101", "frmListados").listado("Familias"),
        Fila("mnuLisGenerales", "mnuLisOfertas", "&Ofertas", "C101", "frmListados").listado("Ofertas"),
        Fila("mnuLisGenerales", "mnuLisFormasPago", "Formas de &Pago", "C101", "frmListados").listado("Formas de Pago"),
        Fila("mnuLisGenerales", "mnuLisTiposImpuestos", "&Tipos de Impuestos", "C101", "frmListados")
            .listado("Tipos de Impuestos"),
        Fila("mnuLisGenerales", "mnuLisZonas", "&Zonas", "C101", "frmListados").listado("Zonas"),
        separador(lis, "mnuLisSepara2"),
        Fila(lis, "mnuLisVentas", "&Ventas").submenu(),
        Fila("mnuLisVentas", "mnuLisVenTickets", "&Tickets", "C101", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta"),
        Fila("mnuLisVentas", "mnuLisPresupuestos", "&Presupuestos", "C101", "frmListados")
            .listado("Cabecera Presupuestos de Venta", "Presupuestos de Venta"),
        Fila("mnuLisVentas", "mnuLisProForma", "Facturas ProF&orma", "C101", "frmListados")
            .listado("Cabecera Facturas ProForma", "Facturas ProForma"),
        Fila("mnuLisVentas", "mnuLisPedidosClientes", "P&edidos de Clientes", "C101", "frmListados")
            .listado("Cabecera Pedidos de Clientes", "Pedidos de Clientes"),
        Fila("mnuLisVentas", "mnuLisAlbaranesVenta", "&Albaranes", "C101", "frmListados")
            .listado("Cabecera Albaranes de Venta", "Albaranes de Venta"),
        Fila("mnuLisVentas", "mnuLisFacturasVenta", "&Facturas", "C101", "frmListados")
            .listado("Cabecera Facturas de Venta", "Facturas de Venta"),
        Fila("mnuLisVentas", "mnuLisFacturasRectificativasVenta", "Factura Rectificativas", "C101", "frmListados")
            .listado("Cabecera Facturas Rectificativas de Venta", "Facturas Rectificativas de Venta"),
        Fila("mnuLisVentas", "mnuLisFabricaciones", "Fa&bricaciones", "C101", "frmListados").listado("Fabricaciones"),
        Fila("mnuLisVentas", "mnuLisNotasVenta", "&Notas de Venta", "C101", "frmListados")
            .listado("Cabecera Notas de Venta", "Notas de Venta").notas(),
        separador(lis, "mnuLisSepara4"),
        Fila(lis, "mnuLisCompras", "&Compras").submenu(),
        Fila("mnuLisCompras", "mnuLisPedidosProveedores", "&Pedidos a Proveedores", "C101", "frmListados")
            .listado("Cabecera Pedidos a Proveedores", "Pedidos a Proveedores"),
        Fila("mnuLisCompras", "mnuLisAlbaranesCompra", "&Albaranes", "C101", "frmListados")
            .listado("Cabecera Albaranes de Compra", "Albaranes de Compra"),
        Fila("mnuLisCompras", "mnuLisFacturasCompra", "&Facturas", "C101", "frmListados")
            .listado("Cabecera Facturas de Compra", "Facturas de Compra"),
        Fila("mnuLisCompras", "mnuLisFacturasRectificativasCompra", "Facturas Rectificativas", "C101", "frmListados")
            .listado("Cabecera Facturas Rectificativas de Compra", "Facturas Rectificativas de Compra"),
        Fila("mnuLisCompras", "mnuLisNotasCompra", "&Notas de Compra", "C101", "frmListados")
            .listado("Cabecera Notas de Compra", "Notas de Compra").notas(),
        separador(lis, "mnuLisSepara5"),
        Fila(lis, "mnuLisTesoreria", "&Tesorería").submenu(),
        Fila("mnuLisTesoreria", "mnuLisCajaS", "&Cajas", "C101", "frmListados").listado("Cajas"),
        Fila("mnuLisTesoreria", "mnuLisRecibos", "&Recibos de Clientes", "C101", "frmListados").listado("Recibos de Clientes"),
        Fila("mnuLisTesoreria", "mnuLisIngresos", "&Ingresos", "C101", "frmListados").listado("Ingresos"),
        Fila("mnuLisTesoreria", "mnuLisCobrosNotas", "Cobros de Notas de &Venta", "C101", "frmListados")
            .listado("Cobros de Notas de Venta").notas(),
        Fila("mnuLisTesoreria", "mnuLisPagosProveedores", "&Pagos a Proveedores", "C101", "frmListados")
            .listado("Pagos a Proveedores"),
        Fila("mnuLisTesoreria", "mnuLisPagosRepresentantes", "Pago&s a Representantes", "C101", "frmListados")
            .listado("Pagos a Representantes"),
        Fila("mnuLisTesoreria", "mnuLisPagosEmpleados", "Pagos a &Empleados", "C101", "frmListados").listado("Pagos a Empleados"),
        Fila("mnuLisTesoreria", "mnuLisGastos", "&Gastos", "C101", "frmListados").listado("Gastos"),
        Fila("mnuLisTesoreria", "mnuLisPagosNotas", "Pagos de &Notas de Compra", "C101", "frmListados")
            .listado("Pagos de Notas de Compra").notas(),
        separador(lis, "mnuLisSepara6"),
        Fila(lis, "mnuLisEtiquetas", "&Etiquetas").submenu(),
        Fila("mnuLisEtiquetas", "mnuLisEtiArticulos", "&Artículos", "C101", "frmEtiquetas").listado("Articulos").sinReloj(),
        Fila("mnuLisEtiquetas", "mnuLisEtiClientes", "&Clientes", "C101", "frmEtiquetas").listado("Clientes").sinReloj(),
        Fila("mnuLisEtiquetas", "mnuLisEtiProveedores", "&Proveedores", "C101", "frmEtiquetas").listado("Proveedores").sinReloj(),
        Fila("mnuLisEtiquetas", "mnuLisEtiEmpleados", "&Empleados", "C101", "frmEtiquetas").listado("Empleados").sinReloj(),
        Fila("mnuLisEtiquetas", "mnuLisEtiRepresentantes", "&Representantes", "C101", "frmEtiquetas")
            .listado("Representantes").sinReloj(),
        Fila("mnuLisEtiquetas", "mnuLisEtiSolo", "&Solo Texto", "C101", "frmEtiquetas").listado("Solo").sinReloj(),
        separador(lis, "mnuLisSepara7"),
        Fila(lis, "mnuLisPersonalizados", "Per&sonalizados ... ", "C101", "frmListados", Modo::Rutina),
        // Informes: numbered reports of the list window (right C111).
        Fila(inf, "mnuInfCierreCaja", "&Cierre de Caja", "C111", "", Modo::Rutina),
        separador(inf, "mnuInfSepara0"),
        Fila(inf, "mnuInfAlmacen", "&Almacen").submenu(),
        Fila("mnuInfAlmacen", "mnuInfAlmInventario1", "Inventario valorado por coste promedio", "C111", "frmListados")
            .listado("Articulos", "", 8101),
        Fila("mnuInfAlmacen", "mnuInfAlmInventario2", "Inventario valorado por último precio coste", "C111", "frmListados")
            .listado("Articulos", "", 8102),
        Fila("mnuInfAlmacen", "mnuInfAlmUbicacion", "Ubicación de Artículos", "C111", "frmListados").listado("Articulos", "", 8103),
        Fila("mnuInfAlmacen", "mnuInfAlmTarifas", "Tarifas de Precios", "C111", "frmListados").listado("Articulos", "", 8104),
        Fila("mnuInfAlmacen", "mnuInfAlmPreciosTPV", "Precios TPV", "C111", "frmListados").listado("Articulos", "", 8111),
        Fila("mnuInfAlmacen", "mnuInfAlmBajoMinimo1", "Artículos bajo mínimo por Familia", "C111", "frmListados")
            .listado("Articulos", "", 8105),
        Fila("mnuInfAlmacen", "mnuInfAlmBajoMinimo2", "Artículos bajo mínimo por Proveedor", "C111", "frmListados")
            .listado("Articulos", "", 8106),
        Fila("mnuInfAlmacen", "mnuInfAlmSobreMaximo", "Artículos sobre máximo por Familia", "C111", "frmListados")
            .listado("Articulos", "", 8107),
        Fila("mnuInfAlmacen", "mnuInfAlmArticulosStock", "Artículos con Stock", "C111", "frmListados")
            .listado("Articulos", "", 8113),
        Fila("mnuInfAlmacen", "mnuInfAlmCaducados", "Artículos Caducados", "C111", "frmListados").listado("Articulos", "", 8110),
        separador("mnuInfAlmacen", "mnuInfAlmSepara1"),
        Fila("mnuInfAlmacen", "mnuInfBeneficioArtGenero", "Beneficio de Artículos por &Familia", "C111", "frmListados")
            .listado("Articulos", "", 8108),
        separador(inf, "mnuLisInformesSepara0"),
        Fila(inf, "mnuInfTickets", "&Tickets").submenu(),
        Fila("mnuInfTickets", "mnuInfTicketsFormaPago", "Tickets en &Efectivo", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8801),
        Fila("mnuInfTickets", "mnuInfTicketsTarjeta", "Tickets de &Tarjeta", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8804),
        Fila("mnuInfTickets", "mnuInfTicketsEmpleado", "Tickets por &Empleado", "C111", "frmSeleccionVentas")
            .seleccion("Ventas", "", "Empleados"),
        Fila("mnuInfTickets", "mnuInfTicketsPuesto", "Tickets p&or Puesto", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8806),
        Fila("mnuInfTickets", "mnuInfTicketsCaja", "Tickets por C&aja", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8803),
        Fila("mnuInfTickets", "mnuInfClientesTickets", "Tickets de &Clientes", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8207),
        Fila("mnuInfTickets", "mnuInfTicketsDesglose", "Tickets con desglose de &IVA", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8210),
        Fila("mnuInfTickets", "mnuInfTicketsPersonas", "&Personas por Fecha", "C111", "frmListados")
            .listado("Cabecera Tickets de Venta", "Tickets de Venta", 8208),
        Fila("mnuInfTickets", "mnuInfSituacionEmpleados", "&Situación de Empleados", "C111", "frmListados")
            .listado("Empleados", "", 8402),
        Fila("mnuInfTickets", "mnuInfTicketsCierres", "&Histórico de Cierres de Caja", "C111", "frmListados")
            .listado("Cabecera Facturas de Venta", "Facturas de Venta", 8805),
        separador(inf, "mnuInfSepara6"),
        Fila(inf, "mnuInfClientes", "Cli&entes").submenu(),
        Fila("mnuInfClientes", "mnuInfClientesDeudores", "Clientes Deudores", "C111", "frmListados").listado("Clientes", "", 8201),
        Fila("mnuInfClientes", "mnuInfClientesRiesgo", "Clientes que superan su Riesgo Máximo", "C111", "frmListados")
            .listado("Clientes", "", 8202),
        Fila("mnuInfClientes", "mnuInfGrandesClientes", "Grandes Clientes", "C111", "frmListados347")
            .grandes("Cliente", "Venta").sinReloj(),
        Fila("mnuInfClientes", "mnuInfTarifasClientes", "Tarifas de Clientes", "C111", "frmListados").listado("Clientes", "", 8204),
        Fila("mnuInfClientes", "mnuInfClientesPago", "Clientes por Forma de Pago", "C111", "frmListados")
            .listado("Clientes", "", 8205),
        Fila("mnuInfClientes", "mnuInfClientesZona", "Clientes por Zona", "C111", "frmListados").listado("Clientes", "", 8206),
        separador(inf, "mnuInfSepara1"),
        Fila(inf, "mnuInfProveedores", "Pr&oveedores").submenu(),
        Fila("mnuInfProveedores", "mnuInfAcreedores", "Proveedores Acreedores", "C111", "frmListados")
            .listado("Proveedores", "", 8301),
        Fila("mnuInfProveedores", "mnuInfProveedoresRiesgo", "Proveedores que hemos superado su Riesgo", "C111", "frmListados")
            .listado("Proveedores", "", 8302),
        Fila("mnuInfProveedores", "mnuInfGrandesProveedores", "Grandes Proveedores", "C111", "frmListados347")
            .grandes("Proveedor", "Compra").sinReloj(),
        Fila("mnuInfProveedores", "mnuInfProveedoresPago", "Proveedores por Forma de Pago", "C111", "frmListados")
            .listado("Proveedores", "", 8304),
        separador(inf, "mnuInfSepara2"),
        Fila(inf, "mnuInfVentas", "&Ventas").submenu(),
        Fila("mnuInfVentas", "mnuInfVentasSeleccion", "Selección de Ventas por Artículo", "C111", "frmSeleccionVentas")
            .seleccion("Ventas"),
        Fila("mnuInfVentas", "mnuInfVenSelFamilia", "Selección de Ventas por Familia", "C111", "frmSeleccionVentas")
            .seleccion("Ventas", "Familia"),
        Fila("mnuInfVentas", "mnuInfVenFacturasEmitidas", "Libro de Facturas Emitidas", "C111", "frmListados")
            .listado("Cabecera Facturas de Venta", "Facturas de Venta", 8501),
        Fila("mnuInfVentas", "mnuInfVenFacturasRecEmitidas", "Libro de Facturas Rectificativas Emitidas", "C111", "frmListados")
            .listado("Cabecera Facturas Rectificativas de Venta", "Facturas Rectificativas de Venta", 8501),
        Fila("mnuInfVentas", "mnuInfVenFacturasDesglose", "Facturas Emitidas con desglose de IVA y RE", "C111", "frmListados")
            .listado("Cabecera Facturas de Venta", "Facturas de Venta", 8510),
        Fila("mnuInfVentas", "mnuInfVenPresuPendientes", "Presupuestos Pendientes", "C111", "frmListados")
            .listado("Cabecera Presupuestos de Venta", "Presupuestos de Venta", 8502),
        Fila("mnuInfVentas", "mnuInfVenProFormaPendientes", "Facturas ProForma Pendientes", "C111", "frmListados")
            .listado("Cabecera Facturas ProForma", "Facturas ProForma", 8503),
        Fila("mnuInfVentas", "mnuInfVenPedidosPendientes", "Pedidos a Clientes Pendientes", "C111", "frmListados")
            .listado("Cabecera Pedidos de Clientes", "Pedidos de Clientes", 8504),
        Fila("mnuInfVentas", "mnuInfVenAlbaPendientes", "Albaranes Pendientes", "C111", "frmListados")
            .listado("Cabecera Albaranes de Venta", "Albaranes de Venta", 8505),
        Fila("mnuInfVentas", "mnuInfVenPendCobro", "Facturas Pendientes de Cobro", "C111", "frmListados")
            .listado("Cabecera Facturas de Venta", "Facturas de Venta", 8506),
        Fila("mnuInfVentas", "mnuInfVenBenAlbaranes", "Beneficio obtenido en Albaranes", "C111", "frmListados")
            .listado("Cabecera Albaranes de Venta", "Albaranes de Venta", 8507),
        Fila("mnuInfVentas", "mnuInfVenBenFacturas", "Beneficio obtenido en Facturas", "C111", "frmListados")
            .listado("Cabecera Facturas de Venta", "Facturas de Venta", 8508),
        Fila("mnuInfVentas", "mnuInfVenNotasPend", "Notas de Venta Pendientes de Cobro", "C111", "frmListados")
            .listado("Cabecera Notas de Venta", "Notas de Venta", 8509).notas(),
        separador(inf, "mnuInfSepara4"),
        Fila(inf, "mnuInfCompras", "Co&mpras").submenu(),
        Fila("mnuInfCompras", "mnuInfComprasSeleccion", "Selección de Compras por Artículo", "C111", "frmSeleccionVentas")
            .seleccion("Compras"),
        Fila("mnuInfCompras", "mnuInfComSelFamilia", "Selección de Compras por Familia", "C111", "frmSeleccionVentas")
            .seleccion("Compras", "Familia"),
        Fila("mnuInfCompras", "mnuInfComFacturasRecibidas", "Libro de Facturas Recibidas", "C111", "frmListados")
            .listado("Cabecera Facturas de Compra", "Facturas de Compra", 8601),
        Fila("mnuInfCompras", "mnuInfComFacturasRecRecibidas", "Libro de Facturas Rectificativas Recibidas", "C111", "frmListados")
            .listado("Cabecera Facturas Rectificativas de Compra", "Facturas Rectificativas de Compra", 8601),
        Fila("mnuInfCompras", "mnuInfComFacturasDesglose", "Facturas Recibidas con desglose de IVA y RE", "C111", "frmListados")
            .listado("Cabecera Facturas de Compra", "Facturas de Compra", 8606),
        Fila("mnuInfCompras", "mnuInfComPedidosPendientes", "Pedidos a Proveedores Pendientes", "C111", "frmListados")
            .listado("Cabecera Pedidos a Proveedores", "Pedidos a Proveedores", 8602),
        Fila("mnuInfCompras", "mnuInfComAlbaPendientes", "Albaranes de Compra Pendientes", "C111", "frmListados")
            .listado("Cabecera Albaranes de Compra", "Albaranes de Compra", 8603),
        Fila("mnuInfCompras", "mnuInfComPendPago", "Facturas de Compra Pendientes de Pago", "C111", "frmListados")
            .listado("Cabecera Facturas de Compra", "Facturas de Compra", 8604),
        Fila("mnuInfCompras", "mnuInfComNotasPend", "Notas de Compra Pendientes de Pago", "C111", "frmListados")
            .listado("Cabecera Notas de Compra", "Notas de Compra", 8605).notas(),
        separador(inf, "mnuInfSepara5"),
        Fila(inf, "mnuInfTesoreria", "&Tesorería").submenu(),
        Fila("mnuInfTesoreria", "mnuInfSituacionCajas", "Situación de Cajas", "C111", "frmListados").listado("Cajas", "", 8701),
        Fila("mnuInfTesoreria", "mnuInfRecibosMensual", "Recibos de Clientes Mensual", "C111", "frmListados")
            .listado("Recibos de Clientes", "", 8702),
        Fila("mnuInfTesoreria", "mnuRecibosPendientes", "Recibos de Clientes Pendientes", "C111", "frmListados")
            .listado("Recibos de Clientes", "", 8703),
        Fila("mnuInfTesoreria", "mnuInfPagosMensual", "Pagos a Proveedores Mensual", "C111", "frmListados")
            .listado("Pagos a Proveedores", "", 8704),
        Fila("mnuInfTesoreria", "mnuInfPagosPedientes", "Pagos a Proveedores Pendientes", "C111", "frmListados")
            .listado("Pagos a Proveedores", "", 8705),
        separador(inf, "nuInfSepara7"),
        Fila(inf, "mnuInfRankings", "&Rankings").submenu(),
        Fila("mnuInfRankings", "mnuInfRanArticulos", "Artículos más Vendidos", "C111", "frmListados").listado("Articulos", "", 8901),
        Fila("mnuInfRankings", "mnuInfRanArtComprados", "Artículos más Comprados", "C111", "frmListados")
            .listado("Articulos", "", 8904),
        Fila("mnuInfRankings", "mnuInfRanClientes", "Clientes que más compran", "C111", "frmListados").listado("Clientes", "", 8902),
        Fila("mnuInfRankings", "mnuInfRanProveedores", "Proveedores a los que más se compra", "C111", "frmListados")
            .listado("Proveedores", "", 8903),
        separador(inf, "nuInfSepara8"),
        Fila(inf, "Varios", "Varios").submenu(),
        Fila("Varios", "mnuInfVarHisto", "Log Accesos Usuarios", "C111", "FrmHistoricoEntrada").sinReloj(),
        // Utilidades
        Fila(uti, "mnuUtiOpcionesGenerales", "&Configuración ...", "C151", "frmOpcionesGenerales", Modo::Libre).sinReloj(),
        Fila(uti, "mnuUtiModoB", "Documentos serie &B ...", "C151", "frmModoB", Modo::Modal).sinReloj().atajo("Ctrl+Shift+F10"),
        separador(uti, "mnuUtiSepara1"),
        Fila(uti, "mnuUtiFormatosImpresion", "&Formatos de Impresión de Documentos", "C131", "frmFormatosImpresion"),
        Fila(uti, "mnuProFabricacion", "Fa&bricación de Artículos Compuestos", "C141", "frmFabricaciones"),
        Fila(uti, "mnuArticulosVendidosProveedores", "Artículos vendidos a Proveedores", "C141",
             "frmArticulosVendidosProveedores", Modo::Libre),
        Fila(uti, "mnuUtiMensajesSMS", "&Enviar Mensajes SMS", "C141", "frmUtiSMS", Modo::Libre),
        Fila(uti, "mnuUtiTelefonos", "&Telefonos", "C141", "frmTelefonos"),
        Fila(uti, "mnuUtiAgenda", "&Agenda", "C141", "frmUtiAgenda", Modo::Modal),
        Fila(uti, "mnuUtiCalculadora", "&Calculadora", "C141", "frmUtiCalculadora").sinReloj(),
        Fila(uti, "mnuUtiImportacionDatos", "&Importación de Datos de otras Empresas", "C141", "frmImportacionDatos"),
        Fila(uti, "mnuUtiImportarExternos", "Importación de Datos Externos", "C141", "frmImportarExternos").sinReloj(),
        Fila(uti, "mnuUtiEmisionRecibos", "&Emisión de Recibos para Banco según norma 19", "C141", "frmEmisionRecibos").sinReloj(),
        Fila(uti, "mnuUtiEnlaceContaplus", "E&nlace a Contabilidad", "C141", "", Modo::Rutina),
        separador(uti, "mnuUtiSepara4"),
        Fila(uti, "mnuUtiModificaciones", "&Modificaciones").submenu(),
        Fila(mod, "mnuUtiModArticulos", "Modificar &Artículos", "C121", "frmModificar").tabla("Articulos"),
        Fila(mod, "mnuUtiModClientes", "Modificar &Clientes", "C121", "frmModificar").tabla("Clientes"),
        Fila(mod, "mnuUtiModProveedores", "Modificar &Proveedores", "C121", "frmModificar").tabla("Proveedores"),
        Fila(mod, "mnuUtiModRepresentantes", "Modificar &Representantes", "C121", "frmModificar").tabla("Representantes"),
        separador(mod, "mnuUtiModSepara1"),
        Fila(mod, "mnuUtiModTarifas", "Modificar &Tarifas de Precios de Artículos", "C121", "frmModificar").tabla("Articulos").modelo(9001),
        Fila(mod, "mnuUtiModBeneficios", "Ajustar Precios de Artículos según &Beneficio", "C121", "frmModificar").tabla("Articulos").modelo(9005),
        Fila(mod, "mnuUtiModCompuestos", "Aj&ustar Precios de Artículos Compuestos según componentes", "C121", "frmModificar")
            .tabla("Articulos").modelo(9002),
        separador(mod, "mnuUtiModSepara2"),
        Fila(mod, "mnuUtiModMantenimiento", "&Mantenimiento de Stock y Precios de Artículos", "C121",
             "frmArticulosMantenimiento", Modo::Modal).sinReloj(),
        // Ventana
        Fila(vna, "mnuVenCascada", "&Cascada", "", "", Modo::Rutina),
        Fila(vna, "mnuVenMosaicoHorizontal", "Mosaico &horizontal", "", "", Modo::Rutina),
        Fila(vna, "mnuVenMosaicoVertical", "Mosaico &vertical", "", "", Modo::Rutina),
        Fila(vna, "mnuVenOrganizar", "&Cerrar todas", "", "", Modo::Rutina),
        // Ayuda
        Fila(ayu, "mnuAyuContactar", "&Contactar", "", "", Modo::Rutina),
        Fila(ayu, "mnuAyuInformacion", "&Información", "", "", Modo::Rutina),
        Fila(ayu, "mnuAyuConexion", "&1. Asistencia &Remota", "", "", Modo::Rutina),
        Fila(ayu, "mnuAyuAcerca", "&2. Acerca de", "", "frmAcercaFinal", Modo::Modal).sinReloj(),
        Fila(ayu, "mnuPuestoRed", "&3. Puesto de Red", "", "FrmPuestoRed", Modo::Libre).sinReloj(),
        // Commands without a menu item.
        Fila("", "mnuControlPresencia", "Control de Presencia", "", "frmControlPresencia", Modo::Modal).sinReloj(),
        Fila("", "mnuHerReparar", "Reparar Base de Datos", "C141", "", Modo::Rutina),
    };
}

// The routines set from outside, by command name without "_Click". The map is created at first use
// and lives until the program ends, so it can be filled before the command table has been built.
QHash<QString, std::function<void()>>& rutinas()
{
    static QHash<QString, std::function<void()>> r;
    return r;
}

// Brings both spellings of a command to one: "mnuFicArticulos_Click" loses its last 6 characters
// and becomes "mnuFicArticulos", while a name without the ending stays as it is. The comparison
// minds letter case.
QString sinClick(const QString& nombre)
{
    return nombre.endsWith(QLatin1String("_Click")) ? nombre.chopped(6) : nombre;
}

// The hourglass while a window loads; it goes when the command ends, so no
// window can leave it behind. A modal window is shown with the normal pointer.
class Reloj {
public:
    // Takes effect when the hourglass is wanted and a graphical application is running. The cast
    // gives null with no application or a console one, where there is no pointer to change.
    explicit Reloj(bool poner)
        : puesto_(poner && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        // Override cursors form a stack in Qt, so this one is laid over whatever was set before.
        if (puesto_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // Runs on every way out of the scope, also when opening the window throws, so the pointer
    // comes back before the error box is shown.
    ~Reloj()
    {
        // Takes off one cursor, and just when this object put one on; otherwise it would remove
        // somebody else's.
        if (puesto_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would take the cursor off a second time, so copying is ruled out.
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;

private:
    // Whether this object pushed a cursor and so owes one restore.
    bool puesto_;
};

// Opens a window through the registry; false when it is not registered.
bool abrirVentana(const QString& ventana, const AperturaVentana& datos, const QString& descripcion, bool reloj)
{
    // Asked before opening, so that an unknown window gives a message and a false result to the
    // caller instead of an attempt to open it.
    if (!VentanaRegistrada(ventana)) {
        // The pointer is put back first, since the message box waits for the user.
        RestablecerPuntero();
        // A throwaway command with just caption and window is enough for the shared message text,
        // which falls back to the window name when the caption is empty.
        Comando c;
        c.caption = descripcion;
        c.ventana = ventana;
        Mensaje(TextoComandoNoDisponible(c), Botones::Aceptar, Icono::Informacion);
        return false;
    }
    // It needs a name: an unnamed object would be destroyed at the end of this statement, and the
    // hourglass would be gone before the window starts to load.
    const Reloj espera(reloj && !datos.modal);
    // Exceptions pass through to the caller, and the hourglass is taken off on the way.
    AbrirVentanaRegistrada(ventana, datos);
    return true;
}

// The shift dialog, then the window of the shift's till when a shift is open.
bool trasTurno(const QString& ventana, AperturaVentana datos, const QString& descripcion, int modeloTurno = 0)
{
    AperturaVentana turno;
    turno.modal = true;
    turno.modelo = modeloTurno;
    // The dialog reports back through this local flag, to which it gets a pointer. That works
    // because the dialog is opened modal and has finished when the call returns; opened otherwise,
    // it could write to a variable that is gone.
    bool entrada = false;
    turno.Entrada = &entrada;
    // An unregistered shift dialog ends the command here, after abrirVentana() has told the user.
    if (!abrirVentana(QStringLiteral("frmInicioTicket"), turno, QStringLiteral("Turnos"), false))
        return false;
    // Both signals are looked at: the global selection result and the flag. Either one is enough
    // to stop, and a flag left untouched counts as a refusal, because it starts as false.
    if (ResultadoSeleccion == 9999 || !entrada)
        return false;
    // Read after the dialog and not before, so that a till number stored while it was open is the
    // one used.
    datos.CajaActual = ConvertirTextoALong(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja")));
    return abrirVentana(ventana, datos, descripcion, false);
}

} // namespace

// The menus of the bar from left to right. Their names are the parents that the table's top-level
// rows refer to, so a name changed here has to change in construirTabla() too, or those rows lose
// their menu.
const std::vector<MenuPrincipal>& MenusBarra()
{
    // The "&" stands before the letter that opens the menu from the keyboard. "Venta&na" uses the
    // n, as "&Ventas" already has the V.
    static const std::vector<MenuPrincipal> menus = {
        {QStringLiteral("mnuEmpresa"), QStringLiteral("&Empresa")},
        {QStringLiteral("mnuFichero"), QStringLiteral("&Fichero")},
        {QStringLiteral("mnuVentas"), QStringLiteral("&Ventas")},
        {QStringLiteral("mnuCompras"), QStringLiteral("&Compras")},
        {QStringLiteral("mnuTesoreria"), QStringLiteral("&Tesorería")},
        {QStringLiteral("mnuListados"), QStringLiteral("&Listados")},
        {QStringLiteral("mnuInformes"), QStringLiteral("&Informes")},
        {QStringLiteral("mnuUtilidades"), QStringLiteral("&Utilidades")},
        {QStringLiteral("mnuVentana"), QStringLiteral("Venta&na")},
        {QStringLiteral("mnuAyuda"), QStringLiteral("&Ayuda")},
    };
    return menus;
}

// The table is built at the first call and is constant afterwards. Because of this the pointers
// that BuscarComando() hands out stay valid until the program ends.
const std::vector<Comando>& TablaComandos()
{
    static const std::vector<Comando> tabla = construirTabla();
    return tabla;
}

// Looks through the rows from the top and accepts the name with or without "_Click". An unknown or
// empty name gives null. Separators and submenu headings are found as well, so a caller that wants
// to run the result has to rule them out.
const Comando* BuscarComando(const QString& nombre)
{
    // The ending is cut off once, before the loop, since the names in the table are written
    // without it.
    const QString clave = sinClick(nombre);
    for (const Comando& c : TablaComandos())
        if (c.nombre == clave)
            return &c;
    return nullptr;
}

// Setting a routine again for the same command replaces the earlier one. The routine takes the
// place of the built-in action and of the row's window, but the right is still checked before it.
// A name that is not in the table is stored without complaint and has no effect, because
// EjecutarComando() looks for the row first.
void FijarRutinaComando(const QString& nombre, std::function<void()> rutina)
{
    rutinas().insert(sinClick(nombre), std::move(rutina));
}

// Drops all routines at once. Call it before an object that the routines refer to is destroyed;
// otherwise a later command would reach into an object that is gone.
void OlvidarRutinasComandos() { rutinas().clear(); }

// Makes the message from the menu caption by taking out what belongs to the menu: "&Configuración
// ..." is shown as «Configuración» and "&Tipos de Impuestos" as «Tipos de Impuestos».
QString TextoComandoNoDisponible(const Comando& comando)
{
    QString descripcion = comando.caption;
    descripcion.remove(QLatin1Char('&'));
    descripcion.remove(QStringLiteral(" ..."));
    // A command that has no caption is named by its window, so that the quotation marks are not
    // left empty.
    if (descripcion.isEmpty())
        descripcion = comando.ventana;
    return QStringLiteral("La ventana «") + descripcion
           + QStringLiteral("» todavía no está disponible en esta versión del programa.");
}

// Chooses the accounting link window from the options at the moment of the call, so a changed
// option counts at the next click without a restart. The order matters when both boxes are set:
// "chkEnlaceContaSol" wins over "chka3".
QString VentanaEnlaceContable()
{
    // The stored value must be exactly "Si"; a missing or otherwise written value counts as not
    // set.
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("chkEnlaceContaSol")) == QLatin1String("Si"))
        return QStringLiteral("frm_Contasol");
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("chka3")) == QLatin1String("Si"))
        return QStringLiteral("frm_a3");
    // The window used when neither option is set. EjecutarComando() compares with this same name
    // to decide how to open it, so the two must be changed together.
    return QStringLiteral("frmEnlaceContaplus");
}

// The till window is opened modal, and after the shift dialog. The answer is false when the user
// leaves that dialog without entering.
bool ComandoTickets()
{
    AperturaVentana datos;
    datos.NombreDocumento = QStringLiteral("Tickets de Venta");
    datos.modal = true;
    return trasTurno(QStringLiteral("frmTicket1024"), datos, QStringLiteral("TPV Táctil"));
}

bool ComandoCierreCaja()
{
    AperturaVentana datos;
    // Unlike the till, the closing window is free and not modal, so the command ends while it is
    // still open.
    datos.libre = true;
    // The closing of the shift already open asks for no shift again.
    return trasTurno(QStringLiteral("frmCierreCaja"), datos, QStringLiteral("Cierre de Caja"), 1);
}

// Cancelling the file dialog ends the command with false and opens nothing. The list window gets
// the chosen file and no table or report number.
bool ComandoListadoPersonalizado()
{
    const QString fichero = ElegirFicheroAbrir(QStringLiteral("Abrir listado personalizado"), QString(),
                                               QStringLiteral("Listados personalizados (*.ini)"));
    // Whatever was chosen, relative names resolve in the program folder again.
    QDir::setCurrent(RutaAplicacion.isEmpty() ? CarpetaDatos() : RutaAplicacion);
    // Tested after the working folder is set again, so cancelling does not leave the program in a
    // folder the user just browsed.
    if (fichero.isEmpty())
        return false;
    AperturaVentana datos;
    datos.ficheropersonalizado = fichero;
    // The last argument asks for the hourglass. The command row itself has it turned off, because
    // the file dialog comes first and needs the normal pointer.
    return abrirVentana(QStringLiteral("frmListados"), datos, QStringLiteral("Listados personalizados"), true);
}

// The answer says whether the command was carried out: false for an unknown name, a separator, a
// heading, a missing right, a window that is not registered or an error. The steps go from general
// to particular: find the row, check the right, then routine, built-in action and window. Their
// order is part of the behaviour, so a new built-in action belongs after the routine test and
// before the window test.
bool EjecutarComando(const QString& nombre)
{
    const Comando* c = BuscarComando(nombre);
    // These cases end without a message, since a separator or a heading has nothing to run. The
    // null test must stand first, as the other two read the row.
    if (!c || c->separador() || c->submenu)
        return false;
    // From here on errors are shown in the error box and give false, including those of the right
    // check and of routines, so callers need not catch a std::exception.
    try {
        // Checked before anything is run, so that a routine, a built-in action and a plain window
        // are all held to the same right. Toolbar buttons with a command and desktop shortcuts
        // come through here too.
        if (!c->derecho.isEmpty() && !ComprobarPermiso(UsuarioActual, c->derecho)) {
            Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
            return false;
        }
        // An empty function in the map counts as no routine, and the command goes on to its usual
        // action; calling an empty std::function would throw.
        if (const auto it = rutinas().constFind(c->nombre); it != rutinas().constEnd() && *it) {
            (*it)();
            // Routines give no result, so the command counts as carried out once the routine
            // returns, whatever it did.
            return true;
        }
        // The names tested from here on need more than opening a window: a shift, a file, a
        // program routine or a window chosen by the options. Their result is passed on where they
        // have one.
        if (c->nombre == QLatin1String("mnuVenTickets"))
            return ComandoTickets();
        if (c->nombre == QLatin1String("mnuInfCierreCaja"))
            return ComandoCierreCaja();
        // Its row does name a window, "frmListados", so without this test the command would open
        // the plain list window with no file chosen.
        if (c->nombre == QLatin1String("mnuLisPersonalizados"))
            return ComandoListadoPersonalizado();
        if (c->nombre == QLatin1String("mnuAyuContactar")) {
            // Gives no result, so it is reported as carried out.
            mnuAyuContactar();
            return true;
        }
        if (c->nombre == QLatin1String("mnuAyuConexion"))
            return mnuAyuConexion();
        // The title comes from the main window when there is one; otherwise the application's own
        // title is used, so the repair can also run without a main window.
        if (c->nombre == QLatin1String("mnuHerReparar"))
            return repararBD(MenusVentanaPrincipal ? MenusVentanaPrincipal->Caption() : TituloAplicacion());
        if (c->nombre == QLatin1String("mnuUtiEnlaceContaplus")) {
            AperturaVentana datos;
            // The window is looked up here because it depends on the options; this is why the row
            // in the table has no window name.
            const QString ventana = VentanaEnlaceContable();
            // The two other link windows open free, while the default one opens as a child window.
            datos.libre = ventana != QLatin1String("frmEnlaceContaplus");
            return abrirVentana(ventana, datos, c->caption, false);
        }
        // Reached by rows that have neither a window nor a built-in action, such as
        // "mnuVenCascada" or "mnuFicSalir", while no routine is set for them. The user gets a
        // message instead of a click without effect.
        if (c->ventana.isEmpty()) {
            Mensaje(TextoComandoNoDisponible(*c), Botones::Aceptar, Icono::Informacion);
            return false;
        }
        // A copy, so that what is filled in now does not stay in the table. With
        // "mnuEmpCrearNueva" the next company code goes into this copy, and a second run starts
        // again from the untouched row and asks for a new code.
        AperturaVentana datos = c->apertura;
        if (c->entradasAlEjecutar)
            c->entradasAlEjecutar(datos);
        // Ordinary rows end here. "mnuVenPresupuestos", for example, opens "frmDocVentas" with
        // document "Presupuestos de Venta", help number 4001 and the hourglass while it loads.
        return abrirVentana(c->ventana, datos, c->caption, c->reloj);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

// The buttons from left to right, each with its key, tip, help text and command name. The command
// names must exist in the command table; a wrong one would give a button that does nothing,
// because EjecutarComando() answers false without a message.
const std::vector<BotonBarra>& BotonesBarra()
{
    // The function literal is called on the spot, so the list is filled once, at the first call,
    // and can be constant afterwards.
    static const std::vector<BotonBarra> botones = [] {
        // Plain text pointers allow the rows to be a compile-time table; they become QString
        // further down.
        struct B {
            const char *clave, *tooltip, *ayuda, *comando;
        };
        // A row of four empty texts separates groups of buttons. "partediario" has a key but no
        // command, which is what EjecutarBotonBarra() goes by to open the sales report.
        static constexpr B filas[] = {
            {"empresas", "Datos de Empresa", "Datos de Empresa.", "mnuFicEmpresas"},
            {"", "", "", ""},
            {"articulos", "Artículos", "Fichero de Artículos.", "mnuFicArticulos"},
            {"familias", "Familias", "Fichero de Familias.", "mnuFicFamilias"},
            {"clientes", "Clientes", "Fichero de Clientes.", "mnuFicClientes"},
            {"proveedores", "Proveedores", "Fichero de Proveedores.", "mnuFicProveedores"},
            {"empleados", "Empleados", "Fichero de Empleados.", "mnuFicEmpleados"},
            {"puestos", "Puestos", "Fichero de Puestos.", "mnuFicPuestos"},
            {"", "", "", ""},
            {"ticketsventa", "TPV Táctil", "TPV Táctil.", "mnuVenTickets"},
            {"partediario", "Parte Diario, Mensual y Anual", "", ""},
            {"presupuestosventa", "Presupuestos de Venta", "Presupuestos de Venta.", "mnuVenPresupuestos"},
            {"albaranesventa", "Albaranes de Venta", "Albaranes de Venta.", "mnuVenAlbaranes"},
            {"facturasventa", "Facturas de Venta", "Facturas de Venta.", "mnuVenFacturas"},
            {"", "", "", ""},
            {"albaranescompra", "Albaranes de Compra", "Albaranes de Compra.", "mnuComAlbaranes"},
            {"facturascompra", "Facturas de Compra", "Facturas de Compra.", "mnuComFacturas"},
            {"", "", "", ""},
            {"cajas", "Cajas", "Cajas.", "mnuFicCajas"},
            {"recibosclientes", "Recibos de Clientes", "Recibos de Clientes.", "mnuFicRecibos"},
            {"pagosproveedores", "Pagos a Proveedores", "Pagos a Proveedores.", "mnuFicPagosProveedores"},
            {"", "", "", ""},
            {"telefonos", "Telefonos", "Teléfonos.", "mnuUtiTelefonos"},
            {"agenda", "Agenda", "Agenda.", "mnuUtiAgenda"},
            {"calculadora", "Calculadora", "Calculadora.", "mnuUtiCalculadora"},
            {"", "", "", ""},
            {"ayuda", "Ayuda (F1)", "Ayuda.", "mnuAyuInformacion"},
            {"salir", "Salir (Ctrl+S)", "Termina la ejecución del programa.", "mnuFicSalir"},
            {"", "", "", ""},
            {"asistencia", "Asistencia Remota", "Establece un Soporte Remoto.", "mnuAyuConexion"},
        };
        std::vector<BotonBarra> v;
        // Converted as UTF-8, like the command table, for accented tips such as "Artículos".
        for (const B& f : filas)
            v.push_back({QString::fromUtf8(f.clave), QString::fromUtf8(f.tooltip), QString::fromUtf8(f.ayuda),
                         QString::fromUtf8(f.comando)});
        return v;
    }();
    return botones;
}

// Finds the button by its key and hands over to its command. False covers an unknown key as well
// as a command that was not carried out.
bool EjecutarBotonBarra(const QString& clave)
{
    // Needed because the separators have an empty key. An empty key would match the first of them,
    // find no command there and go on to open the sales report.
    if (clave.isEmpty())
        return false;
    for (const BotonBarra& b : BotonesBarra()) {
        if (b.clave != clave)
            continue;
        // The right is left to EjecutarComando(), which checks the one in the command's row. Below
        // this point there is no command, and so no row to take a right from. A further button
        // with a key but no command would also end up in the report.
        if (!b.comando.isEmpty())
            return EjecutarComando(b.comando);
        // The daily, monthly and annual sales report has no menu item.
        try {
            // Written out here because the report does not pass through EjecutarComando(). The
            // message and the result are the same as there.
            if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C51"))) {
                Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
                return false;
            }
            AperturaVentana datos;
            datos.modal = true;
            // The button's tip takes the place of a caption if the window is not registered. The
            // report is modal, so no hourglass is asked for.
            return abrirVentana(QStringLiteral("frmParteDiario"), datos, b.tooltip, false);
        } catch (const std::exception& e) {
            // The same treatment as in EjecutarComando(), so a click on the toolbar does not let a
            // std::exception out to the caller.
            MostrarError(e);
            return false;
        }
    }
    // Reached when no button has this key.
    return false;
}

// Pairs of a visible text and the command it starts. The names end in "_Click", which
// BuscarComando() cuts off: "mnuVenTickets_Click" is found as "mnuVenTickets" and goes through the
// right check to ComandoTickets(), just like the menu item.
const std::vector<AccesoDirecto>& AccesosDirectos()
{
    // "Salir" has no built-in action behind it, so it works once a routine has been set for
    // "mnuFicSalir"; until then it shows the "not available" message.
    static const std::vector<AccesoDirecto> accesos = {
        {QStringLiteral("Artículos"), QStringLiteral("mnuFicArticulos_Click")},
        {QStringLiteral("Familias de Artículos"), QStringLiteral("mnuFicFamilias_Click")},
        {QStringLiteral("Clientes"), QStringLiteral("mnuFicClientes_Click")},
        {QStringLiteral("Proveedores"), QStringLiteral("mnuFicProveedores_Click")},
        {QStringLiteral("Empleados"), QStringLiteral("mnuFicEmpleados_Click")},
        {QStringLiteral("Puestos"), QStringLiteral("mnuFicPuestos_Click")},
        {QStringLiteral("Agenda"), QStringLiteral("mnuUtiAgenda_Click")},
        {QStringLiteral("TPV"), QStringLiteral("mnuVenTickets_Click")},
        {QStringLiteral("Facturas de Venta"), QStringLiteral("mnuVenFacturas_Click")},
        {QStringLiteral("Facturas de Compra"), QStringLiteral("mnuComFacturas_Click")},
        {QStringLiteral("Cierre de Caja"), QStringLiteral("mnuInfCierreCaja_Click")},
        {QStringLiteral("Formatos Impresión Documentos"), QStringLiteral("mnuUtiFormatosImpresion_Click")},
        {QStringLiteral("Configuración"), QStringLiteral("mnuUtiOpcionesGenerales_Click")},
        {QStringLiteral("Salir"), QStringLiteral("mnuFicSalir_Click")},
    };
    return accesos;
}

} // namespace brv
